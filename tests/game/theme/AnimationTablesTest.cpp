/*
 * Tests how themes fill the animation store from their tables: frame counts at each art
 * resolution, the doodle table's own frame order and absent entries, the empty last frame,
 * skipping of missing sprite frames, and how two themes' animations coexist and are replaced on
 * reload. Animations are looked up in the AnimationsManager singleton and frames in the shared
 * sprite frame cache. frameCount gives 0 for an animation that is not registered, so an absent
 * entry fails the count check instead of dereferencing null.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class AnimationTablesTest : public GameTest {
protected:
    static KxAnimation* animation(const std::string& name)
    {
        return AnimationsManager::getSingleton()->getAnimation(name);
    }
    static size_t frameCount(const std::string& name)
    {
        KxAnimation* found = animation(name);
        return found ? found->frames().size() : 0;
    }
    static KxSpriteFrame* frame(const std::string& name)
    {
        return KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
};

TEST_F(AnimationTablesTest, FactoryFrameCountsFollowTheArtResolution)
{
    struct Count {
        const char* name;
        size_t hd;
        size_t other;
    };
    // The sheet holds every numbered frame; the table's count bounds what is taken, and the
    // animations with an empty last frame hold one more.
    const Count counts[] = {
        {"fireball", 9, 7},      {"star_spin", 16, 12},       {"corner", 20, 19},
        {"exit", 6, 3},          {"tunnel", 1, 1},            {"player_idle", 1, 1},
        {"door_open", 6, 5},     {"wall_burned", 14, 13},     {"player_victory", 33, 34},
        {"player_death", 8, 8},  {"player_closing_eyes", 8, 5}, {"tunnel_col_down", 5, 6},
    };
    // The store is purged and the resolution set before each load, so each pass counts only what
    // the factory theme built at that resolution; 40 is its total in both passes.
    for (bool hd : {true, false}) {
        AnimationsManager::getSingleton()->purgeObjects();
        gData::getSingleton()->setRetinaEnabled(hd);
        useTheme(kThemeIdFactory);
        EXPECT_EQ(AnimationsManager::getSingleton()->count(), 40u);
        for (const Count& c : counts)
            EXPECT_EQ(frameCount(std::string("factory_animation_") + c.name), hd ? c.hd : c.other)
                << c.name << (hd ? " hd" : "");
    }
    KxAnimation* wallCollision = animation("factory_animation_wall_col_rigth");
    ASSERT_TRUE(wallCollision);
    // The frames are compared as pointers, so the animation must hold the cached sprite frame
    // object itself.
    EXPECT_EQ(wallCollision->frames()[0].get(), frame("factory_wall_collide_right_00.png"));
    EXPECT_FLOAT_EQ(wallCollision->delay(), 0.07f);
}

TEST_F(AnimationTablesTest, TheDoodleTableHasItsOwnFramesAndGaps)
{
    // The capture starts before the theme loads so that the two info lines logged around loading
    // its animations are caught.
    LogCapture log;
    useTheme(kThemeIdDoodle);
    ASSERT_EQ(log.infos().size(), 2u);
    EXPECT_EQ(log.infos()[0], "loading DOODLE Theme Animations START");
    EXPECT_EQ(log.infos()[1], "loading DOODLE Theme Animations END");
    EXPECT_EQ(AnimationsManager::getSingleton()->count(), 33u);

    KxAnimation* oneway = animation("doodle_animation_oneway");
    ASSERT_TRUE(oneway);
    // The one-way animation plays forward and back, 00 01 02 01 00, reusing frames.
    const int order[] = {0, 1, 2, 1, 0};
    ASSERT_EQ(oneway->frames().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(oneway->frames()[i].get(), frame("doodle_oneway_open_0" + std::to_string(order[i]) + ".png"));
    // Delay times frame count is the total play time: five frames sharing one second gives 0.2 s
    // each.
    EXPECT_FLOAT_EQ(oneway->delay() * float(oneway->frames().size()), 1.0f);

    KxAnimation* tunnelUp = animation("doodle_animation_tunnel_col_up");
    ASSERT_TRUE(tunnelUp);
    EXPECT_EQ(tunnelUp->frames().size(), 3u);
    EXPECT_EQ(tunnelUp->frames()[2].get(), frame("doodle_tunnel_collide_left_02.png"));
    EXPECT_FLOAT_EQ(tunnelUp->delay(), 0.08f);

    // Entries these names would have are left out of the doodle table, so no animation is
    // registered for them.
    for (const char* missing : {"spike", "player_closing_eyes", "player_sleepy", "door_locked_left"})
        EXPECT_FALSE(animation(std::string("doodle_animation_") + missing)) << missing;
    EXPECT_EQ(frameCount("doodle_animation_player_victory"), 24u);
}

TEST_F(AnimationTablesTest, TheEmptyLastFrameShowsNothing)
{
    useTheme(kThemeIdFactory);
    KxAnimation* burn = animation("factory_animation_wall_burned");
    ASSERT_TRUE(burn);
    KxSpriteFrame* last = burn->frames().back().get();
    // The empty frame is a zero-size rect on the same texture as frame 00, placed at the texture's
    // last pixel: for a 64 x 64 texture the origin is (63, 63).
    EXPECT_EQ(last->rect().size, KxSizeZero);
    EXPECT_EQ(last->texture(), frame("factory_wall_burned_00.png")->texture());
    KxSize size = last->texture()->contentSize();
    EXPECT_EQ(last->rect().origin, KxPointMake(size.width - 1, size.height - 1));
}

TEST_F(AnimationTablesTest, MissingFramesAreSkippedAndAnAnimationWithoutFramesIsNotRegistered)
{
    KxSpriteFrameCache* cache = KxSpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 5; i < 20; ++i) {
        char name[64];
        // %02d pads to two digits, so the loop removes factory_corner_idle_05.png through
        // factory_corner_idle_19.png and leaves 00 to 04, the five frames counted below.
        std::snprintf(name, sizeof name, "factory_corner_idle_%02d.png", i);
        cache->removeSpriteFrameByName(name);
    }
    // All six exit frames, 00 to 05, are removed, so the exit animation ends up with no frames and
    // is not registered at all.
    for (int i = 0; i < 6; ++i)
        cache->removeSpriteFrameByName("factory_exit_0" + std::to_string(i) + ".png");
    useTheme(kThemeIdFactory);
    EXPECT_EQ(frameCount("factory_animation_corner"), 5u);
    EXPECT_FALSE(animation("factory_animation_exit"));
}

TEST_F(AnimationTablesTest, BothThemesAnimationsLiveSideBySideAndAReloadReplacesThem)
{
    useTheme(kThemeIdDoodle);
    KxAnimation* doodleExit = animation("doodle_animation_exit");
    useTheme(kThemeIdFactory);
    // Loading the factory theme leaves the doodle animations in place under their own prefix.
    EXPECT_EQ(animation("doodle_animation_exit"), doodleExit);
    ASSERT_TRUE(animation("factory_animation_exit"));
    // The reference keeps the old animation alive, so the reloaded one cannot be allocated at the
    // same address and the inequality check stays meaningful.
    KxRef<KxAnimation> before = animation("factory_animation_exit");
    gData::getSingleton()->currTheme()->loadThemeAnimations();
    EXPECT_NE(animation("factory_animation_exit"), before.get());
    // 73 is the doodle theme's 33 plus the factory theme's 40: the reload replaced the factory
    // entries rather than adding more.
    EXPECT_EQ(AnimationsManager::getSingleton()->count(), 73u);
}

}  // namespace
