/*
 * Checks base64Decode on both valid and incomplete input. For valid input it checks the returned
 * length and bytes across whole groups, padding, skipped characters and text after padding. For
 * incomplete input it checks a zero return, an emptied output and the exact error and info lines
 * logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/KxBase64.h"
#include "tests/support/LogCapture.h"

namespace {

struct Base64 : testing::Test {
    size_t decode(const std::string& text)
    {
        // Returns the number of decoded bytes and writes them into out, replacing what was there
        // before.
        return base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    }
    std::vector<unsigned char> out;
    LogCapture log;
};

TEST_F(Base64, DecodesGroupsPaddingAndSkipsForeignCharacters)
{
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"TWFu", "Man"},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TW\nFu IG1h\r\nbg==", "Man man"},
        {"TWFu=garbage", "Man"},
        {"", ""},
        {"/+/+", "\xff\xef\xfe"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(decode(c.text), c.bytes.size()) << c.text;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Base64, ReportsIncompleteInput)
{
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"TWFuT=", "base64Decode: encoding incomplete: at least 2 bits missing"},
        {"TWFuTW", "base64 encoding incomplete: at least 12 bits truncated"},
        {"T", "base64 encoding incomplete: at least 18 bits truncated"},
        {"TWF", "base64 encoding incomplete: at least 6 bits truncated"},
    };
    for (auto& c : cases) {
        log.clear();
        // out is filled beforehand so the test can tell that a failed decode empties it.
        out = {1, 2};
        // The message counts the bits missing from the last 24-bit group. "T" holds 6 bits, 18
        // short; "TWF" holds 18, 6 short; the second group of "TWFuTW" holds 12, 12 short.
        EXPECT_EQ(decode(c.text), 0u) << c.text;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(log.infos(), std::vector<std::string>{"Base64Utils: error decoding"}) << c.text;
    }
}

} // namespace
