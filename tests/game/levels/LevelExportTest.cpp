/*
 * Tests LevelExport. makeDictForDesign turns a list of block descriptors, a level number and a
 * moves string into a dictionary with one entry, keyed by the level key, whose blocks keep the
 * list's order. saveDesign writes that dictionary as a property list file inside a folder. The
 * tests check the dictionary's layout, how the moves text is parsed, that the file reads back
 * unchanged, and that names which would leave the folder are refused.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelExport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Builds one descriptor holding the four values the export reads: type, x, y and state.
KxRef<BlockDescriptor> descriptor(int type, int x, int y, int state)
{
    KxRef<BlockDescriptor> made = BlockDescriptor::descriptor();
    made->setMyType(type);
    made->setPosX(x);
    made->setPosY(y);
    made->setMyState(state);
    return made;
}

// The three blocks have distinct values so that a reordering or a swapped field would show; only
// the last one has a nonzero state.
const LevelExport::Design threeBlocks = {descriptor(1, 2, 3, 0), descriptor(2, 23, 15, 0), descriptor(6, 5, 0, 3)};

TEST(LevelExport, ADesignBecomesOneLevelOfThePackFormatInItsOrder)
{
    LogCapture log;
    // Level 4 with moves "12" gives the key "level04" and the integer 12, as the checks below
    // trace.
    const KxValue dict = LevelExport::makeDictForDesign(threeBlocks, 4, "12");
    ASSERT_EQ(dict.size(), 1u);
    const KxValue& level = dict["level04"];
    EXPECT_EQ(level["desired moves"], KxValue(12));
    const KxValue& blocks = level["blocks"];
    ASSERT_EQ(blocks.size(), 3u);
    const int expected[][4] = {{1, 2, 3, 0}, {2, 23, 15, 0}, {6, 5, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        const KxValue& entry = blocks["block" + std::to_string(i)];
        EXPECT_EQ(entry["block type"], KxValue(expected[i][0]));
        EXPECT_EQ(entry["posX"], KxValue(expected[i][1]));
        EXPECT_EQ(entry["posY"], KxValue(expected[i][2]));
        EXPECT_EQ(entry["myState"], KxValue(expected[i][3]));
    }
    // The export logs one info line per block, indexed by the block's position in the design.
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"[0] has block of TYPE : 1\tatPos(2,3)",
                                                     "[1] has block of TYPE : 2\tatPos(23,15)",
                                                     "[2] has block of TYPE : 6\tatPos(5,0)"}));
}

TEST(LevelExport, DesiredMovesAreTheIntegerValueOfTheMovesField)
{
    // Each pair is the moves text and the integer it should give. Leading spaces are skipped and
    // trailing text is ignored ("9 moves" gives 9). The sign is kept. Text with no leading digits,
    // the empty string included, gives 0.
    const std::pair<const char*, int> cases[] = {{"5", 5}, {" 17", 17}, {"9 moves", 9}, {"-3", -3}, {"abc", 0}, {"", 0}};
    for (const auto& [text, moves] : cases)
        EXPECT_EQ(LevelExport::makeDictForDesign({}, 1, text)["level01"]["desired moves"], KxValue(moves)) << text;
    // An empty design still gets a "blocks" entry, as an empty dictionary.
    EXPECT_EQ(LevelExport::makeDictForDesign({}, 1, "5")["level01"]["blocks"], KxValue(KxValue::Dictionary{}));
}

TEST(LevelExport, TheFileReadsBackAsTheExport)
{
    TempDir folder;
    const KxValue dict = LevelExport::makeDictForDesign(threeBlocks, 10, "8");
    ASSERT_TRUE(LevelExport::saveDesign(dict, folder.path(), "levelX"));
    // The export and the file read back compare equal, so every value written survives the
    // property list format.
    EXPECT_EQ(KxValue::fromPropertyListFile(folder.file("levelX.plist")), dict);
}

TEST(LevelExport, RefusesNamesThatLeaveTheFolder)
{
    TempDir folder;
    const KxValue dict = LevelExport::makeDictForDesign(threeBlocks, 1, "5");
    // Empty and dot names, parent steps and any name containing a slash are all refused with the
    // same error.
    for (const char* name : {"", ".", "..", "../up", "a/b", "/abs"}) {
        LogCapture log;
        EXPECT_FALSE(LevelExport::saveDesign(dict, folder.path(), name)) << name;
        EXPECT_TRUE(log.hasError("not a plain file name")) << name;
    }
    LogCapture log;
    // A folder path that does not exist also makes saving fail.
    EXPECT_FALSE(LevelExport::saveDesign(dict, folder.file("missing"), "levelX"));
}

} // namespace
