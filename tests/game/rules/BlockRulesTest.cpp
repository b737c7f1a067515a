#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/actions/KxAnimate.h"
#include "engine/particles/KxParticlePresets.h"
#include "game/core/Direction.h"
#include "game/core/blocks/BonusBlock.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/DoorBlock.h"
#include "game/core/blocks/FatalBlock.h"
#include "game/core/blocks/FireballBlock.h"
#include "game/core/blocks/KeyBlock.h"
#include "game/core/blocks/OneWayBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/TunnelBlock.h"
#include "game/core/blocks/VictoryBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"

namespace {

using Sounds = std::vector<std::string>;
using Calls = std::vector<std::string>;
using BlockRulesTest = PlayTest;

// The name of the event animation running on the block's sprite, or "".
std::string eventAnimation(BlockType* block)
{
    auto* animate = dynamic_cast<KxAnimate*>(block->mySprite()->getActionByTag(kEventAnimationTag));
    return animate ? animate->animation()->name() : "";
}

TEST_F(BlockRulesTest, PassagesLetInAlongTheirOpenings)
{
    PlayerBlock* player = addPlayer(0, 0);
    struct Case {
        BlockType* block;
        int direction;
        bool enters;
    };
    auto* vertical = add<TunnelBlock>(1, 1, 0);
    auto* horizontal = add<TunnelBlock>(2, 1, 1);
    auto* topRight = add<CornerBlock>(3, 1, 0);
    auto* bottomLeft = add<CornerBlock>(4, 1, 2);
    auto* down = add<OneWayBlock>(5, 1, 0);
    auto* left = add<OneWayBlock>(6, 1, 1);
    const Case cases[] = {
        {vertical, kDirectionUp, true},       {vertical, kDirectionRight, false},
        {vertical, kDirectionNone, true},     {horizontal, kDirectionLeft, true},
        {horizontal, kDirectionDown, false},  {topRight, kDirectionDown, true},
        {topRight, kDirectionLeft, true},     {topRight, kDirectionRight, false},
        {topRight, kDirectionNone, false},    {bottomLeft, kDirectionRight, true},
        {bottomLeft, kDirectionUp, true},     {bottomLeft, kDirectionDown, false},
        {down, kDirectionDown, true},         {down, kDirectionUp, false},
        {left, kDirectionLeft, true},         {left, kDirectionRight, false},
    };
    for (const Case& c : cases) {
        DirectionStep step = directionStep(c.direction);
        player->setMoveDirX(step.column);
        player->setMoveDirY(step.row);
        EXPECT_EQ(c.block->canEnter(player), c.enters) << c.block->myType() << " state " << c.block->myState()
                                                       << " direction " << c.direction;
    }
}

TEST_F(BlockRulesTest, BumpsShowTheAnimationOfTheSideThatWasHit)
{
    addPlayer(10, 10);
    struct Case {
        BlockType* block;
        int direction;
        const char* animation;  // "" for none
    };
    auto* wall = add<WallBlock>(0, 0);
    auto* tunnel = add<TunnelBlock>(1, 0, 0);
    auto* corner = add<CornerBlock>(2, 0, 0);
    auto* oneWay = add<OneWayBlock>(3, 0, 1);
    const Case cases[] = {
        {wall, kDirectionLeft, "doodle_animation_wall_col_rigth"},
        {wall, kDirectionDown, "doodle_animation_wall_col_up"},
        {tunnel, kDirectionRight, "doodle_animation_tunnel_col_left"},
        {tunnel, kDirectionUp, ""},
        {corner, kDirectionRight, "doodle_animation_corner_col_X"},
        {corner, kDirectionUp, "doodle_animation_corner_col_Y"},
        {oneWay, kDirectionUp, "doodle_animation_oneway_col_right"},
        {oneWay, kDirectionDown, "doodle_animation_oneway_col_left"},
        {oneWay, kDirectionRight, ""},
    };
    for (const Case& c : cases) {
        c.block->mySprite()->stopAllActions();
        c.block->performCollisionForDirection(c.direction);
        EXPECT_EQ(eventAnimation(c.block), c.animation) << c.block->myType() << " " << c.direction;
    }
}

TEST_F(BlockRulesTest, AKeyOpensTheDoorOfItsColourOnce)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<KeyBlock>(7, 5, 0);
    add<DoorBlock>(9, 5, 1);
    player->moveInDirection(kDirectionRight, false);
    takeSounds();
    slide();
    EXPECT_TRUE(player->hasRedKey());
    EXPECT_EQ(playerCell(), KxPointMake(8, 5));
    EXPECT_EQ(takeSounds(), (Sounds{"key v4.wav", "collision v2.wav"}));
    EXPECT_EQ(gui->calls, Calls{"keyCollected"});
    EXPECT_EQ(layer->blocks().size(), 2u);

    player->setHasGreenKey(true);
    gui->calls.clear();
    player->moveInDirection(kDirectionRight, false);
    EXPECT_TRUE(player->isMoving());
    EXPECT_FALSE(player->hasGreenKey());
    EXPECT_TRUE(player->hasRedKey());
    auto* door = static_cast<DoorBlock*>(layer->board()->spotAt(KxPointMake(9, 5))->currBlock());
    EXPECT_TRUE(door->unlocked());
    EXPECT_EQ(eventAnimation(door), "doodle_animation_door_open");
    EXPECT_EQ(gui->calls, Calls{"keyUsed"});
    EXPECT_EQ(takeSounds(), (Sounds{"unlock v4.wav", "swipe v1.wav"}));
}

TEST_F(BlockRulesTest, ASecondKeyOfAColourBreaks)
{
    PlayerBlock* player = addPlayer(5, 5);
    player->setHasRedKey(true);
    add<KeyBlock>(6, 5, 0);
    add<WallBlock>(8, 5);
    player->moveInDirection(kDirectionRight, false);
    slide();
    EXPECT_TRUE(player->hasRedKey());
    EXPECT_EQ(gui->calls, Calls{"keyBroken"});
    EXPECT_EQ(takeSounds(), (Sounds{"key_break.wav", "swipe v1.wav", "collision v2.wav"}));
    EXPECT_FALSE(layer->board()->spotAt(KxPointMake(6, 5))->currBlock());
}

TEST_F(BlockRulesTest, AStarIsRecordedByItsCellAndBurstsInTheTheme)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<BonusBlock>(6, 5);
    add<WallBlock>(6, 3);
    player->moveInDirection(kDirectionRight, false);
    ASSERT_EQ(gData::getSingleton()->collectedStars().size(), 1u);
    EXPECT_EQ(gData::getSingleton()->collectedStars()[0], KxPointMake(6, 5));
    EXPECT_EQ(gui->calls, Calls{"updateStars"});
    EXPECT_EQ(layer->blocks().size(), 2u);
    bool burst = false;
    for (uint32_t i = 0; i < theme->children()->count(); ++i)
        if (auto* explosion = dynamic_cast<KxParticleExplosion*>(theme->children()->objectAtIndex(i)))
            burst = explosion->zOrder() == 10 && explosion->position() == KxPointMake(130, 124);
    EXPECT_TRUE(burst);
}

TEST_F(BlockRulesTest, TheFireballBurnsThroughOneWall)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<FireballBlock>(6, 5);
    auto* first = add<WallBlock>(8, 5);
    add<WallBlock>(9, 5);
    player->moveInDirection(kDirectionRight, false);
    EXPECT_TRUE(player->hasFireball());
    ASSERT_TRUE(theme->fireEmitter());
    EXPECT_TRUE(theme->fireEmitter()->active());
    slide();
    EXPECT_TRUE(first->blockDestroyed());
    EXPECT_FALSE(player->hasFireball());
    EXPECT_FALSE(theme->fireEmitter()->active());
    EXPECT_EQ(playerCell(), KxPointMake(8, 5));
    EXPECT_EQ(takeSounds(), (Sounds{"player onfire.wav", "swipe v1.wav", "wall burn v2.wav", "collision v2.wav"}));
    EXPECT_TRUE(first->canEnter(player));
}

TEST_F(BlockRulesTest, TheExitWinsAfterTheVictoryAnimation)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<VictoryBlock>(7, 5);
    player->moveInDirection(kDirectionRight, false);
    takeSounds();
    slide();
    EXPECT_TRUE(gData::getSingleton()->tempLevelFinished());
    EXPECT_EQ(player->mySprite()->zOrder(), GraphicTheme::kPlayerInFrontZ);
    EXPECT_EQ(takeSounds(), Sounds{"game win v3.wav"});
    EXPECT_EQ(eventAnimation(player), "doodle_animation_player_victory");
    // 24 frames of 0.07 s.
    step(95);
    EXPECT_FALSE(layer->levelFinished());
    step(10);
    EXPECT_TRUE(layer->levelFinished());
    player->moveInDirection(kDirectionLeft, false);
    EXPECT_FALSE(player->isMoving());
}

TEST_F(BlockRulesTest, ASpikeKillsThePlayerAtItsCentre)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<FatalBlock>(5, 7);
    player->moveInDirection(kDirectionUp, false);
    takeSounds();
    slide();
    EXPECT_TRUE(gData::getSingleton()->tempLevelLost());
    EXPECT_EQ(playerCell(), KxPointMake(5, 7));
    EXPECT_EQ(takeSounds(), Sounds{"destroy v5.wav"});
    step(40);
    EXPECT_FALSE(layer->levelLost());
    step(10);
    EXPECT_TRUE(layer->levelLost());
}

TEST_F(BlockRulesTest, ATeleportWithoutAPartnerIsSlidThrough)
{
    PlayerBlock* player = addPlayer(5, 5);
    add<TeleportBlock>(7, 5, 2);
    add<WallBlock>(10, 5);
    player->moveInDirection(kDirectionRight, false);
    slide();
    EXPECT_EQ(playerCell(), KxPointMake(9, 5));
    EXPECT_FALSE(player->teleporting());
}

}  // namespace
