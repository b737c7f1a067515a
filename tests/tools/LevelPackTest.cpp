/*
 * Tests the pack reader and writer. A pack written with packToValue and read back with readPack
 * keeps its filename, version and levels. Numbers given as strings or reals are still read, and
 * missing fields default. Input that is not a pack, or a file that cannot be read, gives nullopt.
 */
#include <gtest/gtest.h>

#include "tests/tools/LevelTestBoards.h"
#include "tools/levels/LevelPack.h"

namespace levels {
namespace {

std::optional<Pack> read(std::string_view xml)
{
    // Views the string's bytes as uint8_t without copying them.
    return readPack({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
}

TEST(LevelPack, WrittenPackReadsBackTheSame)
{
    Pack pack{"pack4.plist", "1.10", {}};
    Level level = levelOf({"r..7", "@0.0X", "KkGgBb*f"});
    level.desiredMoves = 7;
    pack.levels["level01"] = level;
    pack.levels["level02"] = levelOf({"@X"});
    const std::vector<uint8_t> bytes = packToValue(pack).toPropertyList();
    const std::optional<Pack> back = readPack(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->filename, "pack4.plist");
    EXPECT_EQ(back->version, "1.10");
    // The level maps must be equal, so every block and desired move count must survive the round
    // trip.
    EXPECT_EQ(back->levels, pack.levels);
}

TEST(LevelPack, ReadsNumbersAsTheGameDoesAndMissingOnesAsZero)
{
    // Desired moves arrives as a string and block type as a real, yet they read as 4 and kCorner.
    // The missing posY and state read as 0, and the missing info leaves the filename empty.
    const std::optional<Pack> pack = read(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>levels</key><dict><key>level01</key><dict>
<key>desired moves</key><string>4</string>
<key>blocks</key><dict><key>a</key><dict><key>block type</key><real>6.7</real>
<key>posX</key><integer>3</integer></dict></dict></dict></dict></dict></plist>)");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->filename, "");
    const Level& level = pack->levels.at("level01");
    EXPECT_EQ(level.desiredMoves, 4);
    EXPECT_EQ(level.blocks, (std::vector<Block>{{kCorner, 3, 0, 0}}));
}

TEST(LevelPack, RefusesWhatIsNotAPack)
{
    // Each of these must be refused: empty input, non-XML, a non-dictionary root, no levels, a
    // level that is not a dictionary, an empty level dictionary, and a block that is not a
    // dictionary.
    const char* const kBad[] = {
        "",
        "junk",
        R"(<plist version="1.0"><array/></plist>)",
        R"(<plist version="1.0"><dict><key>info</key><dict/></dict></plist>)",
        R"(<plist version="1.0"><dict><key>levels</key><dict><key>level01</key><string>x</string></dict></dict></plist>)",
        R"(<plist version="1.0"><dict><key>levels</key><dict><key>level01</key><dict/></dict></dict></plist>)",
        R"(<plist version="1.0"><dict><key>levels</key><dict><key>level01</key><dict><key>blocks</key><dict><key>b</key><integer>1</integer></dict></dict></dict></dict></plist>)",
    };
    for (const char* bad : kBad)
        EXPECT_FALSE(read(bad)) << bad;
    EXPECT_FALSE(readPackFile("/nonexistent/pack0.plist"));
}

} // namespace
} // namespace levels
