/*
 * Checks a level in two passes: the board model's structural checks and the content checks over
 * the raw blocks. Both always run, so every reason is reported. Only when the board could be built
 * is the solver run, and its fewest moves and reachable stars are compared with the level's
 * desired moves and stars. checkPack expects exactly the keys level01 to level10, runs checkLevel
 * on each expected key present and copies each level problem into the pack's list with the key in
 * front.
 */
#include "tools/levels/LevelCheck.h"

#include <cstdio>
#include <set>

#include "tools/levels/LevelBoard.h"

namespace levels {

namespace {

// Works on the raw block list, so it also counts blocks that the board refused, such as ones off
// the board.
void checkContent(const Level& level, LevelReport& report)
{
    int exits = 0;
    int teleports[3] = {0, 0, 0};
    std::set<int> colours;
    for (const Block& b : level.blocks) {
        // Applies to every block type, the player included.
        if (b.y == kHiddenRow) {
            report.problems.push_back("a block in row " + std::to_string(kHiddenRow) +
                                      ", under the head-up bar, at column " + std::to_string(b.x));
        }
        if (b.type == kExit)
            ++exits;
        if (b.type == kStar)
            ++report.stars;
        // The range test keeps a bad state from indexing past the array; the board has already
        // refused such states as out of range.
        if (b.type == kTeleport && b.state >= 0 && b.state <= 2)
            ++teleports[b.state];
        // The set holds distinct states, so a door in state 0 and a key in state 1 make two
        // colours.
        if (b.type == kDoor || b.type == kKey)
            colours.insert(b.state);
    }
    if (exits == 0)
        report.problems.push_back("no exit");
    if (report.stars > kMaxStars)
        report.problems.push_back(std::to_string(report.stars) + " stars, more than " +
                                  std::to_string(kMaxStars));
    int pairs = 0;
    for (int pair = 0; pair < 3; ++pair) {
        if (teleports[pair] != 0 && teleports[pair] != 2)
            report.problems.push_back("teleport pair " + std::to_string(pair) + " has " +
                                      std::to_string(teleports[pair]) + " teleports, not two");
        // Counts each pair that has any teleport at all, whether or not it is complete.
        pairs += teleports[pair] != 0;
    }
    if (pairs > 1)
        report.problems.push_back("more than one teleport pair");
    if (colours.size() > 1)
        report.problems.push_back("doors and keys of more than one colour");
}

} // namespace

LevelReport checkLevel(const Level& level)
{
    LevelReport report;
    // Runs first, so structural reasons come before content ones in problems.
    std::optional<LevelBoard> board = LevelBoard::make(level, report.problems);
    checkContent(level, report);
    if (!board)
        return report;
    report.solution = solveLevel(*board);
    const Solution& s = report.solution;
    // When the search gives up, solvable and fewestMoves say nothing about the level, so only the
    // limit is reported.
    if (s.gaveUp) {
        report.problems.push_back("the search gave up after " + std::to_string(s.states) + " states");
    } else if (!s.solvable) {
        report.problems.push_back("no play wins");
    } else {
        if (s.fewestMoves != level.desiredMoves)
            report.problems.push_back("desired moves " + std::to_string(level.desiredMoves) +
                                      ", but the fewest moves to win are " +
                                      std::to_string(s.fewestMoves));
        for (size_t i = 0; i < board->items().size(); ++i) {
            const LevelBoard::Item& item = board->items()[i];
            // collectableStars is a mask over the indexes of items(), like starMask; a clear bit i
            // means no winning play picks up item i.
            if (item.type == kStar && !(s.collectableStars >> i & 1))
                report.problems.push_back("the star at (" +
                                          std::to_string(LevelBoard::columnOf(item.cell)) + "," +
                                          std::to_string(LevelBoard::rowOf(item.cell)) +
                                          ") is on no winning play");
        }
    }
    return report;
}

PackReport checkPack(const Pack& pack)
{
    PackReport report;
    std::vector<std::string>& problems = report.problems;
    if (pack.filename.empty())
        problems.push_back("info: no filename");
    if (pack.version.empty())
        problems.push_back("info: no version");
    std::set<std::string> expected;
    for (int n = 1; n <= kLevelsPerPack; ++n) {
        char key[16];
        // %.2d pads to two digits: 1 gives "level01" and 10 gives "level10".
        std::snprintf(key, sizeof key, "level%.2d", n);
        expected.insert(key);
        if (!pack.levels.count(key))
            problems.push_back(std::string(key) + ": missing");
    }
    for (const auto& [key, level] : pack.levels) {
        // Keys outside the expected set are reported but never checked, so report.levels holds
        // only expected keys.
        if (!expected.count(key)) {
            problems.push_back(key + ": not a level of a pack of " + std::to_string(kLevelsPerPack));
            continue;
        }
        const LevelReport& levelReport = report.levels[key] = checkLevel(level);
        for (const std::string& problem : levelReport.problems)
            problems.push_back(key + ": " + problem);
    }
    return report;
}

} // namespace levels
