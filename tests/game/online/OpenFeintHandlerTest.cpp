/*
 * Tests the handler between the game and its social-gaming client. It covers starting the client
 * from the product key and secret in the settings, the first-start approval screen, and the
 * start-up achievement at each log-in. It also covers event codes that unlock pack achievements,
 * repeated sends announced once, the dashboard pausing the director, and high scores losing their
 * fraction. The fixture runs on temporary folders, purges every shared object before and after
 * each test, and drives the main run loop with a fake clock. It also captures each screen the
 * client presents, so a test can read its title and lines and close it when it chooses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KxDirector.h"
#include "game/core/gData.h"
#include "game/online/OpenFeintHandler.h"
#include "game/services/SocialGamingService.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class OpenFeintTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::setDocumentsFolder(documents.path());
        platform::setConfigFolder(config.path());
        purge();
        // purge() purges the main run loop, so the fake clock is set after it, on the loop the
        // test will run.
        platform::RunLoop::mainRunLoop().setClock(clock);
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        // The client needs both settings to start, and one test removes the secret to see it stay
        // off.
        defaults.setObject("a1B2c3D4e5F6g7H8i9J0kL", OpenFeintHandler::kProductKeySetting);
        defaults.setObject("s3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3tX", OpenFeintHandler::kProductSecretSetting);
        presentScreens();
    }
    void TearDown() override
    {
        purge();
        platform::setDocumentsFolder("");
        platform::setConfigFolder("");
    }
    static void purge()
    {
        OpenFeintHandler::purgeSingleton();
        SocialGamingService::purgeSharedService();
        gData::purgeSingleton();
        KxDirector::purgeSharedDirector();
        platform::UserDefaults::resetStandardUserDefaults();
        platform::RunLoop::purgeMainRunLoop();
        platform::Overlay::purgeShared();
    }
    // The client's screens are kept open until the test closes them.
    void presentScreens()
    {
        // The presenter keeps only the latest screen: a second presentation overwrites the title,
        // the lines and the close callback.
        client().setScreenPresenter(
            [this](const std::string& title, const std::vector<std::string>& lines, std::function<void()> closed) {
                screen = title;
                screenLines = lines;
                closeScreen = std::move(closed);
            });
    }
    static SocialGamingService& client() { return SocialGamingService::sharedService(); }
    static OpenFeintHandler* handler() { return OpenFeintHandler::getSingleton(); }
    // Four zero-length passes of the main run loop deliver the client's queued answers, such as
    // the log-in after approval, before the checks.
    static void answers()
    {
        for (int i = 0; i < 4; ++i)
            platform::RunLoop::mainRunLoop().runFor(0);
    }
    // The next start of the program: a new client and handler over the same files.
    void restart()
    {
        // Only the handler and client are purged, while the user defaults and files stay, so an
        // approval given before the restart still holds.
        OpenFeintHandler::purgeSingleton();
        SocialGamingService::purgeSharedService();
        // The new client has no presenter yet, and clearing the title lets a test see that no
        // screen came up.
        presentScreens();
        screen.clear();
    }
    // Started, approved and logged in; the calls cleared.
    void start()
    {
        handler()->initOpenfeintWithWindow(nullptr);
        // Closing the first-start approval screen approves. On later starts no screen is captured,
        // and this step is skipped.
        if (closeScreen)
            closeScreen();
        answers();
        // This clears the start-up achievement sent at log-in, so tests see only the calls they
        // cause.
        client().responder().clearCalls();
    }

    TempDir documents;
    TempDir config;
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    std::string screen;
    std::vector<std::string> screenLines;
    std::function<void()> closeScreen;
};

TEST_F(OpenFeintTest, StartsTheClientWithTheGamesSettingsAndSendsTheStartupAchievementAtEveryLogIn)
{
    handler()->initOpenfeintWithWindow(nullptr);
    ASSERT_TRUE(client().started());
    EXPECT_EQ(client().displayName(), "Quorbit Gildra");
    EXPECT_EQ(client().settings().dashboardOrientation, 3);
    EXPECT_EQ(client().settings().shortDisplayName, "QBGildra");
    EXPECT_TRUE(client().settings().enablePushNotifications);
    EXPECT_TRUE(client().settings().disableUserGeneratedContent);
    EXPECT_TRUE(client().settings().alwaysAskForApprovalInDebug);

    // First start: the client's own approval screen; approving logs the player in.
    EXPECT_EQ(screen, "Allow Quorbit Gildra to use the social-gaming service?");
    // Nothing is sent to the client until the player approves.
    EXPECT_TRUE(client().responder().calls().empty());
    closeScreen();
    answers();
    const std::string startup = std::string("unlockAchievement ") + OpenFeintHandler::kStartupAchievement;
    EXPECT_EQ(client().responder().count(startup), 1u);

    // Later starts: no question, the log-in sends it again.
    restart();
    handler()->initOpenfeintWithWindow(nullptr);
    EXPECT_TRUE(screen.empty());
    answers();
    // The count is 1, not 2, because the restarted client keeps its own record of calls and this
    // log-in sent the achievement once more.
    EXPECT_EQ(client().responder().count(startup), 1u);
    EXPECT_TRUE(client().hasUserApprovedFeint());
}

TEST_F(OpenFeintTest, WithoutAKeyOrSecretInTheSettingsTheClientStaysOff)
{
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(OpenFeintHandler::kProductSecretSetting);
    LogCapture log;
    handler()->initOpenfeintWithWindow(nullptr);
    handler()->sendAchievement(OpenFeintHandler::kReviewAchievement);
    EXPECT_FALSE(client().started());
    EXPECT_TRUE(client().responder().calls().empty());
    // The start and the send together log two errors and never reach the client.
    EXPECT_EQ(log.errors().size(), 2u);

    // The menu's button gets an answer all the same: the service is not set up.
    handler()->openDashboard();
    // No client screen opens; the alert below answers the button instead, and clicking OK leaves
    // the director running.
    EXPECT_EQ(screen, "");
    platform::AlertView* alert = platform::AlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "OpenFeint");
    EXPECT_EQ(alert->message(), "OpenFeint is not set up: its product key and secret are missing from the settings.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    alert->clickButton(0);
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr);
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
}

TEST_F(OpenFeintTest, EventCodesUnlockThePackAchievementsOfTheCurrentPack)
{
    start();
    struct Case {
        int code;
        int pack;
        const char* unlocked;
    };
    // Code 111 unlocks the completed achievement for packs 0 to 5, and code 112 the half-completed
    // one for packs 0 to 3. A pack past those ranges, or code 113, sends nothing.
    const Case cases[] = {
        {111, 0, OpenFeintHandler::kPackCompleted[0]}, {111, 5, OpenFeintHandler::kPackCompleted[5]},
        {111, 6, nullptr},
        {112, 0, OpenFeintHandler::kPackHalfCompleted[0]}, {112, 3, OpenFeintHandler::kPackHalfCompleted[3]},
        {112, 4, nullptr},
        {113, 0, nullptr},
    };
    for (const Case& c : cases) {
        client().responder().clearCalls();
        gData::getSingleton()->setCurrPack(c.pack);
        handler()->checkAchievementsFor(c.code);
        const std::vector<std::string> expected =
            c.unlocked ? std::vector<std::string>{std::string("unlockAchievement ") + c.unlocked}
                       : std::vector<std::string>{};
        // The calls must match exactly, so an extra call for the same code also fails the case.
        EXPECT_EQ(client().responder().calls(), expected) << c.code << " pack " << c.pack;
    }
}

TEST_F(OpenFeintTest, EveryOccasionSendsAgainButOnlyTheFirstUnlockIsAnnounced)
{
    start();
    LogCapture log;
    handler()->sendAchievement(OpenFeintHandler::kReviewAchievement);
    answers();
    handler()->sendAchievement(OpenFeintHandler::kReviewAchievement);
    answers();
    // Both sends reach the client and log the sending line, but the unlock is announced only the
    // first time.
    const std::string text = std::string("Achievement unlocked: ") + OpenFeintHandler::kReviewAchievement;
    EXPECT_EQ(client().responder().count(std::string("unlockAchievement ") + OpenFeintHandler::kReviewAchievement), 2u);
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), text), 1);
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(),
                         std::string("SENDING ACHIEVEMENT : ") + OpenFeintHandler::kReviewAchievement),
              2);
}

TEST_F(OpenFeintTest, TheDashboardPausesTheGameUntilItCloses)
{
    start();
    handler()->openDashboard();
    EXPECT_EQ(screen, "Quorbit Gildra");
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr);
    EXPECT_TRUE(KxDirector::sharedDirector()->isPaused());
    answers();
    // The director stays paused while the answers run, until the dashboard's close callback is
    // called.
    EXPECT_TRUE(KxDirector::sharedDirector()->isPaused());
    closeScreen();
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
}

TEST_F(OpenFeintTest, TheDashboardCountsTheAchievementsUnlocked)
{
    start();
    // The start-up achievement is already unlocked, so the first count reads one, in the singular.
    ASSERT_EQ(client().unlockedAchievements().size(), 1u) << "the start-up's";
    handler()->openDashboard();
    ASSERT_FALSE(screenLines.empty());
    EXPECT_EQ(screenLines[0], "1 achievement unlocked");
    closeScreen();
    handler()->sendAchievement(OpenFeintHandler::kReviewAchievement);
    answers();
    handler()->openDashboard();
    ASSERT_FALSE(screenLines.empty());
    EXPECT_EQ(screenLines[0], "2 achievements unlocked");
    closeScreen();
}

TEST_F(OpenFeintTest, HighScoresDropTheirFraction)
{
    start();
    handler()->submitOpenFeintHighscores(1234.9f, "board");
    // The fraction is cut off, not rounded: 1234.9 gives 1234, and 1e30, past the int64 range, is
    // clamped to INT64_MAX.
    EXPECT_EQ(client().highScores().at("board"), 1234);
    handler()->submitOpenFeintHighscores(1e30f, "huge");
    EXPECT_EQ(client().highScores().at("huge"), INT64_MAX);
}

} // namespace
