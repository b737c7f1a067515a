/*
 * Tests the main menu: where its seven buttons and captions sit, how Continue follows the stored
 * continue values, the cross-promotion screen and its store link, that a touch dragged off a
 * button does not click it, and the Game Center and social gaming buttons. Each test taps
 * landscape GL points on the fixture's running scene. It then checks the running scene, the click
 * sounds, log lines, alerts and the presenters installed on the services. The menu layer is read
 * through the shared data each time, so a test sees the layer as it is after a scene change.
 */
#include <gtest/gtest.h>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/MenuScene.h"
#include "game/screens/Pelloru2Layer.h"
#include "game/screens/Pelloru2Scene.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "game/widgets/LoadingOverlay.h"
#include "platform/AlertView.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using MenuTest = ScreenTest;

// The static_cast relies on the shared data's menu layer being a MenuLayer; nothing checks it.
MenuLayer* menu()
{
    return static_cast<MenuLayer*>(gData::getSingleton()->menuLayer());
}

// Button centres in landscape GL points. The menu ones match the positions checked in the first
// test; the two promo points are on the cross-promotion screen.
const KxPoint kContinue = KxPointMake(392, 220);
const KxPoint kChallenge = KxPointMake(240, 21);
const KxPoint kPromoBack = KxPointMake(30, 33);
const KxPoint kPromoStore = KxPointMake(408, 288);
const KxPoint kOpenFeint = KxPointMake(392, 120);

}  // namespace

TEST_F(MenuTest, SevenButtonsInTheirPlacesWithTheirCaptions)
{
    ASSERT_EQ(running(), data()->menuScene());
    ASSERT_TRUE(menu());
    const auto& buttons = menu()->menuContainer()->myButtons();
    struct Expected {
        const char* caption;
        float x, y;
    };
    // Listed in the container's order, not screen order. The empty caption is the cross-promotion
    // button, which has a picture but no label.
    const Expected expected[] = {{"Play", 392, 170},    {"Options", 392, 21}, {"OpenFeint", 392, 120},
                                 {"Themes", 87, 21},    {"", 240, 21},        {"Game Center", 392, 70},
                                 {"Continue", 392, 220}};
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(buttons[i]->displayedString(), expected[i].caption);
        ASSERT_TRUE(buttons[i]->myPic());
        EXPECT_EQ(buttons[i]->myPic()->position(), KxPointMake(expected[i].x, expected[i].y));
        // Only captioned buttons have their normal label's position checked.
        if (*expected[i].caption) {
            EXPECT_EQ(buttons[i]->labelNormal()->position(), KxPointMake(expected[i].x, expected[i].y));
        }
    }
    EXPECT_EQ(buttons[4]->offPicS(), "doodle_pelloru2_button_off.png");
    EXPECT_EQ(menu()->cont(), buttons[6].get());
    EXPECT_EQ(menu()->barBottom()->position(), KxPointZero);
    // The logo sits at y 310 less half the bottom bar's height. With a bar 40 high, for example,
    // it would be at 290.
    EXPECT_EQ(menu()->menuLogo()->position(),
              KxPointMake(240, 310 - menu()->barBottom()->contentSize().height / 2));
}

TEST_F(MenuTest, ContinueFollowsTheContinueValuesEachTimeTheMenuIsEntered)
{
    // A fresh menu has no continue values, so Continue starts disabled with its disabled label
    // shown.
    EXPECT_FALSE(menu()->cont()->enabled());
    EXPECT_TRUE(menu()->cont()->labelDisabled()->visible());
    tap(kContinue.x, kContinue.y);
    EXPECT_EQ(running(), data()->menuScene()) << "a disabled Continue does nothing";
    EXPECT_TRUE(sounds().empty());

    // Away to the cross-promotion screen and back: the menu is entered again.
    data()->setHasContinueValues(true);
    // Captured after the flag is set and before the re-entry, so the entry's log lines are
    // recorded.
    LogCapture log;
    tap(kChallenge.x, kChallenge.y);
    tap(kPromoBack.x, kPromoBack.y);
    ASSERT_EQ(running(), data()->menuScene());
    EXPECT_TRUE(menu()->cont()->enabled());
    EXPECT_TRUE(menu()->cont()->labelNormal()->visible());
    EXPECT_FALSE(menu()->cont()->labelDisabled()->visible());
    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(),
                        "continue VALUES are PRESENT! enabling Continue BUTTON"),
              log.infos().end());
    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(), "NewsHandler :: showNewsTrigger START"),
              log.infos().end())
        << "the news tab is offered on entry";
}

TEST_F(MenuTest, ContinueStartsTheNextLevelWithTheMusic)
{
    data()->setHasContinueValues(true);
    data()->setNextPack(0);
    data()->setNextLevel(2);
    // Calling onExit then onEnter makes the menu re-read the continue values without a scene
    // change.
    data()->menuScene()->onExit();
    data()->menuScene()->onEnter();
    LogCapture log;
    tap(kContinue.x, kContinue.y);
    EXPECT_EQ(running(), data()->gameScene());
    EXPECT_EQ(data()->currPack(), 0);
    EXPECT_EQ(data()->currLevel(), 2);
    EXPECT_TRUE(data()->gameLayer()->player()) << "the level was loaded";
    // Continue does not count as starting a level from the menu, even though the previous scene is
    // the menu.
    EXPECT_FALSE(data()->levelStartedFromMenu());
    EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});
    EXPECT_FALSE(audio()->callsOf("play").empty()) << "the play music starts";
    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(), "WILL LAUNCH WITH CONTINUE VALUES PACK/LEV (0/2)"),
              log.infos().end());
    EXPECT_EQ(data()->prevScene(), data()->menuScene());
    // The level loaded by Continue is destroyed before the fixture's teardown runs.
    data()->gameLayer()->destroyLevel();
}

TEST_F(MenuTest, TheCrossPromotionScreenIsPushedOnceMadeAndOpensTheStorePage)
{
    // The cross-promotion scene is made on the first tap and kept in the shared data. The last tap
    // checks that this same scene is shown again.
    tap(kChallenge.x, kChallenge.y);
    ASSERT_TRUE(data()->pelloru2Scene());
    KxScene* promo = data()->pelloru2Scene();
    EXPECT_EQ(running(), promo);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});

    tap(kPromoStore.x, kPromoStore.y);
    // The opener records here, so the link is captured rather than opened.
    EXPECT_EQ(platform::UrlOpener::shared().recorded(), std::vector<std::string>{Pelloru2Layer::kStoreURL});
    EXPECT_EQ(sounds().size(), 2u) << "the store button clicks too";
    EXPECT_EQ(running(), promo);

    tap(kPromoBack.x, kPromoBack.y);
    EXPECT_EQ(running(), data()->menuScene());
    EXPECT_EQ(data()->currScene(), data()->menuScene());
    tap(kChallenge.x, kChallenge.y);
    EXPECT_EQ(running(), promo) << "the same scene again";
}

// Without a program to open links, "Get it now!" says so instead of doing nothing.
TEST_F(MenuTest, TheStoreButtonSaysWhenThePageCannotOpen)
{
    // An empty temporary directory as PATH leaves no program to open the link with. Recording is
    // switched off so that the opener really tries.
    TempDir noPrograms;
    ScopedEnv path("PATH", noPrograms.path());
    platform::UrlOpener::shared().setRecording(false);
    tap(kChallenge.x, kChallenge.y);
    LogCapture log;
    tap(kPromoStore.x, kPromoStore.y);
    platform::AlertView* alert = platform::AlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Link not opened");
    EXPECT_EQ(alert->message(), "The link to apps.example.com could not be opened on this computer.");
    // Dismissing the alert leaves the promotion screen running.
    alert->clickButton(0);
    EXPECT_EQ(running(), data()->pelloru2Scene());
}

TEST_F(MenuTest, ATouchThatLeavesAButtonDoesNotClickIt)
{
    // The touch starts on the button and is released 100 points above it. Afterwards the scene is
    // unchanged and no click sound plays.
    touchDown(kChallenge.x, kChallenge.y);
    frame();
    touchMove(kChallenge.x, kChallenge.y + 100);
    frame();
    touchUp(kChallenge.x, kChallenge.y + 100);
    frame();
    EXPECT_EQ(running(), data()->menuScene());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(MenuTest, GameCenterShowsTheAchievementsOrSaysWhyNot)
{
    const KxPoint gameCenter = KxPointMake(392, 70);
    const std::string notSupported = "Game Center is not supported on this device";
    const std::string offline = "An internet connection is required in order to view achievements";
    // Gathers every visible alert's message. On the way it checks that each alert has the Game
    // Center title and an OK button.
    auto alerts = [] {
        std::vector<std::string> messages;
        for (const KxRef<platform::AlertView>& alert : platform::AlertView::visibleAlerts()) {
            EXPECT_EQ(alert->title(), "Game Center");
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
            messages.push_back(alert->message());
        }
        return messages;
    };
    std::vector<std::string> shown;
    // The presenter records each requested view title instead of showing a view.
    GameCenterService::sharedService().setViewPresenter(
        [&shown](const std::string& title, const std::vector<std::string>&, std::function<void()>) {
            shown.push_back(title);
        });
    tap(gameCenter.x, gameCenter.y);
    // Game Center is unsupported by default, so only the alert appears and no view is asked for.
    EXPECT_EQ(alerts(), std::vector<std::string>{notSupported});
    EXPECT_TRUE(shown.empty());
    platform::AlertView::topAlert()->clickButton(0);

    GameCenterHandler::getSingleton()->setGameCenterSupported(true);
    // Zero flags mean no connection. The view is still requested, and the offline alert follows.
    platform::Reachability::overrideFlags(0u);
    tap(gameCenter.x, gameCenter.y);
    EXPECT_EQ(shown.size(), 1u) << "the achievements view is asked for first";
    EXPECT_EQ(alerts(), std::vector<std::string>{offline});
    // Counted whether or not Game Center can be shown.
    EXPECT_EQ(AnalyticsService::sharedService().responder().count("logEvent Game Center clicked"), 2u);
    platform::AlertView::topAlert()->clickButton(0);
    // The director is resumed after each tap that asked for the view, before the next tap.
    director_->resume();

    platform::Reachability::overrideFlags(platform::Reachability::kReachable);
    tap(gameCenter.x, gameCenter.y);
    EXPECT_TRUE(alerts().empty()) << "online, only the achievements";
    director_->resume();
}

TEST_F(MenuTest, TheSocialGamingButtonOpensTheDashboardOverThePausedGame)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // With a key and secret stored, initialisation presents a screen at once. Its close callback
    // is called and cleared so that the button's own presentation can be told apart.
    defaults.setObject("key", OpenFeintHandler::kProductKeySetting);
    defaults.setObject("secret", OpenFeintHandler::kProductSecretSetting);
    std::function<void()> close;
    SocialGamingService::sharedService().setScreenPresenter(
        [&close](const std::string&, const std::vector<std::string>&, std::function<void()> closed) {
            close = std::move(closed);
        });
    OpenFeintHandler::getSingleton()->initOpenfeintWithWindow(nullptr);
    close();
    close = nullptr;
    tap(kOpenFeint.x, kOpenFeint.y);
    // The tap must have presented the dashboard, which sets close again. The director stays paused
    // until that callback runs.
    ASSERT_TRUE(close);
    EXPECT_TRUE(director_->isPaused());
    close();
    EXPECT_FALSE(director_->isPaused());
}
