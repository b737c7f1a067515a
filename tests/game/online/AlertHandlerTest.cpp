/*
 * Exercises AlertHandler against a fake server that serves the alert feed. The feed's version is
 * compared with the one stored in user defaults: a normal check shows the alert only for a new
 * version, while the persistent path always shows it. The tests also cover the optional second
 * button that opens a link, one visible alert at a time, feeds that are off, for another bundle or
 * malformed, and how notifications, launches and returns to the foreground schedule checks. The
 * singleton and the overlay are purged around each test so state does not carry over.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "game/online/AlertHandler.h"
#include "game/online/DataHandler.h"
#include "game/online/MakerServer.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::AlertView;

class AlertHandlerTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        AlertHandler::purgeSingleton();
    }
    void TearDown() override
    {
        platform::Overlay::purgeShared();
        AlertHandler::purgeSingleton();
        OnlineTest::TearDown();
    }
    // Answers the feed path with one alert for this bundle; extra goes inside the alert element
    // and enabled fills its enabled element.
    void serve(int version, const std::string& extra = "", const std::string& enabled = "1")
    {
        server_.respond(MakerServer::kAlertFeedPath, 200,
                        "<linker><alert bundle=\"Quorbit\" game=\"Quorbit\"><enabled>" + enabled + "</enabled><ver>" +
                            std::to_string(version) + "</ver><title>New levels</title><msg>Pack 10 is out.</msg>" +
                            extra + "</alert></linker>");
    }
    // Starts the chosen check and settles, so the fetch and parse finish before the test looks at
    // the result.
    void check(bool persistent)
    {
        if (persistent)
            handler()->spawnPersistentAlertThread();
        else
            handler()->spawnNormalAlertThread();
        settle();
    }
    static AlertHandler* handler() { return AlertHandler::getSingleton(); }
    static int storedVersion()
    {
        return int(platform::UserDefaults::standardUserDefaults().integerForKey(AlertHandler::kVersionKey));
    }
};

TEST_F(AlertHandlerTest, KnownVersionShowsOnlyOnTheShowAlwaysPath)
{
    // The stored version equals the served one, so the normal check must stay quiet while still
    // parsing the feed.
    platform::UserDefaults::standardUserDefaults().setInteger(3, AlertHandler::kVersionKey);
    serve(3);
    check(false);
    EXPECT_FALSE(AlertView::topAlert());
    EXPECT_EQ(handler()->parsedData()["title"].stringValue(), "New levels");

    check(true);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->title(), "New levels");
    EXPECT_EQ(AlertView::topAlert()->message(), "Pack 10 is out.");
    // Without an optional element the alert has only a Close button, and clicking it opens no
    // link.
    EXPECT_EQ(AlertView::topAlert()->numberOfButtons(), 1);
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(0), "Close");
    EXPECT_TRUE(handler()->alertDisplayed());
    AlertView::topAlert()->clickButton(0);
    EXPECT_FALSE(handler()->alertDisplayed());
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());

    // A new version shows on the version-dependent path too, and is stored.
    serve(4);
    // Version 4 is above the stored 3, so the normal path shows it and stores 4.
    check(false);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(storedVersion(), 4);
}

TEST_F(AlertHandlerTest, SecondButtonOnlyWithItsTitleAndItOpensTheLink)
{
    // Optional is set but no button title is given, so the alert still has one button.
    serve(1, "<optional>YES</optional>");
    check(true);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->numberOfButtons(), 1);
    AlertView::topAlert()->clickButton(0);

    serve(2, "<optional>YES</optional><optButtonTitle>Get it</optButtonTitle><optAppLink>http://example.com/p</optAppLink>");
    check(true);
    ASSERT_TRUE(AlertView::topAlert());
    ASSERT_EQ(AlertView::topAlert()->numberOfButtons(), 2);
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(1), "Get it");
    AlertView::topAlert()->clickButton(1);
    // The second button records its link and dismisses the alert.
    EXPECT_EQ(platform::UrlOpener::shared().recorded(), std::vector<std::string>{"http://example.com/p"});
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(AlertHandlerTest, OneAlertAtATimeButEveryVersionIsStored)
{
    serve(1);
    check(true);
    // The first alert stays up. The second check adds no second alert, yet it still stores its
    // version, 2.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    serve(2);
    check(true);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(storedVersion(), 2);
}

TEST_F(AlertHandlerTest, OffMissingOrMalformedShowsNothing)
{
    // An enabled value of 0 shows nothing, and alertEnabled reports it as off.
    serve(5, "", "0");
    check(true);
    EXPECT_FALSE(AlertView::topAlert());
    EXPECT_FALSE(handler()->alertEnabled());

    // An alert for another bundle leaves the parsed data empty.
    server_.respond(MakerServer::kAlertFeedPath, 200, "<linker><alert bundle=\"Other\"><enabled>1</enabled></alert></linker>");
    check(true);
    EXPECT_FALSE(AlertView::topAlert());
    EXPECT_EQ(handler()->parsedData(), KxValue(KxValue::Dictionary{}));

    serve(6);
    check(false);
    AlertView::topAlert()->clickButton(0);
    const KxValue before = handler()->parsedData();
    LogCapture log;
    // On truncated XML an error is logged, and both the earlier parsed data and the stored version
    // 6 are kept.
    server_.respond(MakerServer::kAlertFeedPath, 200, "<linker><alert bundle=\"Quorbit\"><enabled>1</enabled><ver>7");
    check(true);
    EXPECT_TRUE(log.hasError("not well-formed"));
    EXPECT_FALSE(AlertView::topAlert());
    EXPECT_EQ(handler()->parsedData(), before);
    EXPECT_EQ(storedVersion(), 6);
}

TEST_F(AlertHandlerTest, NotificationsAndReturnsToTheForegroundPickTheirPath)
{
    // An application object is needed for the badge number that the relaunch and launch handlers
    // reset to 0.
    platform::Application application(platform::Options{});
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    // The stored and served versions are both 8, so only paths that show regardless of version
    // display anything.
    platform::UserDefaults::standardUserDefaults().setInteger(8, AlertHandler::kVersionKey);
    serve(8);

    // A notification in the background is shown (known version or not) on the next return.
    EXPECT_TRUE(handler()->isInactive());
    handler()->handleNotification();
    EXPECT_TRUE(handler()->notificationCame());
    application.setApplicationIconBadgeNumber(3);
    handler()->handleApplicationRelaunch(&application);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(handler()->isInactive());
    // The check runs only after the relaunch delay, so the loop runs that long before settling.
    loop.runFor(AlertHandler::kRelaunchDelay);
    settle();
    ASSERT_TRUE(AlertView::topAlert());
    AlertView::topAlert()->clickButton(0);

    // A due check of a known version shows nothing; offline it is dropped.
    handler()->markForRefresh();
    handler()->handleApplicationRelaunch(&application);
    EXPECT_FALSE(handler()->needsRefresh());
    loop.runFor(AlertHandler::kRelaunchDelay);
    settle();
    // Two requests so far: one from the notification and one from this refresh, and the known
    // version shows nothing.
    EXPECT_EQ(requestsFor(MakerServer::kAlertFeedPath), 2u);
    EXPECT_FALSE(AlertView::topAlert());

    // Offline, the refresh flag is cleared without a request. Going back online and relaunching
    // later does not restore it, so the count stays at two.
    platform::Reachability::overrideFlags(0);
    handler()->markForRefresh();
    handler()->handleApplicationRelaunch(&application);
    EXPECT_FALSE(handler()->needsRefresh());
    platform::Reachability::overrideFlags(platform::Reachability::kReachable);
    handler()->handleApplicationRelaunch(&application);
    loop.runFor(AlertHandler::kRelaunchDelay);
    settle();
    EXPECT_EQ(requestsFor(MakerServer::kAlertFeedPath), 2u);

    // Active: a notification shows the alert on its own; a start with a badge too.
    handler()->handleNotification();
    loop.runFor(AlertHandler::kRelaunchDelay);
    settle();
    ASSERT_TRUE(AlertView::topAlert());
    AlertView::topAlert()->clickButton(0);
    application.setApplicationIconBadgeNumber(1);
    handler()->handleApplicationLaunch(&application);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    // A launch with a badge shows the alert once the launch delay has passed.
    loop.runFor(AlertHandler::kLaunchDelay);
    settle();
    EXPECT_TRUE(AlertView::topAlert());
}

TEST_F(AlertHandlerTest, EventFlagsAndCountersStartAtZero)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    DataHandler* data = DataHandler::getSingleton();
    // Counters read 0 and flags read false before anything is stored; increments are kept in user
    // defaults under the event name.
    EXPECT_EQ(data->getCounterForEvent("levels played"), 0);
    EXPECT_FALSE(data->getBoolForEvent("rated"));
    data->increaseCounterForEvent("levels played");
    EXPECT_EQ(defaults.integerForKey("levels played"), 1);
    data->increaseCounterForEvent("levels played");
    EXPECT_EQ(data->getCounterForEvent("levels played"), 2);
    data->setBoolForEvent("rated", true);
    EXPECT_TRUE(data->getBoolForEvent("rated"));
}

} // namespace
