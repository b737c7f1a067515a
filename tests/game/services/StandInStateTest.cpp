/*
 * Checks how the online services handle their state files in the documents folder. A file that
 * cannot be read, whether its bytes are not a property list or it is a list of the wrong shape, is
 * moved aside under a .corrupt name. The player is told once, by a PlayerFileAlert that appears
 * after the main run loop turns. A file that cannot be written is logged as an error once per
 * path, however often the service saves. The alert observer and the log capture last only for each
 * test's scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>

#include "game/app/PlayerFileAlert.h"
#include "game/services/AnalyticsService.h"
#include "game/services/FacebookService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "platform/AlertView.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "tests/game/support/DamagedFileAlerts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Reads a whole file as bytes. A missing file gives an empty string, so a kept copy that was never
// written fails the comparison with a non-empty damage.
std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// One service's state file: its name, content of the wrong shape, and a loader that builds the
// service on a path, which is when the file gets read.
struct StateFile {
    const char* name;
    // A property list, but not of the shape the stand-in writes.
    const char* otherShape;
    std::function<void(const std::string& path)> load;
};

TEST(StandInState, ADamagedStateFileIsKeptAsideAndThePlayerToldOnce)
{
    const StateFile files[] = {
        {GameCenterService::kStateFile, "<plist><dict><key>achievements</key><array/></dict></plist>",
         [](const std::string& path) { GameCenterService{path}; }},
        {SocialGamingService::kStateFile, "<plist><array/></plist>",
         [](const std::string& path) { SocialGamingService{path}; }},
        {FacebookService::kStateFile, "<plist><string>uid</string></plist>",
         [](const std::string& path) { FacebookService{path}; }},
        {AnalyticsService::kStateFile, "<plist><dict/></plist>",
         [](const std::string& path) { AnalyticsService{path}; }},
    };
    TempDir documents;
    DamagedFileAlerts alerts;
    LogCapture log;
    for (const StateFile& file : files) {
        const std::string path = documents.file(file.name);
        // Two kinds of damage per file: first raw bytes, then a well-formed list of the wrong
        // shape.
        const std::string damages[] = {std::string("\x01\xff not a property list", 22), file.otherShape};
        for (const std::string& damage : damages) {
            // Bytes that are no list say what is wrong with them; a list of another shape says so.
            std::string reason;
            // The expected reason is whatever the property-list reader reports for the bytes. A
            // list that parses but has the wrong shape gets a fixed reason instead.
            if (!KxValue::fromPropertyList(std::span(reinterpret_cast<const uint8_t*>(damage.data()), damage.size()),
                                           reason)
                     .isNull())
                reason = "not the property list it should hold";
            SCOPED_TRACE(std::string(file.name) + ": " + damage);
            // The first damage is kept as NAME.corrupt. The second finds that name taken and is
            // kept as NAME.corrupt.2 instead of overwriting it.
            const std::string keptName = std::string(file.name) + (damage == damages[0] ? ".corrupt" : ".corrupt.2");
            std::ofstream(path, std::ios::binary) << damage;
            // Building the service reads the file. Afterwards the file must be gone and its bytes
            // kept unchanged under the kept name.
            file.load(path);
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_EQ(contentsOf(documents.file(keptName)), damage);

            // The alert is posted to the main run loop, so it only becomes visible after one turn,
            // and exactly one shows per damaged file.
            platform::RunLoop::mainRunLoop().runOnce();
            const auto shown = platform::AlertView::visibleAlerts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->title(), PlayerFileAlert::kFileTitle);
            EXPECT_EQ(shown[0]->message(), "The game's file " + std::string(file.name) + " in " +
                                               PlayerFileAlert::shownFolderBesideReason(documents.path(), reason) +
                                               " could not be read: " + reason + ". It is kept there as " +
                                               keptName +
                                               ", and the game goes on without it.");
            // Dismissing it means the next damage's check again expects exactly one visible alert.
            shown[0]->clickButton(0);
        }
        // A stand-in that starts over from nothing keeps nothing aside.
        file.load(path);
        // With no file left, the service starts empty and no alert follows.
        platform::RunLoop::mainRunLoop().runOnce();
        EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    }
    // Posted work and overlays are shared between tests, so they are cleared here.
    platform::RunLoop::purgeMainRunLoop();
    platform::Overlay::purgeShared();
}

// In a documents folder that cannot be written, each stand-in's file is logged once however
// often it is saved.
TEST(StandInState, AFileThatCannotBeWrittenIsLoggedOnce)
{
    // Each entry builds its service on the path and saves three times through the service's own
    // calls. One authenticates first and one starts a session first.
    const std::pair<const char*, std::function<void(const std::string& path)>> savers[] = {
        {GameCenterService::kStateFile,
         [](const std::string& path) {
             GameCenterService service{path};
             service.authenticate([](const auto&) {});
             for (int save = 0; save < 3; ++save)
                 service.resetAchievements([](const auto&) {});
         }},
        {SocialGamingService::kStateFile,
         [](const std::string& path) {
             SocialGamingService service{path};
             for (int save = 0; save < 3; ++save)
                 service.setHighScore("board", save + 1, nullptr, nullptr);
         }},
        {AnalyticsService::kStateFile,
         [](const std::string& path) {
             AnalyticsService service{path};
             service.startSession("key");
             for (int save = 0; save < 3; ++save)
                 service.logEvent("played");
         }},
    };
    TempDir documents;
    // A plain file in the folder's place: not even root can write under it.
    const std::string folder = documents.file("plain");
    std::ofstream(folder) << "not a folder";
    LogCapture log;
    for (const auto& [name, saveThrice] : savers) {
        // No file can be created under the plain file, so every save's write fails.
        const std::string path = folder + "/" + name;
        saveThrice(path);
        // Three saves must give exactly one error line naming the path.
        EXPECT_EQ(log.errorsWith(path), 1u) << name;
    }
    platform::RunLoop::purgeMainRunLoop();
}

} // namespace
