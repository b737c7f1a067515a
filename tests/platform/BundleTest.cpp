/*
 * Tests Bundle's lookup of resources and its check of a resources folder against that folder's
 * resources.list, and the Folders functions that follow the XDG variables. A Bundle is built on a
 * folder path. pathForResource joins name, type and subfolder and returns the full path, or an
 * empty string, logging a refusal for any path that leads out of the folder. missingContents and
 * unusableContent each return one readable line, or an empty string when there is nothing to say.
 * Tests that change environment variables hold a SavedVariable, so the process environment is put
 * back when each test ends.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "platform/Bundle.h"
#include "platform/Folders.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Bundle;

// Puts an environment variable back as it was.
struct SavedVariable {
    // Notes at construction whether the variable exists and its value. A variable that did not
    // exist is unset again rather than left set to an empty value.
    explicit SavedVariable(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name))
            value_ = value, had_ = true;
    }
    // Overwrite flag 1 replaces whatever the test left in place.
    ~SavedVariable() { had_ ? setenv(name_, value_.c_str(), 1) : unsetenv(name_); }
    const char* name_;
    std::string value_;
    bool had_ = false;
};

TEST(Bundle, FindsResourcesByNameTypeAndFolder)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("fonts"));
    std::ofstream(dir.file("gui.png")) << "x";
    std::ofstream(dir.file("fonts/big.fnt")) << "x";
    Bundle bundle(dir.path());

    // The type may be empty when the name carries the extension, and the folder works with or
    // without a trailing slash. A file in a subfolder is not found unless the folder is named, and
    // an empty name gives "".
    EXPECT_EQ(bundle.pathForResource("gui", "png"), dir.file("gui.png"));
    EXPECT_EQ(bundle.pathForResource("gui.png", ""), dir.file("gui.png"));
    EXPECT_EQ(bundle.pathForResource("big", "fnt", "fonts"), dir.file("fonts/big.fnt"));
    EXPECT_EQ(bundle.pathForResource("big.fnt", "", "fonts/"), dir.file("fonts/big.fnt"));
    EXPECT_EQ(bundle.pathForResource("gui", "jpg"), "");
    EXPECT_EQ(bundle.pathForResource("big", "fnt"), "");
    EXPECT_EQ(bundle.pathForResource("", ""), "");
}

TEST(Bundle, RefusesPathsOutOfTheResourcesFolder)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("res"));
    std::ofstream(dir.file("secret.txt")) << "x";
    Bundle bundle(dir.file("res"));
    LogCapture log;
    // There are three ways out: a ".." folder, a "../" name, and an absolute folder that is the
    // parent. Each is refused and logs one error.
    EXPECT_EQ(bundle.pathForResource("secret", "txt", ".."), "");
    EXPECT_EQ(bundle.pathForResource("../secret.txt", ""), "");
    EXPECT_EQ(bundle.pathForResource("secret.txt", "", dir.path()), "");
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST(Bundle, MainBundleFolderComesFromTheEnvironmentOrTheBuildTree)
{
    SavedVariable resources("QUORBIT_RESOURCES");
    unsetenv("QUORBIT_RESOURCES");
    // With the variable unset, the default is "resources" under KX_BINARY_DIR, which the build
    // defines. When the variable is set, its value is used as it stands.
    EXPECT_EQ(Bundle::defaultResourcePath(), std::string(KX_BINARY_DIR) + "/resources");
    setenv("QUORBIT_RESOURCES", "/opt/res", 1);
    EXPECT_EQ(Bundle::defaultResourcePath(), "/opt/res");
}

TEST(Bundle, SaysInOneLineWhatOfItsContentsIsMissingAndWhere)
{
    SavedVariable resources("QUORBIT_RESOURCES");
    unsetenv("QUORBIT_RESOURCES");
    TempDir dir;
    Bundle bundle(dir.path());
    LogCapture log;
    // The list itself is checked first, and the line names the folder.
    EXPECT_EQ(bundle.missingContents(), "no game resources in " + dir.path() + ": its list \"resources.list\" is missing");

    // Four names are listed and chalk.png exists. gui.plist is a folder, which counts as present,
    // not missing. That leaves chalk.fnt, the first missing name in list order, and gui.pvr.kxz,
    // the "1 more".
    std::ofstream(dir.file("resources.list")) << "chalk.fnt\nchalk.png\ngui.plist\ngui.pvr.kxz\n";
    std::ofstream(dir.file("chalk.png")) << "x";
    std::filesystem::create_directory(dir.file("gui.plist"));
    EXPECT_EQ(bundle.missingContents(),
              "the resource \"chalk.fnt\" and 1 more are missing from " + dir.path());
    std::ofstream(dir.file("chalk.fnt")) << "x";
    std::filesystem::remove(dir.file("gui.plist"));
    std::ofstream(dir.file("gui.plist")) << "x";
    // The variable is read at each call. When it names this folder, the line says so in
    // parentheses.
    setenv("QUORBIT_RESOURCES", dir.path().c_str(), 1);
    EXPECT_EQ(bundle.missingContents(),
              "the resource \"gui.pvr.kxz\" is missing from " + dir.path() + " (named by QUORBIT_RESOURCES)");
    std::ofstream(dir.file("gui.pvr.kxz")) << "x";
    EXPECT_EQ(bundle.missingContents(), "");

    // A folder that does not exist gets its own line. missingContents never logs an error itself.
    EXPECT_EQ(Bundle(dir.file("none")).missingContents(),
              "no resources folder at " + dir.file("none"));
    EXPECT_TRUE(log.errors().empty());
}

// A listed name that holds no regular file the game can read is said as a file that cannot be
// used, and why, once nothing is missing; a pipe or a device is looked at, never opened.
TEST(Bundle, SaysInOneLineWhichOfItsContentsIsNoFileItCanRead)
{
    SavedVariable resources("QUORBIT_RESOURCES");
    unsetenv("QUORBIT_RESOURCES");
    TempDir dir;
    Bundle bundle(dir.path());
    std::ofstream(dir.file("resources.list")) << "gui.plist\npack0.plist\n";
    const std::string pack = dir.file("pack0.plist");
    // Each case turns pack0.plist into something unusable and gives the reason expected. The
    // device is reached through a link to /dev/zero, and the last case is a file no one may read,
    // whose reason is the system's text for EACCES.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { std::filesystem::create_directory(pack); }, "not a regular file (a folder)"},
        {[&] { ASSERT_EQ(mkfifo(pack.c_str(), 0600), 0); }, "not a regular file (a pipe)"},
        {[&] { std::filesystem::create_symlink("/dev/zero", pack); }, "not a regular file (a device)"},
        {[&] { std::filesystem::create_symlink(dir.file("gone"), pack); }, "a link to nothing"},
        {[&] {
             std::ofstream(pack) << "x";
             std::filesystem::permissions(pack, std::filesystem::perms::none);
         },
         std::strerror(EACCES)},
    };
    for (const auto& [make, reason] : cases) {
        SCOPED_TRACE(reason);
        make();
        // A missing listed file is reported before any unusable one.
        EXPECT_EQ(bundle.missingContents(), "the resource \"gui.plist\" is missing from " + dir.path());
        std::ofstream(dir.file("gui.plist")) << "x";
        {
            HeldToPermissions held;
            EXPECT_EQ(bundle.missingContents(),
                      "the resource \"pack0.plist\" in " + dir.path() + " cannot be used: " + reason);
        }
        // Both files go, so each case starts with gui.plist missing.
        std::filesystem::remove(pack);
        std::filesystem::remove(dir.file("gui.plist"));
    }
}

// The line names the folder once, however often the reason repeats the file's path.
TEST(Bundle, SaysInOneLineWhichOfItsFilesCannotBeUsedNamingTheFolderOnce)
{
    SavedVariable resources("QUORBIT_RESOURCES");
    unsetenv("QUORBIT_RESOURCES");
    TempDir dir;
    Bundle bundle(dir.path());
    const std::string sound = dir.file("sounds/thud.wav");
    // The resource is named relative to the folder, and every copy of the folder prefix is
    // stripped from the reason. A path outside the folder gives "".
    EXPECT_EQ(bundle.unusableContent(sound, "Cannot decode " + sound + ": not " + sound),
              "the resource \"sounds/thud.wav\" in " + dir.path() +
                  " cannot be used: Cannot decode sounds/thud.wav: not sounds/thud.wav");
    EXPECT_EQ(bundle.unusableContent(dir.file("gui.png"), "no PNG"),
              "the resource \"gui.png\" in " + dir.path() + " cannot be used: no PNG");
    EXPECT_EQ(bundle.unusableContent(dir.file("../other.png"), "no PNG"), "");
}

TEST(Folders, FollowTheXdgVariablesAndTheOverrides)
{
    // With XDG_DATA_HOME unset, documents fall back to HOME/.local/share. A relative
    // XDG_CONFIG_HOME is ignored in favour of HOME/.config. documentsFolder also creates its
    // folder.
    SavedVariable home("HOME"), data("XDG_DATA_HOME"), config("XDG_CONFIG_HOME");
    TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(platform::documentsFolder(), dir.file(".local/share/quorbit"));
    EXPECT_EQ(platform::configFolder(), dir.file(".config/quorbit"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".local/share/quorbit")));

    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    EXPECT_EQ(platform::documentsFolder(), dir.file("data/quorbit"));
    EXPECT_EQ(platform::configFolder(), dir.file("config/quorbit"));

    // Overrides win over the variables, and configFolder creates the override folder. Setting ""
    // drops an override, so the XDG path returns.
    platform::setDocumentsFolder(dir.file("docs"));
    platform::setConfigFolder(dir.file("conf"));
    EXPECT_EQ(platform::documentsFolder(), dir.file("docs"));
    EXPECT_EQ(platform::configFolder(), dir.file("conf"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("conf")));
    platform::setDocumentsFolder("");
    platform::setConfigFolder("");
    EXPECT_EQ(platform::documentsFolder(), dir.file("data/quorbit"));
}

} // namespace
