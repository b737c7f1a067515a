/*
 * Checks the UTF-8 helpers against one table: decodeUtf8 must give the listed code points with
 * U+FFFD for each malformed part, and isValidUtf8 must be true exactly when no U+FFFD is expected.
 * repairUtf8 must equal the re-encoded decoding and itself be valid.
 */
#include <gtest/gtest.h>

#include "platform/Utf8.h"

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachMaximalMalformedPart)
{
    const struct {
        const char* name;
        std::string text;
        std::u32string codes;
    } cases[] = {
        {"ascii and multi-byte", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", U"a\u00e9\u20ac\U0001F600"},
        {"stray continuation", "\x80x", U"\ufffdx"},
        {"cut off at the end", "x\xe2\x82", U"x\ufffd"},
        {"four bytes cut after three", "\xf0\x9f\x98", U"\ufffd"},
        {"cut off before another character", "\xf0\x9f\x98" "A\xe2\x82" "B", U"\ufffdA\ufffdB"},
        {"a lead after a cut-off start", "\xe2\xe2\x82\xac", U"\ufffd\u20ac"},
        {"overlong", "\xc0\xaf", U"\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
        {"past the last code point", "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},
        {"invalid lead", "\xff", U"\ufffd"},
        {"empty", "", U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::decodeUtf8(c.text), c.codes);
        // Validity is taken from the expected output, which holds only while no valid case lists
        // U+FFFD itself.
        bool valid = c.codes.find(U'\ufffd') == std::u32string::npos;
        EXPECT_EQ(platform::isValidUtf8(c.text), valid);
        EXPECT_EQ(platform::repairUtf8(c.text), platform::encodeUtf8(c.codes));
        EXPECT_TRUE(platform::isValidUtf8(platform::repairUtf8(c.text)));
    }
}

} // namespace
