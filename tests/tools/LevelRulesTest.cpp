/*
 * Drives applyMove over small text boards. Each table case builds a LevelBoard, starts from
 * startState and applies its swipes in order, each result's state feeding the next move. It then
 * checks how the last move ended, where the player stands and how many items remain. Two more
 * tests look at the keys held and the spent fireball after one swipe.
 */
#include <gtest/gtest.h>

#include "tests/tools/LevelTestBoards.h"
#include "tools/levels/LevelRules.h"

namespace levels {
namespace {

struct RuleCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> swipes;
    MoveEnd end;          // of the last swipe
    // The default -1 leaves the position unchecked, as in the Lost and Loop cases.
    int x = -1, y = -1;   // where the player is after it
    int itemsLeft = -1;   // stars, keys and fireballs still on the board; -1: not checked
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

// Columns count from the left and rows upward from the last string. In CornerTurnsDown the player
// starts at (0,2), slides to the corner at (3,2), turns down and rests at (3,1), above the wall at
// (3,0).
const RuleCase kRuleCases[] = {
    {"StopsBeforeAWall", {"@..#"}, {kRight}, MoveEnd::Rest, 2, 0},
    {"RefusesASwipeIntoANeighbouringWall", {"@#"}, {kRight}, MoveEnd::Refused, 0, 0},
    {"WinsAtTheExit", {"@..X.."}, {kRight}, MoveEnd::Won, 3, 0},
    {"FallsOffTheBoard", {"..@."}, {kLeft}, MoveEnd::Lost},
    {"FallsOffFromTheEdgeCell", {"@"}, {kDown}, MoveEnd::Lost},
    {"DiesOnASpike", {"@.!.#"}, {kRight}, MoveEnd::Lost},
    {"CollectsAStarOnTheWay", {"@*.X"}, {kRight}, MoveEnd::Won, 3, 0, 0},
    {"VerticalTunnelBumpsAHorizontalMove", {"@.|.#"}, {kRight}, MoveEnd::Rest, 1, 0},
    {"HorizontalTunnelLetsItThrough", {"@.-.#"}, {kRight}, MoveEnd::Rest, 3, 0},
    {"VerticalTunnelLetsAVerticalMoveThrough", {"#", "|", ".", "@"}, {kUp}, MoveEnd::Rest, 0, 2},
    {"PlayerLeavesATunnelSideways", {"#", "|", "@"}, {kUp, kRight}, MoveEnd::Lost},
    {"CornerTurnsDown", {"@..7", "....", "...#"}, {kRight}, MoveEnd::Rest, 3, 1},
    {"CornerTurnsLeftWhenEnteredFromTop", {"@", ".", "J..#"}, {kDown}, MoveEnd::Lost},
    {"CornerBumpsFromItsClosedSide", {"@.L"}, {kRight}, MoveEnd::Rest, 1, 0},
    {"CornerWithABlockedWayOutStopsAtItsCentre", {"@.7", "..#"}, {kRight}, MoveEnd::Rest, 2, 1},
    {"CornerRingLoopsForEver", {"r@.7", "....", "L..J"}, {kRight}, MoveEnd::Loop},
    {"OneWayLetsItsWayThrough", {"@.>.#"}, {kRight}, MoveEnd::Rest, 3, 0},
    {"OneWayBumpsTheOtherWay", {"#.>.@"}, {kLeft}, MoveEnd::Rest, 3, 0},
    {"DoorWithoutKeyRefusesTheSwipe", {"@K"}, {kRight}, MoveEnd::Refused, 0, 0},
    {"DoorWithTheWrongKeyBumps", {"@gK.#"}, {kRight}, MoveEnd::Rest, 1, 0},
    {"DoorWithTheRightKeyOpens", {"@kK.#"}, {kRight}, MoveEnd::Rest, 3, 0, 0},
    {"OpenDoorStaysOpen", {"#@kK.#"}, {kRight, kLeft}, MoveEnd::Rest, 1, 0},
    {"SecondKeyBreaksAndOneKeyOpensOneDoor", {"@kk.K.K.#"}, {kRight}, MoveEnd::Rest, 5, 0, 0},
    {"FireballBurnsOneWall", {"@f.#.#"}, {kRight}, MoveEnd::Rest, 4, 0, 0},
    {"SecondWallRightBehindStopsInTheBurntOne", {"@f.##"}, {kRight}, MoveEnd::Rest, 3, 0},
    {"BurntWallLetsThrough", {"#@f.#.#"}, {kRight, kLeft}, MoveEnd::Rest, 1, 0},
    {"TeleportCarriesOnFromThePartner", {"@.0...0..#"}, {kRight}, MoveEnd::Rest, 8, 0},
    {"TeleportWithABlockedWayOutRestsOnThePartner", {"@.0#..0#"}, {kRight}, MoveEnd::Rest, 6, 0},
    {"TeleportCycleLoopsForEver", {"0@.0"}, {kRight}, MoveEnd::Loop},
    {"TeleportAfterACornerKeepsTheNewDirection", {".0..", "....", "@..7", "....", ".#.0"},
     {kRight}, MoveEnd::Rest, 1, 1},
    {"SwipeIntoATeleportWithoutPartnerIsRefused", {"@0"}, {kRight}, MoveEnd::Refused, 0, 0},
    {"TeleportWithoutPartnerIsSlidThrough", {"@.0.#"}, {kRight}, MoveEnd::Rest, 3, 0},
    // The refused arrival stays pending: the next move only asks its second cell, and a lone
    // teleport there stops it.
    {"LoneTeleportStopsTheMoveAfterARefusedArrival", {"......#", ".......", "......1", ".......", "@.0...0#"},
     {kRight, kUp}, MoveEnd::Rest, 6, 1},
    {"RefusedSwipeKeepsTheArrivalPending", {"......#", ".......", "......1", ".......", "@.0...0#"},
     {kRight, kRight, kUp}, MoveEnd::Rest, 6, 1},
    {"PendingArrivalEndsWithTheNextMove", {".....#.", ".......", ".....1.", ".......", "@.0.#.0#"},
     {kRight, kLeft, kUp}, MoveEnd::Rest, 5, 3},
};

class BlockRules : public testing::TestWithParam<RuleCase> {};

TEST_P(BlockRules, EndsWhereTheRulesSay)
{
    const RuleCase& c = GetParam();
    std::vector<std::string> problems;
    // value() throws if make refuses the board, so a malformed case fails here.
    const LevelBoard board = LevelBoard::make(levelOf(c.rows), problems).value();
    LevelState state = startState(board);
    // Every case has at least one swipe, so the loop always sets result before it is checked.
    MoveResult result;
    for (int swipe : c.swipes) {
        result = applyMove(board, state, swipe);
        state = result.state;
    }
    EXPECT_EQ(result.end, c.end);
    if (c.x >= 0) {
        EXPECT_EQ(LevelBoard::columnOf(result.state.player), c.x);
        EXPECT_EQ(LevelBoard::rowOf(result.state.player), c.y);
    }
    if (c.itemsLeft >= 0) {
        // items is a bitmask, and this GCC and Clang builtin counts its set bits.
        EXPECT_EQ(__builtin_popcount(result.state.items), c.itemsLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockRules, testing::ValuesIn(kRuleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(BlockRules, SecondKeyLeavesOneKeyHeld)
{
    std::vector<std::string> problems;
    const LevelBoard board = LevelBoard::make(levelOf({"@kk.#"}), problems).value();
    const MoveResult result = applyMove(board, startState(board), kRight);
    // Both keys leave the board but only one is held, which matches the table case where two keys
    // open only one of two doors.
    EXPECT_EQ(result.state.keysHeld, 1u);
    EXPECT_EQ(result.state.items, 0u);
}

TEST(BlockRules, FireballIsSpentOnTheWallItBurns)
{
    std::vector<std::string> problems;
    const LevelBoard board = LevelBoard::make(levelOf({"@f.#...#"}), problems).value();
    const MoveResult result = applyMove(board, startState(board), kRight);
    // The wall at (3,0) burns and the fireball is spent, so the slide stops before the wall at
    // (7,0), which stays unburnt.
    EXPECT_FALSE(result.state.fireball);
    EXPECT_TRUE(result.state.isBurnt(LevelBoard::cellOf(3, 0)));
    EXPECT_FALSE(result.state.isBurnt(LevelBoard::cellOf(7, 0)));
}

} // namespace
} // namespace levels
