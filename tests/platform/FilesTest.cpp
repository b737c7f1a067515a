/*
 * Tests writeFileAtomically, readFile and removeLeftoverTemporaryFiles. Each write must leave only
 * the target in its folder, and filesIn counts folder entries to prove no temporary file remains.
 * A failed write is logged once per path until that path is written again. readFile returns an
 * empty result and logs its reason for anything that is not a whole regular file within the size
 * limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/ReadFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

size_t filesIn(const std::string& folder)
{
    // Counts every entry, hidden ones included.
    return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    std::string path = dir.file("settings.plist");
    ASSERT_TRUE(platform::writeFileAtomically(path, bytesOf("first")));
    ASSERT_TRUE(platform::writeFileAtomically(path, bytesOf("second, longer")));
    EXPECT_EQ(platform::readFile(path), bytesOf("second, longer"));
    // Writing no bytes leaves a zero-length file, not a missing one.
    ASSERT_TRUE(platform::writeFileAtomically(path, {}));
    EXPECT_EQ(platform::readFile(path), std::vector<uint8_t>{});
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(Files, AtomicWriteIntoAMissingFolderFails)
{
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("missing/x"), bytesOf("x")));
    EXPECT_TRUE(log.hasError("missing/x"));
    // A failed write leaves nothing behind.
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

// A folder that cannot be written would log the same failure at every save: a file is logged
// once until a write of it succeeds, and each file on its own.
TEST(Files, AFileThatCannotBeWrittenIsLoggedOnceUntilItIsWrittenAgain)
{
    TempDir dir;
    const std::string folder = dir.file("folder");
    // A plain file in the folder's place: not even root can write under it.
    const auto unwritable = [&] {
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "not a folder";
    };
    const std::string settings = folder + "/settings.plist";
    const std::string progress = folder + "/progress.plist";
    LogCapture log;
    unwritable();
    // Three rounds of failures log one error for each path.
    for (int save = 0; save < 3; ++save) {
        EXPECT_FALSE(platform::writeFileAtomically(settings, bytesOf("x")));
        EXPECT_FALSE(platform::writeFileAtomically(progress, bytesOf("x")));
    }
    EXPECT_EQ(log.errorsWith(settings), 1u);
    EXPECT_EQ(log.errorsWith(progress), 1u);

    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(platform::writeFileAtomically(settings, bytesOf("x")));
    unwritable();
    EXPECT_FALSE(platform::writeFileAtomically(settings, bytesOf("x")));
    EXPECT_FALSE(platform::writeFileAtomically(progress, bytesOf("x")));
    // After its success, settings is logged again on its next failure. progress has never
    // succeeded, so it stays at one.
    EXPECT_EQ(log.errorsWith(settings), 2u);
    EXPECT_EQ(log.errorsWith(progress), 1u);
}

// Only what a killed write of one of the caller's files leaves goes: the files of a like shape
// that users and other programs make stay, and so does a link, whatever it is named.
TEST(Files, OnlyTheUnfinishedWritesOfTheCallersFilesAreRemoved)
{
    TempDir dir;
    TempDir elsewhere;
    // A leftover is a dot, a name isSaved accepts, ".quorbit-tmp-", then exactly six letters or
    // digits and nothing more. Each kept name breaks one of these parts, such as another suffix, a
    // name not saved, five characters, no leading dot, an underscore, an empty name or an
    // extension after.
    const auto isSaved = [](std::string_view name) { return name == "pack0.plist" || name == "defaults.plist"; };
    const std::vector<std::string> leftovers = {".pack0.plist.quorbit-tmp-Ab12Cd", ".defaults.plist.quorbit-tmp-000000"};
    const std::vector<std::string> kept = {
        "pack0.plist",
        ".notes.txt.tmp-backup",
        ".thesis.tmp-final1",
        ".pack0.plist.tmp-Ab12Cd",
        ".defaults.plist.tmp-X1y2Z3",
        ".notes.txt.quorbit-tmp-Ab12Cd",
        ".pack0.plist.quorbit-tmp-Ab12C",
        "pack0.plist.quorbit-tmp-Ab12Cd",
        ".pack0.plist.quorbit-tmp-Ab_2Cd",
        ".quorbit-tmp-Ab12Cd",
        ".pack0.plist.quorbit-tmp-Ab12Cd.png",
    };
    for (const auto& names : {leftovers, kept})
        for (const std::string& name : names)
            std::ofstream(dir.file(name)) << "x";
    std::filesystem::create_directory(dir.file(".pack0.plist.quorbit-tmp-Dir000"));
    std::ofstream(elsewhere.file("thesis.tex")) << "years of work";
    std::filesystem::create_symlink(elsewhere.file("thesis.tex"), dir.file(".pack0.plist.quorbit-tmp-Link00"));

    // Only the two leftovers count. The folder and the link of the same shape stay, and the link's
    // target is untouched.
    EXPECT_EQ(platform::removeLeftoverTemporaryFiles(dir.path(), isSaved), 2);
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".pack0.plist.quorbit-tmp-Dir000")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(".pack0.plist.quorbit-tmp-Link00")));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.file("thesis.tex")));
    // A folder that does not exist gives 0.
    EXPECT_EQ(platform::removeLeftoverTemporaryFiles(dir.file("missing"), isSaved), 0);
}

TEST(Files, ReadRefusesWhatIsNotAWholeRegularFile)
{
    TempDir dir;
    std::ofstream(dir.file("big")) << std::string(100, 'x');
    // The limit is inclusive: 100 bytes read with a cap of 100.
    EXPECT_EQ(platform::readFile(dir.file("big"), 100)->size(), 100u);

    const struct {
        std::string path;
        size_t cap;
        const char* message;
    } cases[] = {
        {dir.file("missing"), platform::kMaxFileSize, "No such file"},
        {dir.path(), platform::kMaxFileSize, "not a regular file"},
        {dir.file("big"), 99, "100 bytes is more than the limit of 99 bytes"},
        {dir.file("big") + std::string("\0.png", 5), platform::kMaxFileSize, "holds a NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(platform::readFile(c.path, c.cap));
        EXPECT_TRUE(log.hasError(c.message));
    }
}

} // namespace
