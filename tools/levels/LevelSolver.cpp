/*
 * Searches breadth first from the start state. nodes is both the store of states reached at rest
 * and the queue, and each node links to its parent so playTo can rebuild a play. Each state tries
 * the four swipes through applyMove. A win only updates the solution, and only a move ending at
 * rest in an unseen state adds a node. Nodes are expanded in order of depth, so the first win
 * found for each goal is a fewest-moves win.
 */
#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <unordered_map>

#include "tools/levels/LevelRules.h"

namespace levels {

namespace {

struct StateHash {
    size_t operator()(const LevelState& s) const { return static_cast<size_t>(s.hash()); }
};

// parent is the index in nodes of the state it was reached from (-1 for the start), direction is
// the swipe that reached it, and depth is its count of moves.
struct Node {
    LevelState state;
    int parent = -1;
    int direction = 0;
    int depth = 0;
};

// A vertical tunnel (state 0) may only be left up or down, a corner only towards its two open
// sides, and a one-way passage only along its arrow; any other cell allows all four swipes.
bool leavesThroughOpenSide(const LevelBoard& board, int cell, int direction)
{
    const LevelBoard::Cell& c = board.cell(cell);
    switch (c.type) {
    case kTunnel:
        return (c.state == 0) == (direction == kUp || direction == kDown);
    case kCorner: {
        const bool top = c.state == 0 || c.state == 3;
        const bool left = c.state == 2 || c.state == 3;
        return direction == (top ? kUp : kDown) || direction == (left ? kLeft : kRight);
    }
    case kOneWay: {
        constexpr int kArrow[] = {kDown, kLeft, kUp, kRight};
        return direction == kArrow[c.state];
    }
    default:
        return true;
    }
}

// With the start at 0, node 3 reached from it by right and node 7 from node 3 by up, a win by down
// from node 7 gives right, up, down.
std::vector<int> playTo(const std::vector<Node>& nodes, int node, int lastDirection)
{
    std::vector<int> swipes{lastDirection};
    for (; nodes[node].parent >= 0; node = nodes[node].parent)
        swipes.push_back(nodes[node].direction);
    std::reverse(swipes.begin(), swipes.end());
    return swipes;
}

} // namespace

Solution solveLevel(const LevelBoard& board, size_t maxStates, bool openSidesOnly)
{
    Solution solution;
    solution.fewestMovesWithStar.assign(board.items().size(), 0);
    std::vector<Node> nodes{{startState(board)}};
    std::unordered_map<LevelState, int, StateHash> index{{nodes[0].state, 0}};
    for (size_t next = 0; next < nodes.size(); ++next) {
        for (int direction = kLeft; direction <= kDown; ++direction) {
            // A copy, not a reference: the push_back below can reallocate nodes.
            const Node from = nodes[next];
            if (openSidesOnly && !leavesThroughOpenSide(board, from.state.player, direction))
                continue;
            const MoveResult result = applyMove(board, from.state, direction);
            const int moves = from.depth + 1;
            if (result.end == MoveEnd::Won) {
                const uint32_t taken = board.starMask() & ~result.state.items;
                solution.collectableStars |= taken;
                for (size_t i = 0; i < board.items().size(); ++i) {
                    if ((taken >> i & 1) && solution.fewestMovesWithStar[i] == 0)
                        solution.fewestMovesWithStar[i] = moves;
                }
                if (!solution.solvable) {
                    solution.solvable = true;
                    solution.fewestMoves = moves;
                    solution.swipes = playTo(nodes, static_cast<int>(next), direction);
                }
                if (taken == board.starMask() && solution.fewestMovesAllStars == 0) {
                    solution.fewestMovesAllStars = moves;
                    solution.allStarsSwipes = playTo(nodes, static_cast<int>(next), direction);
                }
            }
            if (result.end != MoveEnd::Rest || index.count(result.state))
                continue;
            // The cap counts stored states: once nodes holds maxStates, the next new rest state
            // stops the search with gaveUp set, and any wins already recorded stay in the
            // solution.
            if (nodes.size() == maxStates) {
                solution.gaveUp = true;
                solution.states = nodes.size();
                return solution;
            }
            index.emplace(result.state, static_cast<int>(nodes.size()));
            nodes.push_back({result.state, static_cast<int>(next), direction, moves});
        }
    }
    solution.states = nodes.size();
    return solution;
}

} // namespace levels
