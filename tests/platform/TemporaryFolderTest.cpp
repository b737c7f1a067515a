#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/TemporaryFolder.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Under $TMPDIR; gone with all it holds, also what was made read-only inside, and also when it
// goes while the thread is held to permission bits.
TEST(TemporaryFolder, IsMadeUnderTmpdirAndGoesWholeEvenWithReadOnlyFoldersInside)
{
    TempDir base;
    ScopedEnv tmpdir("TMPDIR", base.path());
    for (bool held : {false, true}) {
        auto folder = std::make_unique<platform::TemporaryFolder>("kxfolder");
        const std::string path = folder->path();
        ASSERT_EQ(std::filesystem::path(path).parent_path(), base.path());
        std::filesystem::create_directories(path + "/documents/locked");
        std::ofstream(path + "/documents/locked/file") << "x";
        ASSERT_EQ(chmod((path + "/documents/locked").c_str(), 0500), 0);
        ASSERT_EQ(chmod((path + "/documents").c_str(), 0500), 0);
        {
            std::unique_ptr<HeldToPermissions> permissions = held ? std::make_unique<HeldToPermissions>() : nullptr;
            folder.reset();
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << (held ? "held to permissions" : "");
    }
}

} // namespace
