/*
 * Runs checkLevel on small text boards and checkPack on assembled packs. Table cases build a level
 * with levelOf and set its desired moves with withMoves. Each expects its first reported problem
 * to contain a fragment of text. The separate tests pin down several problems in a fixed order, or
 * an exact list of messages.
 */
#include <gtest/gtest.h>

#include "tests/tools/LevelTestBoards.h"
#include "tools/levels/LevelCheck.h"

namespace levels {
namespace {

// Takes the level by value and returns the changed copy, so it can wrap levelOf's result in one
// expression.
Level withMoves(Level level, int moves)
{
    level.desiredMoves = moves;
    return level;
}

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;
    int desiredMoves;
    const char* problem; // a part of the first problem reported; empty when the level passes
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

// Matching is by substring of problems[0] only, so each row names just the problem reported first.
const CheckCase kCheckCases[] = {
    {"Passes", {"@.*.X"}, 1, ""},
    {"NoExit", {"@..#"}, 1, "no exit"},
    {"NotSolvable", {"@..#", "...X"}, 1, "no play wins"},
    {"WrongDesiredMoves", {"@..X"}, 2, "fewest moves to win are 1"},
    {"StarOnNoWinningPlay", {"@..X!*"}, 1, "(5,0) is on no winning play"},
    {"TooManyStars", {"@****X"}, 1, "4 stars"},
    {"LonelyTeleport", {"@..X.0"}, 1, "has 1 teleports"},
    {"TwoTeleportPairs", {"@..X.0011"}, 1, "more than one teleport pair"},
    {"TwoColours", {"@..X.kgKG"}, 1, "more than one colour"},
    {"TwoPlayers", {"@..X@"}, 1, "2 players"},
    {"TwoBlocksInACell", {}, 1, "already holds"},
};

class LevelChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(LevelChecks, ReportsTheProblem)
{
    const CheckCase& c = GetParam();
    // An empty rows list stands for the two-blocks case. The board "@..X" then gets an extra wall
    // at (3, 0), the cell the exit already holds.
    Level level = withMoves(levelOf(c.rows.empty() ? std::vector<std::string>{"@..X"} : c.rows),
                            c.desiredMoves);
    if (c.rows.empty())
        level.blocks.push_back({kWall, 3, 0, 0});
    const LevelReport report = checkLevel(level);
    if (*c.problem == '\0') {
        // gtest builds the streamed message only when the expectation fails, so front() is reached
        // only when problems is not empty.
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        return;
    }
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
}

// Test names come from the case names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChecks, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(LevelChecks, RefusesBlocksOffTheBoardUnderTheBarAndOfUnknownKinds)
{
    Level level = withMoves(levelOf({"@..X"}), 1);
    level.blocks.push_back({kWall, 24, 3, 0});
    level.blocks.push_back({kWall, 5, 15, 0});
    level.blocks.push_back({13, 6, 6, 0});
    level.blocks.push_back({kCorner, 7, 7, 4});
    // The expected order differs from the order the blocks were added: the block on row 15 is
    // reported last.
    const std::vector<std::string> problems = checkLevel(level).problems;
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("off the board"), std::string::npos);
    EXPECT_NE(problems[1].find("unknown block type"), std::string::npos);
    EXPECT_NE(problems[2].find("state out of range"), std::string::npos);
    EXPECT_NE(problems[3].find("row 15"), std::string::npos);
}

TEST(PackChecks, NeedsItsInfoAndTheTenLevels)
{
    Pack pack;
    for (int n = 1; n <= 9; ++n)
        pack.levels["level0" + std::to_string(n)] = withMoves(levelOf({"@..X"}), 1);
    pack.levels["level11"] = withMoves(levelOf({"@..X"}), 1);
    pack.levels["level01"].desiredMoves = 3;
    const std::vector<std::string> problems = checkPack(pack).problems;
    // This is an exact list, so wording and order both count. The info problems come first, then
    // the missing level, then level01's move count, then the stray level11.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "info: no filename",
                            "info: no version",
                            "level10: missing",
                            "level01: desired moves 3, but the fewest moves to win are 1",
                            "level11: not a level of a pack of 10",
                        }));
}

TEST(PackChecks, PassesACompletePack)
{
    Pack pack{"pack0.plist", "1", {}};
    for (int n = 1; n <= 10; ++n) {
        char key[16];
        // %.2d pads to two digits, so n 1 gives "level01" and n 10 gives "level10".
        std::snprintf(key, sizeof key, "level%.2d", n);
        pack.levels[key] = withMoves(levelOf({"@..X"}), 1);
    }
    const PackReport report = checkPack(pack);
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(report.levels.at("level10").solution.fewestMoves, 1);
}

} // namespace
} // namespace levels
