#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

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
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()), sealed.end());
    EXPECT_NE(SecretStore::seal(secret), sealed) << "a fresh nonce each time";
    EXPECT_EQ(SecretStore::open(sealed), secret);
    EXPECT_EQ(SecretStore::open(SecretStore::seal("")), "");

    struct stat info {};
    ASSERT_EQ(stat(config.file(SecretStore::kKeyFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the key is the user's alone";
}

TEST_F(SecretStoreTest, ChangedShortOrForeignBytesAreRefused)
{
    const std::vector<uint8_t> sealed = SecretStore::seal("hunter2");
    LogCapture log;
    for (size_t i : {size_t(0), size_t(13), sealed.size() - 1}) {
        std::vector<uint8_t> changed = sealed;
        changed[i] ^= 1;
        EXPECT_FALSE(SecretStore::open(changed)) << "byte " << i;
    }
    EXPECT_FALSE(SecretStore::open(std::vector<uint8_t>(27)));
    std::filesystem::remove(config.file(SecretStore::kKeyFile));
    EXPECT_FALSE(SecretStore::open(sealed)) << "sealed under another key";
    EXPECT_EQ(log.errors().size(), 5u);
}

} // namespace
