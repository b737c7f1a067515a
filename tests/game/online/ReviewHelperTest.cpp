/*
 * Tests the review helper, which counts program starts in the user defaults and asks for a review
 * at every third start that is online. When the player agrees it opens the review page and
 * remembers the acceptance, and after that starts only report the review achievement. It also
 * checks the one-time cross-promotion alert. The fixture purges the helper and the services it
 * reports to, records opened URLs instead of opening them, and forces reachability on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/online/ReviewHelper.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "platform/AlertView.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/DialogFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class ReviewHelperTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        purge();
        platform::UrlOpener::shared().setRecording(true);
        setOnline(true);
    }
    void TearDown() override
    {
        purge();
        platform::Reachability::overrideFlags(0u);
        platform::UrlOpener::shared().setRecording(false);
        DialogTest::TearDown();
    }
    static void purge()
    {
        ReviewHelper::purgeSingleton();
        GameCenterHandler::purgeSingleton();
        GameCenterService::purgeSharedService();
        OpenFeintHandler::purgeSingleton();
        SocialGamingService::purgeSharedService();
        AnalyticsService::purgeSharedService();
        platform::Overlay::purgeShared();
    }
    static void setOnline(bool online)
    {
        platform::Reachability::overrideFlags(online ? platform::Reachability::kReachable : 0u);
    }
    // One start of the program: a fresh helper counting its launch.
    void launch()
    {
        // Purging makes each call a fresh program start. Dismissing a popup left from an earlier
        // launch lets asked() answer for this launch alone.
        ReviewHelper::purgeSingleton();
        if (popup()->parent())
            popup()->dismissPopup();
        ReviewHelper::getSingleton()->initReviewAfter(3);
    }
    // Asked means the popup is attached and shows only the Cancel/Review button group.
    bool asked() const { return popup()->parent() != nullptr && shownGroups() == std::vector<std::string>{"Cancel/Review"}; }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
};

TEST_F(ReviewHelperTest, AsksAtEveryThirdLaunchThatIsOnline)
{
    // launch number -> online, asked
    const std::vector<std::pair<bool, bool>> launches = {
        {true, false}, {true, false}, {false, false}, {true, false}, {true, false}, {true, true}, {true, false},
    };
    // The counter rises at every start, online or not, and only an online start at a multiple of 3
    // asks. Start 3 is offline and stays silent, while start 6 asks.
    for (size_t i = 0; i < launches.size(); ++i) {
        setOnline(launches[i].first);
        launch();
        EXPECT_EQ(ReviewHelper::getSingleton()->appLaunchCounter(), int(i + 1));
        EXPECT_EQ(asked(), launches[i].second) << "launch " << i + 1;
    }
    // Kept on disk: a new program start reads the count.
    platform::UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(defaults().integerForKey(ReviewHelper::kReviewCountKey), 7);
}

TEST_F(ReviewHelperTest, CancelStoresNothingButTheCount)
{
    // A stored count of 2 makes the next launch the third, which asks.
    defaults().setInteger(2, ReviewHelper::kReviewCountKey);
    launch();
    ASSERT_TRUE(asked());
    finishPopIn();
    // The left button at x 160 cancels, and the right one at 320, used in the next test, accepts.
    tap(160, 90);
    EXPECT_FALSE(defaults().boolForKey(ReviewHelper::kReviewAcceptedKey));
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
    // Three more starts take the count from 3 to 6, which asks again, so cancelling does not stop
    // later prompts.
    for (int i = 0; i < 3; ++i)
        launch();
    EXPECT_TRUE(asked());
}

TEST_F(ReviewHelperTest, AcceptingOpensTheReviewPageAndLaterLaunchesOnlyReport)
{
    // Support is turned on so the accepted review also reaches GameCenterHandler, which is checked
    // at the end.
    GameCenterHandler::getSingleton()->setGameCenterSupported(true);
    defaults().setInteger(2, ReviewHelper::kReviewCountKey);
    launch();
    finishPopIn();
    tap(320, 90);
    EXPECT_TRUE(defaults().boolForKey(ReviewHelper::kReviewAcceptedKey));
    EXPECT_EQ(platform::UrlOpener::shared().recorded(), std::vector<std::string>{ReviewHelper::kReviewPageURL});
    EXPECT_EQ(popup()->parent(), nullptr);

    LogCapture log;
    // After acceptance no launch asks, but each one sends the review achievement, giving three
    // sending lines.
    for (int i = 0; i < 3; ++i) {
        launch();
        EXPECT_FALSE(asked());
    }
    const std::string sent = std::string("SENDING ACHIEVEMENT : ") + OpenFeintHandler::kReviewAchievement;
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), sent), 3);
    // Game Center has no player yet: the report waits in the pending queue.
    platform::RunLoop::mainRunLoop().runFor(0);
    GameCenterHandler::getSingleton()->savePendingAchievementData();
    EXPECT_TRUE(KxValue(defaults().dictionaryForKey(GameCenterHandler::kPendingAchievementsKey))
                    .contains(GameCenterHandler::kReviewAchievement));
}

TEST_F(ReviewHelperTest, CrossPromotionAlertShowsOnceAndGetItOpensTheStorePage)
{
    AnalyticsService::sharedService().startSession("KEY");
    ReviewHelper* helper = ReviewHelper::getSingleton();
    helper->showPelloru2Dialog();
    platform::AlertView* alert = platform::AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Pelloru 2 out NOW!");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "No Thanks");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Get It!");
    // The shown flag is set as the alert appears, before any answer, so the second call at the end
    // shows nothing.
    EXPECT_TRUE(defaults().boolForKey(ReviewHelper::kPelloru2ShownKey));
    alert->clickButton(1);
    EXPECT_EQ(AnalyticsService::sharedService().queuedEvents(), std::vector<std::string>{"PELLORU2 - POPUP"});
    ASSERT_EQ(platform::UrlOpener::shared().recorded().size(), 1u);

    helper->showPelloru2Dialog();
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr);
}

TEST_F(ReviewHelperTest, NoThanksOnTheCrossPromotionDoesNothing)
{
    ReviewHelper::getSingleton()->showPelloru2Dialog();
    platform::AlertView::topAlert()->clickButton(0);
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
    // Another alert's answer is not taken for it.
    auto other = platform::AlertView::alertWithTitle("Info", "", ReviewHelper::getSingleton(), "OK", {"More"});
    other->show();
    // Index 1 matches the accepting button on the promotion alert, yet no URL opens, so the helper
    // goes by which alert answered.
    other->clickButton(1);
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
}

} // namespace
