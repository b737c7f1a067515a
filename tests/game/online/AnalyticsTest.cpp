/*
 * Checks how FlurryHandler drives AnalyticsService. Starting takes the key from a user default.
 * Events are queued in a state file in the documents folder, which a new shared service reads
 * back. Events registered before the session are dropped with an error. A state file that does not
 * hold a list is set aside with a ".corrupt" suffix.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/online/FlurryHandler.h"
#include "game/services/AnalyticsService.h"
#include "platform/Folders.h"
#include "platform/UserDefaults.h"
#include "tests/game/online/NetFixture.h"

namespace {

using AnalyticsTest = NetTest;

TEST_F(AnalyticsTest, SessionStartsWithTheKeySettingAndEventsAreQueuedOnDisk)
{
    // Supplying the key setting lets initFlurry start a session without logging an error.
    platform::UserDefaults::standardUserDefaults().setObject(std::string("ABCDEFGHIJ0123456789"), AnalyticsService::kKeySetting);
    FlurryHandler::getSingleton()->initFlurry();
    EXPECT_EQ(consoleLines(), (std::vector<std::string>{"Initializing FLURRY...", "Initializing FLURRY...DONE"}));
    AnalyticsService& client = AnalyticsService::sharedService();
    EXPECT_TRUE(client.sessionStarted());
    EXPECT_TRUE(client.sessionReportsOnClose());
    EXPECT_TRUE(log_->errors().empty()) << log_->errors().front();

    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventGameCenterClicked);
    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventGameCenterClicked);
    // The next run finds the queue.
    AnalyticsService::purgeSharedService();
    EXPECT_EQ(AnalyticsService::sharedService().queuedEvents(),
              (std::vector<std::string>{"Game Center clicked", "Game Center clicked"}));
}

TEST_F(AnalyticsTest, EventBeforeTheSessionIsDroppedAndAMissingKeyIsLogged)
{
    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventBannerClicked);
    EXPECT_TRUE(AnalyticsService::sharedService().queuedEvents().empty());
    EXPECT_TRUE(log_->hasError("before the session"));
    FlurryHandler::getSingleton()->initFlurry();
    EXPECT_TRUE(log_->hasError(AnalyticsService::kKeySetting));
    // Although the key was missing, the responder still records the dropped event's call followed
    // by startSession.
    EXPECT_EQ(AnalyticsService::sharedService().responder().calls(),
              (std::vector<std::string>{"logEvent BANNER Clicked", "startSession"}));
}

TEST_F(AnalyticsTest, QueueFileThatIsNotAListStartsAnEmptyQueue)
{
    const std::string path = documents_.file(AnalyticsService::kStateFile);
    FILE* file = std::fopen(path.c_str(), "w");
    // Writes a property list dictionary where the queue expects a list.
    std::fputs("<plist><dict/></plist>", file);
    std::fclose(file);
    AnalyticsService::purgeSharedService();
    EXPECT_TRUE(AnalyticsService::sharedService().queuedEvents().empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
}

} // namespace
