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
    return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    std::string path = dir.file("settings.plist");
    ASSERT_TRUE(platform::writeFileAtomically(path, bytesOf("first")));
    ASSERT_TRUE(platform::writeFileAtomically(path, bytesOf("second, longer")));
    EXPECT_EQ(platform::readFile(path), bytesOf("second, longer"));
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
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

TEST(Files, LeftoverTemporaryFilesOfUnfinishedWritesAreRemovedAndNothingElse)
{
    TempDir dir;
    const std::vector<std::string> leftovers = {".pack0.plist.tmp-Ab12Cd", ".defaults.plist.tmp-000000"};
    const std::vector<std::string> kept = {"pack0.plist",       ".pack0.plist.tmp-Ab12C", "pack0.plist.tmp-Ab12Cd",
                                           ".notes.Ab12Cd",     ".tmp-Ab12Cd",            ".pack0.plist.tmp-Ab_2Cd",
                                           ".x.tmp-Ab12Cd.png"};
    for (const auto& names : {leftovers, kept})
        for (const std::string& name : names)
            std::ofstream(dir.file(name)) << "x";
    std::filesystem::create_directory(dir.file(".folder.tmp-Ab12Cd"));

    EXPECT_EQ(platform::removeLeftoverTemporaryFiles(dir.path()), 2);
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.file(".folder.tmp-Ab12Cd")));
    EXPECT_EQ(platform::removeLeftoverTemporaryFiles(dir.file("missing")), 0);
}

TEST(Files, ReadRefusesWhatIsNotAWholeRegularFile)
{
    TempDir dir;
    std::ofstream(dir.file("big")) << std::string(100, 'x');
    EXPECT_EQ(platform::readFile(dir.file("big"), 100)->size(), 100u);

    const struct {
        std::string path;
        size_t cap;
        const char* message;
    } cases[] = {
        {dir.file("missing"), platform::kMaxFileSize, "No such file"},
        {dir.path(), platform::kMaxFileSize, "not a regular file"},
        {dir.file("big"), 99, "limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(platform::readFile(c.path, c.cap));
        EXPECT_TRUE(log.hasError(c.message));
    }
}

} // namespace
