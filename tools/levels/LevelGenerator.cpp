/*
 * Runs a seeded hill climb over levels. randomLevel places the recipe's blocks in a centred area,
 * mutate makes one small change, and score rates a candidate through checkLevel and extra solver
 * runs. run keeps a change whenever it scores no lower than the current level and remembers the
 * best level seen. After the climb, walls with no wall beside them are dropped when that keeps the
 * score and the fewest moves, and the level's desired moves are set from the solver. The seed
 * fixes the sequence of random choices.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "tools/levels/LevelCheck.h"

namespace levels {

namespace {

// The score of a level with no win. Half of it marks a winnable level with other problems, and run
// treats any score at or below half as unusable.
constexpr int kUnplayable = -100000;

// Types whose blocks must each matter for the win; spikes and walls are the scenery. Keys
// stand for their doors: a door must be opened, not only bumped into.
constexpr int kSpecialTypes[] = {kCorner, kOneWay, kTunnel, kKey, kFireball, kTeleport};

class Generator {
public:
    explicit Generator(const Recipe& recipe) : r_(recipe), rng_(recipe.seed)
    {
        // Centres the area in the rows below kHiddenRow. For example, width 16 gives x0 (24-16)/2
        // = 4, so columns 4 to 19; height 11 gives y0 2, so rows 2 to 12. Sizes larger than the
        // board are clamped.
        x0_ = std::max(0, (kColumns - r_.width) / 2);
        y0_ = std::max(0, (kHiddenRow - r_.height) / 2);
        width_ = std::min(r_.width, kColumns);
        height_ = std::min(r_.height, kHiddenRow);
    }

    std::optional<Proposal> run();

private:
    // Uniform over 0 to n-1, so n must be at least 1.
    int random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool occupied(const Level& level, int x, int y) const;
    bool freeCell(const Level& level, int& x, int& y);
    void add(Level& level, int type, int state);
    // A short run of walls across or up from a free cell: walls read better in lines.
    void addWallRun(Level& level);
    bool alone(const Level& level, const Block& wall) const;
    Level randomLevel();
    void mutate(Level& level);
    int score(const Level& level) const;
    int solvedMoves(const Level& level) const;

    Recipe r_;
    std::mt19937 rng_;
    int x0_ = 0;
    int y0_ = 0;
    int width_ = 0;
    int height_ = 0;
};

bool Generator::occupied(const Level& level, int x, int y) const
{
    return std::any_of(level.blocks.begin(), level.blocks.end(),
                       [&](const Block& b) { return b.x == x && b.y == y; });
}

bool Generator::freeCell(const Level& level, int& x, int& y)
{
    // Stops after 200 random tries so that a crowded area cannot spin forever; callers then skip
    // the block.
    for (int attempt = 0; attempt < 200; ++attempt) {
        x = x0_ + random(width_);
        y = y0_ + random(height_);
        if (!occupied(level, x, y))
            return true;
    }
    return false;
}

void Generator::add(Level& level, int type, int state)
{
    int x = 0;
    int y = 0;
    if (freeCell(level, x, y))
        level.blocks.push_back({type, x, y, state});
}

void Generator::addWallRun(Level& level)
{
    int x = 0;
    int y = 0;
    if (!freeCell(level, x, y))
        return;
    const bool across = random(2) == 0;
    // A length of 1 to 3. The run stops at the area's edge or at the first occupied cell, so it
    // can be shorter than drawn.
    const int length = 1 + random(3);
    for (int i = 0; i < length; ++i) {
        const int cx = across ? x + i : x;
        const int cy = across ? y : y + i;
        if (cx >= x0_ + width_ || cy >= y0_ + height_ || occupied(level, cx, cy))
            return;
        level.blocks.push_back({kWall, cx, cy, 0});
    }
}

bool Generator::alone(const Level& level, const Block& wall) const
{
    // True when no wall touches this one side by side; only such walls are tried for removal in
    // run.
    return std::none_of(level.blocks.begin(), level.blocks.end(), [&](const Block& b) {
        return b.type == kWall && std::abs(b.x - wall.x) + std::abs(b.y - wall.y) == 1;
    });
}

Level Generator::randomLevel()
{
    Level level;
    add(level, kPlayer, 0);
    add(level, kExit, 0);
    // Adds runs until the count reaches the recipe's number of walls; the last run can pass it by
    // up to two.
    while (std::count_if(level.blocks.begin(), level.blocks.end(),
                         [](const Block& b) { return b.type == kWall; }) < r_.walls)
        addWallRun(level);
    for (int i = 0; i < r_.spikes; ++i)
        add(level, kSpike, 0);
    for (int i = 0; i < r_.corners; ++i)
        add(level, kCorner, random(4));
    for (int i = 0; i < r_.oneWays; ++i)
        add(level, kOneWay, random(4));
    for (int i = 0; i < r_.tunnels; ++i)
        add(level, kTunnel, random(2));
    for (int i = 0; i < r_.stars; ++i)
        add(level, kStar, 0);
    // Each door gets its key, both in state 0, so all share one colour.
    for (int i = 0; i < r_.doors; ++i) {
        add(level, kDoor, 0);
        add(level, kKey, 0);
    }
    for (int i = 0; i < r_.fireballs; ++i)
        add(level, kFireball, 0);
    // Both teleports take state 0 and so form pair 0.
    if (r_.teleports) {
        add(level, kTeleport, 0);
        add(level, kTeleport, 0);
    }
    return level;
}

void Generator::mutate(Level& level)
{
    // Op 0 or 1 falls through when the wall count is at its bound, and op 2 when the picked block
    // has no turning state. Every fall-through, and ops 3 and 4, moves a random block to a free
    // cell. With walls 24, adding stops at 36 walls and removing at 12.
    const int op = random(5);
    std::vector<long> walls;
    for (size_t i = 0; i < level.blocks.size(); ++i) {
        if (level.blocks[i].type == kWall)
            walls.push_back(static_cast<long>(i));
    }
    const int wallCount = static_cast<int>(walls.size());
    if (op == 0 && wallCount < r_.walls * 3 / 2) {
        addWallRun(level);
        return;
    }
    if (op == 1 && wallCount > r_.walls / 2) {
        level.blocks.erase(level.blocks.begin() + walls[random(wallCount)]);
        return;
    }
    // Any block can be picked, the player and the exit included.
    Block& b = level.blocks[random(static_cast<int>(level.blocks.size()))];
    if (op == 2 && (b.type == kCorner || b.type == kOneWay || b.type == kTunnel)) {
        b.state = random(b.type == kTunnel ? 2 : 4);
        return;
    }
    int x = 0;
    int y = 0;
    if (freeCell(level, x, y)) {
        b.x = x;
        b.y = y;
    }
}

int Generator::solvedMoves(const Level& level) const
{
    std::vector<std::string> problems;
    const std::optional<LevelBoard> board = LevelBoard::make(level, problems);
    if (!board)
        return 0;
    // Capped at 200000 states; a level not won within that counts as 0, the same as a level with
    // no win.
    const Solution s = solveLevel(*board, 200000);
    return s.solvable ? s.fewestMoves : 0;
}

int Generator::score(const Level& candidate) const
{
    Level level = candidate;
    const LevelReport report = checkLevel(level);
    const Solution& s = report.solution;
    if (!s.solvable)
        return kUnplayable;
    for (const std::string& problem : report.problems) {
        // Only a desired-moves mismatch is tolerated, because run sets desiredMoves only at the
        // end.
        if (problem.find("desired moves") == std::string::npos)
            return kUnplayable / 2;
    }
    const int moves = s.fewestMoves;
    // Some shortest play must do without leaving a passage through a closed side.
    std::vector<std::string> problems;
    // The restricted search, asked for by the third argument, must reach the same fewest moves, or
    // the level is refused.
    if (solveLevel(*LevelBoard::make(level, problems), 200000, true).fewestMoves != moves)
        return kUnplayable / 2;
    // With minMoves 3 and maxMoves 8, 6 moves give 600, 10 moves give 800 - 300 = 500, and 2 moves
    // give 200 - 100 = 100.
    int total = std::min(moves, r_.maxMoves) * 100;
    if (moves > r_.maxMoves)
        total -= (moves - r_.maxMoves) * 150;
    if (moves < r_.minMoves)
        total -= (r_.minMoves - moves) * 100;
    // Each special kind of block must be needed: without it no win, or a different one.
    for (int type : kSpecialTypes) {
        Level without = level;
        std::erase_if(without.blocks, [type](const Block& b) { return b.type == type; });
        // A type that is absent from the level costs nothing.
        if (without.blocks.size() == level.blocks.size())
            continue;
        const int other = solvedMoves(without);
        // Still winning without the type in as few moves or fewer means the type was not needed,
        // which costs 300 per type.
        if (other != 0 && other <= moves)
            total -= 300;
    }
    // A star is best a short detour away: one on the way is a gift, a long way round a chore.
    for (int withStar : s.fewestMovesWithStar) {
        const int detour = withStar - moves;
        // An entry of 0 is skipped before its detour is used. With 6 moves, a star won in 6 adds
        // 5, in 9 adds 25, and in 12 takes off (6-4)*30 = 60.
        if (withStar == 0)
            continue;
        if (detour == 0)
            total += 5;
        else if (detour <= 4)
            total += 25;
        else
            total -= (detour - 4) * 30;
    }
    // Up to 40 points for a larger search, capped at 400 states.
    total += std::min(static_cast<int>(s.states), 400) / 10;
    return total;
}

std::optional<Proposal> Generator::run()
{
    Level best = randomLevel();
    int bestScore = score(best);
    Level current = best;
    int currentScore = bestScore;
    for (int step = 0; step < r_.steps; ++step) {
        // Every 500 steps, a current level that is still unusable is replaced by a fresh random
        // one; best is untouched.
        if (step % 500 == 499 && currentScore <= kUnplayable / 2) {
            current = randomLevel();
            currentScore = score(current);
        }
        Level next = current;
        mutate(next);
        const int nextScore = score(next);
        // Using >= lets equal-scoring changes through, so the climb can cross flat stretches.
        if (nextScore >= currentScore) {
            current = std::move(next);
            currentScore = nextScore;
        }
        if (currentScore > bestScore) {
            best = current;
            bestScore = currentScore;
        }
    }
    if (bestScore <= kUnplayable / 2)
        return std::nullopt;
    // Walls that change nothing go, so that what is left reads as designed.
    for (size_t i = best.blocks.size(); i-- > 0;) {
        if (best.blocks[i].type != kWall || !alone(best, best.blocks[i]))
            continue;
        Level thinner = best;
        thinner.blocks.erase(thinner.blocks.begin() + static_cast<long>(i));
        const int thinnerScore = score(thinner);
        // Allows a loss of up to 5 points, but the fewest moves must stay the same.
        if (thinnerScore >= bestScore - 5 && solvedMoves(thinner) == solvedMoves(best)) {
            best = std::move(thinner);
            bestScore = thinnerScore;
        }
    }
    // The fewest moves found within the 200000-state cap become the level's target.
    best.desiredMoves = solvedMoves(best);
    return Proposal{best, bestScore};
}

} // namespace

std::optional<Proposal> proposeLevel(const Recipe& recipe)
{
    return Generator(recipe).run();
}

} // namespace levels
