/*
 * Tests how a theme drives block sprites: the constant animation each new sprite starts with,
 * event animations launched by code or by name, and what each theme does for stops, sleep, burning
 * walls and corners. enter() loads a theme and calls onEnter, and TearDown exits whichever theme
 * is current before the base teardown runs. Actions are found on the block's sprite by two tags,
 * one for the constant loop and one for event animations, so a test can tell which kind is
 * running. run() advances the shared scheduler in 1/60 s frames after a zero tick.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/KxAnimate.h"
#include "engine/actions/KxRepeatForever.h"
#include "engine/actions/KxSequence.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/blocks/BonusBlock.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/FatalBlock.h"
#include "game/core/blocks/FireballBlock.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/VictoryBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/theme/ThemeEvents.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"

namespace {

// Blocks of the current theme whose sprites run: the theme layer has entered.
class EventAnimationsTest : public GameTest {
protected:
    GraphicTheme* enter(int themeId)
    {
        GraphicTheme* theme = useTheme(themeId);
        theme->onEnter();
        return theme;
    }
    void TearDown() override
    {
        if (GraphicTheme* theme = gData::getSingleton()->currTheme())
            theme->onExit();
        GameTest::TearDown();
    }
    static KxAction* constant(BlockType* block) { return block->mySprite()->getActionByTag(kConstantAnimationTag); }
    static KxAction* event(BlockType* block) { return block->mySprite()->getActionByTag(kEventAnimationTag); }
    static bool shows(BlockType* block, const std::string& frameName)
    {
        return block->mySprite()->isFrameDisplayed(
            KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
    }
    // Runs the scheduler for that many seconds in frames of 1/60 s.
    static void run(float seconds)
    {
        // The zero tick comes first, then t counts up in steps of 1/60 s, so run(0.5f) ticks about
        // thirty frames; float rounding can add one.
        tick(0);
        for (float t = 0; t < seconds; t += 1.0f / 60)
            tick(1.0f / 60);
    }
};

TEST_F(EventAnimationsTest, NewSpritesLoopTheirTypesAnimation)
{
    struct Case {
        int themeId;
        std::function<KxRef<BlockType>()> make;
        bool loops;
    };
    // Each case pairs a theme with a block type and states whether the new sprite's constant
    // animation is a repeat-forever loop; the doodle player and spike and the factory wall do not
    // loop.
    const Case cases[] = {
        {kThemeIdFactory, makeBlock<PlayerBlock>, true}, {kThemeIdDoodle, makeBlock<PlayerBlock>, false},
        {kThemeIdFactory, makeBlock<FatalBlock>, true},  {kThemeIdDoodle, makeBlock<FatalBlock>, false},
        {kThemeIdFactory, makeBlock<BonusBlock>, true},  {kThemeIdDoodle, makeBlock<BonusBlock>, true},
        {kThemeIdDoodle, makeBlock<VictoryBlock>, true}, {kThemeIdFactory, makeBlock<FireballBlock>, true},
        {kThemeIdDoodle, makeBlock<TeleportBlock>, true}, {kThemeIdFactory, makeBlock<WallBlock>, false},
    };
    for (const Case& c : cases) {
        enter(c.themeId);
        KxRef<BlockType> block = c.make();
        SCOPED_TRACE(block->mySpriteName());
        EXPECT_EQ(bool(dynamic_cast<KxRepeatForever*>(constant(block.get()))), c.loops);
        // Each case exits its theme, so the next case's enter() starts from a theme that is not
        // entered.
        gData::getSingleton()->currTheme()->onExit();
    }
}

TEST_F(EventAnimationsTest, AStopPlaysTheCollisionThenTheIdleFrameAsOneAction)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto player = makeBlock<PlayerBlock>();
    ASSERT_TRUE(constant(player.get()));
    // A stop-right event removes the constant loop and runs a single sequence: the collision
    // frames, then the idle frame.
    theme->launchEventAnimationForBlock(player.get(), kEventPlayerStopRight);
    EXPECT_FALSE(constant(player.get()));
    ASSERT_TRUE(dynamic_cast<KxSequence*>(event(player.get())));
    // After 0.1 s the second collision frame is on screen; by 0.6 s the sequence has finished, its
    // tag is gone and the idle picture factory_player.png stays.
    run(0.1f);
    EXPECT_TRUE(shows(player.get(), "factory_player_collide_right_01.png"));
    run(0.5f);
    EXPECT_FALSE(event(player.get()));
    EXPECT_TRUE(shows(player.get(), "factory_player.png"));
}

TEST_F(EventAnimationsTest, TheDoodleSleepAndIdleEventsOnlyStopWhatRuns)
{
    GraphicTheme* theme = enter(kThemeIdDoodle);
    auto player = makeBlock<PlayerBlock>();
    // A start-left event is launched first so that something is running for the sleep and idle
    // codes to stop.
    theme->launchEventAnimationForBlock(player.get(), kEventPlayerStartLeft);
    ASSERT_TRUE(event(player.get()));
    for (int code : {kEventPlayerSleep, kEventPlayerIdle}) {
        theme->launchEventAnimationForBlock(player.get(), kEventPlayerStartLeft);
        // Each of these codes stops the running event without starting another.
        theme->launchEventAnimationForBlock(player.get(), code);
        EXPECT_FALSE(event(player.get())) << code;
    }
    // Unknown codes only stop, in both themes.
    for (int themeId : {kThemeIdDoodle, kThemeIdFactory}) {
        theme->onExit();
        theme = enter(themeId);
        auto star = makeBlock<BonusBlock>();
        // 999 and 1012 are codes neither theme handles: both the constant and the event animation
        // end up stopped.
        for (int code : {999, 1012}) {
            theme->launchEventAnimationForBlock(star.get(), code);
            EXPECT_FALSE(constant(star.get()));
            EXPECT_FALSE(event(star.get()));
        }
    }
}

TEST_F(EventAnimationsTest, TheFactoryPlayerDozesOffAndSleepsOnInALoop)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto player = makeBlock<PlayerBlock>();
    theme->launchEventAnimationForBlock(player.get(), kEventPlayerSleep);
    ASSERT_TRUE(dynamic_cast<KxSequence*>(event(player.get())));
    run(1.0f);  // five closing frames of 0.15 s, then the sleepy loop
    // Once the closing frames are over, the event slot holds the repeating sleepy loop.
    ASSERT_TRUE(dynamic_cast<KxRepeatForever*>(event(player.get())));
    EXPECT_TRUE(shows(player.get(), "factory_player_sleepy_01.png"));
    // A named animation launched with false replaces the sleepy loop with a single KxAnimate.
    theme->launchNamedAnimationForBlock(player.get(), "factory_animation_player_idle", false);
    EXPECT_TRUE(dynamic_cast<KxAnimate*>(event(player.get())));
}

TEST_F(EventAnimationsTest, TheFactoryWallBurnsAwayRaisedByTenPoints)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto wall = makeBlock<WallBlock>();
    wall->setPosX(3);
    wall->setPosY(2);
    wall->placeMe();
    // Cells are 20 points with centred sprites, as the player at cell (5, 5) sitting at (110, 110)
    // in GraphicThemeTest shows, so cell (3, 2) is at (70, 50) and the burn lifts it to (70, 60).
    theme->launchEventAnimationForBlock(wall.get(), kEventWallBurns);
    EXPECT_TRUE(shows(wall.get(), "factory_wall_burned_00.png"));
    EXPECT_EQ(wall->mySprite()->position(), KxPointMake(70, 60));
    // After a corner turn the wall's enter rule, and this event, come twice: raised once.
    theme->launchEventAnimationForBlock(wall.get(), kEventWallBurns);
    EXPECT_EQ(wall->mySprite()->position(), KxPointMake(70, 60));
    // After 1.4 s the burn has ended and the sprite is left on the empty last frame, a zero-size
    // texture rect.
    run(1.4f);
    EXPECT_FALSE(event(wall.get()));
    EXPECT_EQ(wall->mySprite()->textureRect().size, KxSizeZero);

    // The doodle wall burns where it stands.
    theme->onExit();
    theme = enter(kThemeIdDoodle);
    auto doodle = makeBlock<WallBlock>();
    theme->launchEventAnimationForBlock(doodle.get(), kEventWallBurns);
    EXPECT_TRUE(event(doodle.get()));
    // A wall that was never placed stays at the origin: the doodle burn starts an animation but
    // does not move the sprite.
    EXPECT_EQ(doodle->mySprite()->position(), KxPointZero);
}

TEST_F(EventAnimationsTest, AFactoryCornerStaysOnItsLastPassFrameAndADoodleOneReturns)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto corner = makeBlock<CornerBlock>();
    // Without an event code the block's type decides the animation; for a corner it is the pass
    // animation.
    theme->launchEventAnimationForBlock(corner.get());
    run(1.5f);
    // After 1.5 s the factory corner is still on frame 18, the last of its pass.
    EXPECT_TRUE(shows(corner.get(), "factory_corner_idle_18.png"));

    theme->onExit();
    theme = enter(kThemeIdDoodle);
    auto doodle = makeBlock<CornerBlock>();
    theme->launchEventAnimationForBlock(doodle.get());
    run(0.2f);
    // Midway through the pass the doodle corner shows frame 01; once the pass is over it is back
    // on 00.
    EXPECT_TRUE(shows(doodle.get(), "doodle_corner_idle_01.png"));
    run(0.5f);
    EXPECT_TRUE(shows(doodle.get(), "doodle_corner_idle_00.png"));
    // Other types pass without an animation.
    auto wall = makeBlock<WallBlock>();
    theme->launchEventAnimationForBlock(wall.get());
    EXPECT_FALSE(event(wall.get()));
}

TEST_F(EventAnimationsTest, ANamedAnimationReplacesTheRunningOnesAndAMissingOneOnlyStops)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto spike = makeBlock<FatalBlock>();
    ASSERT_TRUE(constant(spike.get()));
    // A named animation stops the constant loop and runs as one KxAnimate on the event tag,
    // holding the animation of that name.
    theme->launchNamedAnimationForBlock(spike.get(), "factory_animation_wall_col_rigth", false);
    EXPECT_FALSE(constant(spike.get()));
    auto* animate = dynamic_cast<KxAnimate*>(event(spike.get()));
    ASSERT_TRUE(animate);
    EXPECT_EQ(animate->animation()->name(), "factory_animation_wall_col_rigth");
    // An unregistered name stops what was running and starts nothing.
    theme->launchNamedAnimationForBlock(spike.get(), "factory_animation_nothing");
    EXPECT_FALSE(event(spike.get()));
}

}  // namespace
