/*
 * Checks three pack-format helpers: version comparison where runs of digits compare as numbers,
 * the ordering of block keys, and two-digit level and star keys.
 */
#include <gtest/gtest.h>

#include "game/levels/PackFormat.h"

TEST(PackFormatTest, VersionsCompareRunsOfDigitsAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // "1.9" is below "1.10" because 9 < 10. "01" equals "1" because leading zeros don't count. "1"
    // is below "1.0" because the shorter string ends first. The empty string is below anything
    // else.
    const Case cases[] = {
        {"1.9", "1.10", -1}, {"1.10", "1.9", 1}, {"1", "1", 0},   {"2", "1.9", 1},    {"1", "1.0", -1},
        {"10", "9", 1},      {"01", "1", 0},     {"", "1", -1},  {"1a", "1b", -1},   {"1.2.10", "1.2.9", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pack::compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(PackFormatTest, BlockKeysAreVisitedByTheirNumberThenOthersSorted)
{
    KxValue blocks = KxValue::Dictionary{};
    for (const char* key : {"block10", "zeta", "block9", "block000", "alpha", "block1x"})
        blocks.set(key, KxValue::Dictionary{});
    // Keys made of "block" plus digits come first, ordered by number ("block000" is 0). All other
    // keys follow in text order, "block1x" included.
    const std::vector<std::string> expected = {"block000", "block9", "block10", "alpha", "block1x", "zeta"};
    EXPECT_EQ(pack::orderedBlockKeys(blocks), expected);
}

TEST(PackFormatTest, KeysAreTwoDigitNumbered)
{
    EXPECT_EQ(pack::levelKey(1), "level01");
    EXPECT_EQ(pack::levelKey(20), "level20");
    EXPECT_EQ(pack::starKey(2), "star02");
}
