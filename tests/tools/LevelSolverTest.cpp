#include <gtest/gtest.h>

#include "tests/tools/LevelTestBoards.h"
#include "tools/levels/LevelSolver.h"

namespace levels {
namespace {

Solution solve(const std::vector<std::string>& rows)
{
    std::vector<std::string> problems;
    return solveLevel(LevelBoard::make(levelOf(rows), problems).value());
}

TEST(LevelSolver, FindsTheFewestMovesAndAShortestPlay)
{
    // Up to the wall, right to the next wall, down onto the exit; the refused swipe right at
    // the start is no move.
    const Solution s = solve({
        "#....",
        ".....#",
        "@#..X",
    });
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.fewestMoves, 3);
    EXPECT_EQ(s.swipes, (std::vector<int>{kUp, kRight, kDown}));
}

TEST(LevelSolver, TheMoveAfterATeleportIsNotCountedAgain)
{
    const Solution s = solve({"@.0...0..X"});
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.fewestMoves, 1);
}

TEST(LevelSolver, LoopsAndLossesAreDeadEnds)
{
    // Right loops in the teleports, left falls off: nothing wins.
    const Solution s = solve({"0@.0", "....", "X..."});
    EXPECT_FALSE(s.solvable);
    EXPECT_FALSE(s.gaveUp);
}

TEST(LevelSolver, TellsWhichStarsAWinningPlayCanCollect)
{
    // The star above is on a detour; the one behind the spike only on a losing play.
    const Solution s = solve({
        "#...",
        ".*..#",
        "....",
        "@..X!*",
    });
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.fewestMoves, 1);
    EXPECT_EQ(s.collectableStars, 1u);
    EXPECT_EQ(s.fewestMovesWithStar, (std::vector<int>{3, 0}));
    EXPECT_EQ(s.fewestMovesAllStars, 0);
}

TEST(LevelSolver, FindsTheFewestMovesThatTakeEveryStar)
{
    const Solution s = solve({
        "#...",
        ".*..#",
        "....",
        "@..X",
    });
    EXPECT_EQ(s.fewestMoves, 1);
    EXPECT_EQ(s.collectableStars, 1u);
    EXPECT_EQ(s.fewestMovesAllStars, 3);
    EXPECT_EQ(s.allStarsSwipes, (std::vector<int>{kUp, kRight, kDown}));
}

TEST(LevelSolver, CanKeepMovesToTheOpenSidesOfPassages)
{
    // The only win leaves the vertical tunnel sideways.
    std::vector<std::string> problems;
    const LevelBoard board = LevelBoard::make(levelOf({"#...", "|..X", "@..."}), problems).value();
    EXPECT_EQ(solveLevel(board).fewestMoves, 2);
    EXPECT_FALSE(solveLevel(board, 1000, true).solvable);
}

TEST(LevelSolver, GivesUpPastTheStateLimit)
{
    const Solution s = solveLevel(
        [] {
            std::vector<std::string> problems;
            return LevelBoard::make(levelOf({"#....#", ".....", "@...#"}), problems).value();
        }(),
        2);
    EXPECT_TRUE(s.gaveUp);
    EXPECT_FALSE(s.solvable);
}

} // namespace
} // namespace levels
