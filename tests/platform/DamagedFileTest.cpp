/*
 * Tests how player files that fail to read are kept aside and reported. A reader that refuses a
 * file renames it to path.corrupt, or to the next free .corrupt.N, and logs one line. It then
 * posts a DamagedFile record to the observer set by setDamagedFileObserver, and the observer hears
 * it only on a later turn of the main run loop, even when the file was read on a worker thread.
 * Reports installs an observer for one test's lifetime, then clears it and purges the loop. The
 * cases cover the settings, the device identifier, the key file, size limits, absent files, taken
 * names, property-list reasons and folders that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <thread>
#include <vector>

#include "platform/DamagedFile.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/RunLoop.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::DamagedFile;
using platform::DamagedFileKind;

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as bytes; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Collects what the observer hears while it lives.
struct Reports {
    std::vector<DamagedFile> heard;
    Reports()
    {
        // The observer keeps a copy of each record it hears.
        platform::setDamagedFileObserver([this](const DamagedFile& file) { heard.push_back(file); });
    }
    ~Reports()
    {
        // The observer is cleared before the purge, so reports still queued are dropped and reach
        // no later test.
        platform::setDamagedFileObserver(nullptr);
        platform::RunLoop::purgeMainRunLoop();
    }
};

TEST(DamagedFile, TheSettingsFoldersFilesAreKeptAsideAndToldOnTheMainLoop)
{
    struct Case {
        const char* name;
        DamagedFileKind kind;
        std::string damage;
        std::function<void(const std::string& folder)> load;
    };
    // Each case gives the file name its owner reads, the kind reported, bytes that owner refuses
    // and a load step. The key file's load points the config folder at the temporary folder only
    // around the call.
    const Case cases[] = {
        {platform::UserDefaults::kFileName, DamagedFileKind::Settings, "<plist><dict><key>a",
         [](const std::string& folder) { platform::UserDefaults{folder + "/" + platform::UserDefaults::kFileName}; }},
        {platform::Device::kIdentifierFile, DamagedFileKind::Other, "not an identifier\n",
         [](const std::string& folder) { platform::Device(folder).uniqueIdentifier(); }},
        {platform::SecretStore::kKeyFile, DamagedFileKind::Other, std::string(31, '\0'),
         [](const std::string& folder) {
             platform::setConfigFolder(folder);
             platform::SecretStore::seal("hunter2");
             platform::setConfigFolder("");
         }},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        Reports reports;
        const std::string path = folder.file(c.name);
        std::ofstream(path, std::ios::binary) << c.damage;
        c.load(folder.path());
        // The refused bytes are found unchanged under .corrupt.
        EXPECT_EQ(contentsOf(path + ".corrupt"), c.damage);
        // Nothing is heard before the loop turns.
        EXPECT_TRUE(reports.heard.empty()) << "told on the loop's next turn";
        platform::RunLoop::mainRunLoop().runOnce();
        ASSERT_EQ(reports.heard.size(), 1u);
        EXPECT_EQ(reports.heard[0].path, path);
        EXPECT_EQ(reports.heard[0].keptAs, path + ".corrupt");
        EXPECT_EQ(reports.heard[0].kind, c.kind);

        // What is made in its place is used from then on.
        c.load(folder.path());
        platform::RunLoop::mainRunLoop().runOnce();
        EXPECT_EQ(reports.heard.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt.2"));
    }
}

TEST(DamagedFile, AFileKeptAsideOnAWorkerIsToldOnTheMainLoop)
{
    TempDir folder;
    Reports reports;
    const std::string path = folder.file("news.im");
    std::ofstream(path) << "no picture";
    LogCapture log;
    std::thread worker([&] {
        // readPlayerFile takes the path, the kind, a check over the contents and an optional size
        // limit. A check that returns false makes it refuse the file and keep it aside.
        EXPECT_FALSE(platform::readPlayerFile(path, DamagedFileKind::Other, [](auto) { return false; }));
    });
    worker.join();
    // Even a report from another thread waits for the main loop.
    EXPECT_TRUE(reports.heard.empty());
    platform::RunLoop::mainRunLoop().runOnce();
    ASSERT_EQ(reports.heard.size(), 1u);
    EXPECT_EQ(reports.heard[0].keptAs, path + ".corrupt");
}

// A file past its reader's limit goes aside with both sizes, rounded up, so that a byte past the
// limit shows.
TEST(DamagedFile, AFilePastItsLimitIsKeptAsideWithItsSize)
{
    // Sizes are shown in the largest unit, rounded up to one decimal: 4097 bytes is 4.0009 KB and
    // shows as 4.1 KB, while the exact 4096-byte limit shows as 4 KB. One byte over 1 MB shows as
    // 1.1 MB in the same way.
    const struct {
        size_t size;
        size_t limit;
        const char* reason;
    } cases[] = {
        {4097, 4096, "4.1 KB is more than the limit of 4 KB"},
        {(size_t(1) << 20) + 1, size_t(1) << 20, "1.1 MB is more than the limit of 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir folder;
        Reports reports;
        const std::string path = folder.file("device.id");
        std::ofstream(path) << std::string(c.size, '0');
        LogCapture log;
        // The check accepts anything, so only the size refuses the file.
        EXPECT_FALSE(platform::readPlayerFile(path, DamagedFileKind::Other, [](auto) { return true; }, c.limit));
        platform::RunLoop::mainRunLoop().runOnce();
        ASSERT_EQ(reports.heard.size(), 1u);
        EXPECT_EQ(reports.heard[0].reason, c.reason);
    }
}

TEST(DamagedFile, NothingIsKeptAsideWhereThereIsNoFile)
{
    TempDir folder;
    Reports reports;
    std::ofstream(folder.file("plain")) << "a file where a folder should be";
    // A missing file and a path under a plain file both read as nothing. Nothing is reported, and
    // the plain file is left as it was.
    for (const std::string& path : {folder.file("missing.plist"), folder.file("plain/defaults.plist")})
        EXPECT_FALSE(platform::readPlayerFile(path, DamagedFileKind::Settings, [](auto) { return true; })) << path;
    platform::RunLoop::mainRunLoop().runOnce();
    EXPECT_TRUE(reports.heard.empty());
    EXPECT_EQ(contentsOf(folder.file("plain")), "a file where a folder should be");
}

// A name a file would be kept under is taken by anything there, a link to nothing too: the
// file goes under the next free name and nothing is replaced.
TEST(DamagedFile, ANameTakenByALinkToNothingIsNotReplaced)
{
    TempDir folder;
    const std::string path = folder.file("pack0.save");
    std::ofstream(path) << "damaged";
    // .corrupt is a link to nothing and .corrupt.2 a regular file. Both count as taken, so the
    // file goes to .corrupt.3, and the link is not followed, so "gone" is never made.
    std::filesystem::create_symlink(folder.file("gone"), path + ".corrupt");
    std::ofstream(path + ".corrupt.2") << "kept before";
    LogCapture log;
    EXPECT_EQ(platform::keepDamagedFileAside(path, DamagedFileKind::Progress), path + ".corrupt.3");
    EXPECT_EQ(std::filesystem::read_symlink(path + ".corrupt"), folder.file("gone"));
    EXPECT_EQ(contentsOf(path + ".corrupt.2"), "kept before");
    EXPECT_EQ(contentsOf(path + ".corrupt.3"), "damaged");
    EXPECT_FALSE(std::filesystem::exists(folder.file("gone")));
}

// A property list kept aside goes with why it was refused, and the log line that names the
// file says the same.
TEST(DamagedFile, APropertyListKeptAsideTellsWhyItWasRefused)
{
    const std::string noList = "<plist><dict><key>a";
    std::string notAList;
    // The reason expected is the parser's own text for the same bytes, written into notAList while
    // the call returns null.
    ASSERT_TRUE(KxValue::fromPropertyList(std::span(reinterpret_cast<const uint8_t*>(noList.data()), noList.size()),
                                          notAList)
                    .isNull());
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
        std::string reason;
    };
    // There are three causes: text that does not parse, an array where the check wants a
    // dictionary, and a folder.
    const Case cases[] = {
        {"no property list", [&](const std::string& path) { std::ofstream(path) << noList; }, notAList},
        {"another shape", [](const std::string& path) { std::ofstream(path) << "<plist><array/></plist>"; },
         "not the property list it should hold"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "not a regular file (a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        Reports reports;
        const std::string path = folder.file("defaults.plist");
        c.damage(path);
        LogCapture log;
        EXPECT_TRUE(platform::readPlayerPropertyList(path, DamagedFileKind::Settings,
                                                     [](const KxValue& value) { return value.isDictionary(); })
                        .isNull());
        // Exactly one error line, in the form "<path> is damaged: <reason>; kept as
        // <path>.corrupt".
        EXPECT_EQ(log.errors(), std::vector<std::string>{path + " is damaged: " + c.reason + "; kept as " + path +
                                                         ".corrupt"});
        platform::RunLoop::mainRunLoop().runOnce();
        ASSERT_EQ(reports.heard.size(), 1u);
        EXPECT_EQ(reports.heard[0].reason, c.reason);
    }
}

// In a folder it cannot write, a damaged file stays where it is: the observer hears of it once,
// with no name it is kept under, however often it is read.
TEST(DamagedFile, AFileThatCannotBeMovedIsLeftWhereItIsAndToldOnce)
{
    TempDir folder;
    Reports reports;
    const std::string path = folder.file("defaults.plist");
    std::ofstream(path) << "<plist><dict><key>a";
    // Mode 0500 leaves the owner read and search but no write, so the file cannot be renamed
    // inside the folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0500));
    LogCapture log;
    {
        HeldToPermissions held;
        for (int read = 0; read < 2; ++read)
            EXPECT_TRUE(platform::readPlayerPropertyList(path, DamagedFileKind::Settings,
                                                             [](const KxValue& value) { return value.isDictionary(); })
                            .isNull());
    }
    // Write permission is restored so TempDir can remove the folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(contentsOf(path), "<plist><dict><key>a");
    EXPECT_TRUE(log.hasError("left as it is"));
    platform::RunLoop::mainRunLoop().runOnce();
    ASSERT_EQ(reports.heard.size(), 1u);
    EXPECT_EQ(reports.heard[0].path, path);
    // An empty keptAs means the file was left in place.
    EXPECT_EQ(reports.heard[0].keptAs, "");
    EXPECT_EQ(reports.heard[0].kind, DamagedFileKind::Settings);
}

} // namespace
