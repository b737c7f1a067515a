/*
 * Drives the banner GameCenterLayer shows when an achievement completes, with time moved only by
 * wait() on the fake clock. The tests cover the slide in from the top edge, the rest and the slide
 * out, the wait of a second banner, the move to a new scene, taps that open the achievement screen
 * over a paused director, and the controller's accepted orientations. SetUp runs a Screen,
 * authenticates, and swaps the service's view presenter for a lambda, so a test can close the
 * screen itself. Positions are written as 320 ± c, c being half the box picture's height.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameCenterFixture.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxLayer.h"
#include "engine/core/KxScene.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/online/GameCenterController.h"
#include "game/online/GameCenterLayer.h"
#include "platform/Event.h"
#include "platform/Touch.h"
#include "tests/support/LogCapture.h"

namespace {

// A screen as the game's are: a scene holding its screen layer, plus a backdrop far below.
struct Screen {
    KxRef<KxScene> scene = KxScene::node();
    KxRef<KxLayer> layer = KxLayer::node();
    KxRef<KxLayer> backdrop = KxLayer::node();
    Screen()
    {
        // The backdrop sits far below the screen layer, so the first test can tell that the banner
        // joined the screen layer rather than the scene's lowest child.
        scene->addChild(backdrop.get(), -1000);
        scene->addChild(layer.get(), 0);
    }
};

class GameCenterBannerTest : public GameCenterTest {
protected:
    void SetUp() override
    {
        GameCenterTest::SetUp();
        director()->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        director()->runWithScene(first.scene.get());
        startAuthenticated();
        wait(1.0 / 60);
        // The presenter never shows anything: it records the title and holds the close callback,
        // and a test calls closeScreen() to stand for the player closing the screen.
        service().setViewPresenter([this](const std::string& title, const std::vector<std::string>&,
                                          std::function<void()> closed) {
            shownScreen = title;
            closeScreen = std::move(closed);
        });
    }

    static KxDirectorIOS* director() { return static_cast<KxDirectorIOS*>(KxDirector::sharedDirector()); }
    GameCenterLayer* banner() { return handler()->gcLayer(); }
    float boxY() { return banner()->infoBox()->myPic()->position().y; }
    float halfHeight() { return banner()->infoBox()->myPic()->contentSize().height / 2; }
    // Completes the achievement and lets the report's answer arrive: the banner starts.
    void complete(const char* identifier)
    {
        handler()->submitAchievement(identifier, 100);
        answers();
    }
    // A touch at a point of the landscape game space, down and then up.
    bool tap(KxPoint gl)
    {
        // The view point takes the game point's y, then its x; the landscape orientation set in
        // SetUp turns it back into the game point the banner tests.
        KxRef<platform::Touch> touch = kxMake<platform::Touch>(KxPointMake(gl.y, gl.x), clock_->now());
        const platform::Event event;
        // A false answer means the banner did not claim the touch, so no end is sent and the
        // caller learns that the touch would reach the screen below.
        if (!banner()->kxTouchBegan(touch.get(), event))
            return false;
        touch->end(touch->locationInView(), clock_->now());
        banner()->kxTouchEnded(touch.get(), event);
        return true;
    }

    Screen first;
    std::string shownScreen;
    std::function<void()> closeScreen;
};

TEST_F(GameCenterBannerTest, SlidesDownFromTheTopRestsThenLeavesAfterTwoPointOneSeconds)
{
    const float c = halfHeight();
    ASSERT_GT(c, 0);
    complete(kPack1);
    ASSERT_EQ(banner()->parent(), first.layer.get()) << "on the screen layer, not the backdrop";
    EXPECT_EQ(banner()->zOrder(), GameCenterLayer::kBannerZ);
    EXPECT_EQ(banner()->infoText()->string(), "Pack 1 Finished");
    EXPECT_EQ(banner()->infoPoints()->string(), "10");
    EXPECT_FLOAT_EQ(boxY(), 320 + c) << "starts just above the top edge";

    // Worked case: with c = 20 the box starts at 340 and, 0.35 s into its travel of 2c = 40, must
    // already be below 340 - 34 = 306.
    wait(0.35);
    // Strong ease-out: past nine tenths of the way at half the time.
    EXPECT_LT(boxY(), 320 + c - 0.85f * 2 * c);
    EXPECT_GT(boxY(), 320 - c);
    wait(0.4);
    EXPECT_FLOAT_EQ(boxY(), 320 - c) << "its top on the screen's top edge";
    EXPECT_FLOAT_EQ(banner()->infoPoints()->position().x, GameCenterLayer::kPointsX);
    EXPECT_FLOAT_EQ(banner()->infoPoints()->position().y, 320 - c);
    EXPECT_FLOAT_EQ(banner()->infoText()->position().y, 320 - c);
    // Timeline checked from here: still resting at 1.65 s, moving up at 1.85 s, and off the layer
    // and back at 320 + c by 2.15 s.
    wait(0.9);
    EXPECT_FLOAT_EQ(boxY(), 320 - c) << "held 1.0 s";
    wait(0.2);
    EXPECT_GT(boxY(), 320 - c) << "sliding out";
    EXPECT_TRUE(banner()->parent());
    wait(0.3);
    EXPECT_FALSE(banner()->parent()) << "removed once out";
    EXPECT_FLOAT_EQ(boxY(), 320 + c);
}

// While the first banner plays, the second is only logged as delayed. Its report still goes out,
// so the pending map lacks it. The retry lands between 2.95 s and 3.05 s, after the first banner
// has left at about 2.1 s.
TEST_F(GameCenterBannerTest, ASecondBannerWaitsRetryingEveryThreeSeconds)
{
    LogCapture log;
    complete(kPack1);
    complete(kPack2);
    EXPECT_EQ(banner()->infoText()->string(), "Pack 1 Finished");
    EXPECT_TRUE(log.infos().end() !=
                std::find(log.infos().begin(), log.infos().end(), "\tdisplay delayed due to animation still working..."));
    // value_or treats a missing pending map as empty, so the check holds whether or not the
    // handler has one.
    EXPECT_EQ(handler()->pendingAchievements().value_or(std::map<std::string, float>{}).count(kPack2), 0u);
    wait(2.95);
    EXPECT_FALSE(banner()->parent()) << "the first has left; the retry is not due yet";
    wait(0.1);
    ASSERT_TRUE(banner()->parent());
    EXPECT_EQ(banner()->infoText()->string(), "Pack 2 Finished");
}

TEST_F(GameCenterBannerTest, AChangeOfScreenMovesTheBannerWhichFinishesThere)
{
    const float c = halfHeight();
    complete(kPack1);
    wait(0.35);
    const float before = boxY();
    Screen second;
    // The scene changes 0.35 s into the slide. After one frame and kReattachDelay the banner hangs
    // from the second screen's layer, not reset to the top, and it still comes to rest at 320 - c
    // and leaves within 1.5 s more.
    director()->replaceScene(second.scene.get());
    wait(1.0 / 60);
    wait(GameCenterLayer::kReattachDelay);
    ASSERT_EQ(banner()->parent(), second.layer.get());
    EXPECT_LT(boxY(), before + 1) << "goes on from where it was";
    wait(0.4);
    EXPECT_FLOAT_EQ(boxY(), 320 - c);
    wait(1.5);
    EXPECT_FALSE(banner()->parent());
}

TEST_F(GameCenterBannerTest, ATapOnTheBoxOpensTheAchievementScreenWithTheGamePaused)
{
    complete(kPack1);
    wait(0.75);
    // y = 100 lies well below the box, which rests at 320 - c.
    EXPECT_FALSE(tap(KxPointMake(240, 100))) << "a tap outside the box reaches the screen below";
    EXPECT_TRUE(shownScreen.empty());

    EXPECT_TRUE(tap(KxPointMake(240, 320 - halfHeight())));
    EXPECT_EQ(sound_->sounds(), std::vector<std::string>{"menu v2.wav"});
    EXPECT_EQ(shownScreen, "Achievements");
    EXPECT_TRUE(director()->isPaused());
    // The controller is held while the screen is open, so the next showAchievements() reuses it
    // and logs the line checked below.
    GameCenterController* held = handler()->gcViewController();
    ASSERT_TRUE(held);

    LogCapture log;
    handler()->showAchievements();
    EXPECT_EQ(handler()->gcViewController(), held) << "a second request reuses the held controller";
    EXPECT_EQ(log.infos().front(), "WHAT?!?! GameCenterController exists?");

    closeScreen();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(handler()->gcViewController());

    // A screen that cannot be made pauses nothing.
    responder().failNext("presentLeaderboardView", {1, "cannot"});
    handler()->showLeaderboards();
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(GameCenterBannerTest, TheScreensTurnOnlyToTheLandscapeOrientations)
{
    GameCenterController controller;
    // Values 1 and 2 are refused, and 3 and 4 are accepted.
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(orientation), orientation >= 3) << orientation;
}

} // namespace
