/*
 * Checks the text form of levels: a row holding every cell symbol is written back unchanged and
 * yields the expected blocks, malformed grids are refused with messages naming the row or cell,
 * and a pack header plus one level parses while a repeated level name fails.
 */
#include <gtest/gtest.h>

#include "tests/tools/LevelTestBoards.h"

namespace levels {
namespace {

TEST(LevelText, EverySymbolReadsBackAsItWasWritten)
{
    const std::string row = "@#X!|-Lr7Jv<^>KGB*kgbf01";
    const Level level = levelOf({row, "2"});
    const std::string text = levelToText(level);
    // Each written row is 24 cells plus a newline, so row 14 starts at 14 * 25; levelOf padded the
    // two given rows to the bottom of the 16, putting the first one at row 14.
    EXPECT_EQ(text.substr(14 * 25, 25), row + "\n");
    EXPECT_EQ(text.substr(15 * 25, 25), "2.......................\n");
    // The expected blocks follow the symbols' order: blocks[8] comes from the ninth symbol of the
    // first row, blocks[24] from the '2' on the row below it.
    EXPECT_EQ(level.blocks[0], (Block{kPlayer, 0, 1, 0}));
    EXPECT_EQ(level.blocks[8], (Block{kCorner, 8, 1, 2}));
    EXPECT_EQ(level.blocks[24], (Block{kTeleport, 0, 0, 2}));
}

TEST(LevelText, RefusesBadRowsAndCells)
{
    std::string error;
    EXPECT_FALSE(levelFromText({"@"}, error));
    EXPECT_NE(error.find("16 rows"), std::string::npos);
    std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
    rows[3] = "..";
    EXPECT_FALSE(levelFromText(rows, error));
    EXPECT_NE(error.find("row 4 has 2 cells"), std::string::npos);
    rows[3] = std::string(kColumns, '.');
    rows[5][7] = 'Z';
    EXPECT_FALSE(levelFromText(rows, error));
    EXPECT_NE(error.find("unknown cell 'Z' in row 6"), std::string::npos);
}

TEST(LevelText, ReadsAPack)
{
    std::string text = "filename pack3.plist\nversion 2\n\nlevel 01\n";
    for (int i = 0; i < kRows; ++i)
        text += (i == kRows - 1 ? "@..X" + std::string(20, '.') : std::string(kColumns, '.')) + "\n";
    std::string error;
    const std::optional<Pack> pack = packFromText(text, error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->filename, "pack3.plist");
    EXPECT_EQ(pack->version, "2");
    ASSERT_EQ(pack->levels.count("level01"), 1u);
    EXPECT_EQ(pack->levels.at("level01").blocks.size(), 2u);
    // Appending the level section again repeats "level 01", which is reported under the name with
    // its space dropped.
    EXPECT_FALSE(packFromText(text + text.substr(text.find("level")), error));
    EXPECT_EQ(error, "level01 appears twice");
    // A header key other than the ones above is refused.
    EXPECT_FALSE(packFromText("levels 01\n", error));
}

} // namespace
} // namespace levels
