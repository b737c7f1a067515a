/*
 * Tests SecretStore, which seals strings into bytes under a key file in the config folder and
 * opens them again. The fixture points the config folder at a fresh temporary directory for each
 * test, so each test starts with no key. The checks cover round trips and the refusal of altered
 * or foreign bytes. They also cover how the key file is made and read when links or other entries
 * occupy its path or the path key + ".tmp".
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/Folders.h"
#include "platform/SecretStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::SecretStore;

namespace {

struct SecretStoreTest : testing::Test {
    TempDir config;
    void SetUp() override { platform::setConfigFolder(config.path()); }
    void TearDown() override { platform::setConfigFolder(""); }
};

TEST_F(SecretStoreTest, ASealedSecretComesBackAndIsNotInTheClear)
{
    const std::string secret = "correct horse battery staple";
    const std::vector<uint8_t> sealed = SecretStore::seal(secret);
    ASSERT_FALSE(sealed.empty());
    // std::search finds no copy of the plain text inside the sealed bytes.
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()), sealed.end());
    EXPECT_NE(SecretStore::seal(secret), sealed) << "a fresh nonce each time";
    EXPECT_EQ(SecretStore::open(sealed), secret);
    EXPECT_EQ(SecretStore::open(SecretStore::seal("")), "");

    struct stat info {};
    // Sealing created the key file, and its permission bits must be owner read and write only.
    ASSERT_EQ(stat(config.file(SecretStore::kKeyFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the key is the user's alone";
}

TEST_F(SecretStoreTest, ChangedShortOrForeignBytesAreRefused)
{
    const std::vector<uint8_t> sealed = SecretStore::seal("hunter2");
    LogCapture log;
    // Flipping one bit in the first byte, in byte 13 or in the last byte must each make open fail.
    for (size_t i : {size_t(0), size_t(13), sealed.size() - 1}) {
        std::vector<uint8_t> changed = sealed;
        changed[i] ^= 1;
        EXPECT_FALSE(SecretStore::open(changed)) << "byte " << i;
    }
    // 27 zero bytes are refused as well.
    EXPECT_FALSE(SecretStore::open(std::vector<uint8_t>(27)));
    // With the key removed, the earlier sealed bytes no longer open.
    std::filesystem::remove(config.file(SecretStore::kKeyFile));
    EXPECT_FALSE(SecretStore::open(sealed)) << "sealed under another key";
    // Each of the five refusals logs one error.
    EXPECT_EQ(log.errors().size(), 5u);
}

// Links planted under the name the key was once written under first, and under the key's own
// name: the key is made in a file of its own, the user's alone, and the linked file keeps its
// contents and its mode.
TEST_F(SecretStoreTest, TheKeyIsNeverWrittenThroughALink)
{
    const std::string key = config.file(SecretStore::kKeyFile);
    const std::string victim = config.file("notes");
    std::ofstream(victim) << "the player's own notes";
    std::filesystem::permissions(victim, std::filesystem::perms(0644));
    // A link at key + ".tmp" points at a 0644 user file. In round two a link also stands at the
    // key's own name.
    std::filesystem::create_symlink(victim, key + ".tmp");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LogCapture log;
        const std::vector<uint8_t> sealed = SecretStore::seal("hunter2");
        EXPECT_EQ(SecretStore::open(sealed), "hunter2");
        struct stat info {};
        // lstat does not follow links, so this checks the key path itself is a regular file.
        ASSERT_EQ(lstat(key.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(std::filesystem::is_symlink(key + ".tmp"));
        std::ifstream file(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "the player's own notes");
        EXPECT_EQ(std::filesystem::status(victim).permissions(), std::filesystem::perms(0644));
        // Replacing the key with a link to the victim sets up the second round.
        std::filesystem::remove(key);
        std::filesystem::create_symlink(victim, key);
    }
}

// The key is read only from a regular file of the user's that nobody else may read, never
// through a link: anything else under its name is kept aside as it is (a planted link stays a
// link, its target untouched) and a new key made in its place.
TEST_F(SecretStoreTest, TheKeyIsReadOnlyFromAPrivateFileOfTheUsers)
{
    // 32 bytes of known content. The checks confirm the new key also has 32 bytes but different
    // content.
    const std::string planted(32, 'k');
    const std::string key = config.file(SecretStore::kKeyFile);
    const std::string elsewhere = config.file("elsewhere");
    const auto plant = [&](const std::string& path, int mode) {
        std::ofstream(path) << planted;
        std::filesystem::permissions(path, std::filesystem::perms(mode));
    };
    std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a link to a file anyone may read",
         [&] {
             plant(elsewhere, 0644);
             std::filesystem::create_symlink(elsewhere, key);
         }},
        {"a link to a private file",
         [&] {
             plant(elsewhere, 0600);
             std::filesystem::create_symlink(elsewhere, key);
         }},
        {"a link to nothing", [&] { std::filesystem::create_symlink(elsewhere, key); }},
        {"a file others may read", [&] { plant(key, 0640); }},
        {"a folder", [&] { std::filesystem::create_directory(key); }},
    };
    // Only root can give a file to another user.
    if (geteuid() == 0)
        cases.emplace_back("a file of another user's", [&] {
            plant(key, 0600);
            // Gives the file to another uid and gid, which only root may do.
            ASSERT_EQ(chown(key.c_str(), 65534, 65534), 0);
        });
    LogCapture log;
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        // symlink_status does not follow links, so was records whether a link, a file or a folder
        // stood at the key path.
        const std::filesystem::file_type was = std::filesystem::symlink_status(key).type();
        // Sealing and opening must still succeed, now with a new key.
        EXPECT_EQ(SecretStore::open(SecretStore::seal("hunter2")), "hunter2");

        // Whatever stood at the key path is moved to key + ".corrupt" and keeps its kind.
        EXPECT_EQ(std::filesystem::symlink_status(key + ".corrupt").type(), was);
        struct stat info {};
        ASSERT_EQ(lstat(key.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Masking with 07777 also covers the setuid, setgid and sticky bits, which must all be
        // clear.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(info.st_size, 32);
        std::ifstream made(key);
        EXPECT_NE(std::string(std::istreambuf_iterator<char>(made), {}), planted);
        // Where a case planted a target file, its contents must be untouched.
        if (std::filesystem::exists(elsewhere)) {
            std::ifstream target(elsewhere);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), planted);
        }
        // Each case removes the key, the set-aside entry and the target, so the next case starts
        // with none of them.
        for (const std::string& path : {key, key + ".corrupt", elsewhere})
            std::filesystem::remove_all(path);
    }
}

} // namespace
