/*
 * Checks KxFollow, which moves a layer so a followed node stays centred on a 480 x 320 screen,
 * optionally clamped to world bounds. SetUp clears the shared director, action manager, scheduler
 * and run loop and installs a fake clock. It then attaches the director to a 320 x 480 view in
 * landscape orientation and enters both nodes. Each test step moves the hero and ticks the shared
 * scheduler once, and TearDown clears the same singletons again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxFollow.h"
#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxPointExtension.h"
#include "platform/Clock.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"
#include "tests/support/GLTestContext.h"

namespace {

// The game's screen: a landscape window of 480 x 320 points.
class Follow : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // Shared singletons would otherwise carry state over from an earlier test.
        purge();
        platform::RunLoop::mainRunLoop().setClock(std::make_shared<platform::FakeClock>());
        auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
        director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        ASSERT_TRUE(director->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
        // Landscape orientation swaps the view's width and height.
        ASSERT_EQ(director->winSize(), KxSizeMake(480, 320));
        layer->onEnter();
        hero->onEnter();
    }
    void TearDown() override
    {
        purge();
        GLTest::TearDown();
    }
    static void purge()
    {
        KxDirector::purgeSharedDirector();
        KxActionManager::purgeSharedManager();
        KxScheduler::purgeSharedScheduler();
        platform::RunLoop::purgeMainRunLoop();
    }
    // Puts the followed node somewhere and lets one frame pass.
    KxPoint layerWithHeroAt(KxPoint p)
    {
        hero->setPosition(p);
        KxScheduler::sharedScheduler()->tick(1.0f / 60);
        // One 1/60 s tick lets the follow action place the layer.
        return layer->position();
    }

    KxRef<KxNode> layer = KxNode::node();
    KxRef<KxNode> hero = KxNode::node();
};

TEST_F(Follow, KeepsTheFollowedNodeInTheMiddleOfTheScreen)
{
    layer->runAction(KxFollow::actionWithTarget(hero));
    // The screen centre is (240, 160), so the layer sits at centre minus hero: (140, 110), then
    // (240 + 60, 160 - 500).
    EXPECT_EQ(layerWithHeroAt(kxp(100, 50)), kxp(140, 110));
    EXPECT_EQ(layerWithHeroAt(kxp(-60, 500)), kxp(300, -340));
}

TEST_F(Follow, StaysInsideTheWorld)
{
    KxRef<KxFollow> follow = KxFollow::actionWithTarget(hero, KxRectMake(0, 0, 960, 640));
    follow->setTag(3);
    layer->runAction(follow);
    // The layer is kept within x -480..0 and y -320..0, the world minus the screen. (140, 110)
    // clamps to (0, 0), (700, 400) gives (-460, -240) unclamped, and (950, 630) clamps to (-480,
    // -320).
    EXPECT_EQ(layerWithHeroAt(kxp(100, 50)), kxp(0, 0));
    EXPECT_EQ(layerWithHeroAt(kxp(700, 400)), kxp(-460, -240));
    EXPECT_EQ(layerWithHeroAt(kxp(950, 630)), kxp(-480, -320));

    layer->stopAllActions();
    KxRef<KxAction> copy = follow->copy();
    // A copy keeps the tag as well as the world bounds.
    EXPECT_EQ(copy->tag(), 3);
    layer->runAction(copy);
    EXPECT_EQ(layerWithHeroAt(kxp(100, 50)), kxp(0, 0));
}

TEST_F(Follow, AWorldSmallerThanTheScreenNeverMovesTheLayer)
{
    layer->setPosition(kxp(5, 5));
    layer->runAction(KxFollow::actionWithTarget(hero, KxRectMake(0, 0, 200, 100)));
    // With a world smaller than the screen, the layer keeps whatever position it had.
    EXPECT_EQ(layerWithHeroAt(kxp(100, 50)), kxp(5, 5));
    EXPECT_EQ(layerWithHeroAt(kxp(-300, 900)), kxp(5, 5));
}

TEST_F(Follow, EndsWhenTheFollowedNodeStopsRunning)
{
    layer->runAction(KxFollow::actionWithTarget(hero));
    layerWithHeroAt(kxp(0, 0));
    EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    hero->onExit();
    layerWithHeroAt(kxp(0, 0));
    // After the hero exits, the next frame ends the follow and removes it.
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    EXPECT_THROW(KxFollow::actionWithTarget(nullptr), KxAssertionError);
}

}  // namespace
