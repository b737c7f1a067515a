// Breadth-first search over the states a level can reach, one swipe per edge: the fewest moves
// to win, one shortest winning play, and which stars some winning play collects. Moves that
// lose or never end are dead ends; refused swipes are not moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/levels/LevelBoard.h"

namespace levels {

struct Solution {
    bool solvable = false;
    bool gaveUp = false;   // more than maxStates states: nothing else is known
    int fewestMoves = 0;   // of a win
    std::vector<int> swipes; // a shortest winning play, as directions
    // Stars (bits over LevelBoard::items()) that at least one winning play collects.
    uint32_t collectableStars = 0;
    // For each item of LevelBoard::items() that is a star, the fewest moves of a win that
    // collects it; 0 for other items and for stars that no win collects.
    std::vector<int> fewestMovesWithStar;
    // Fewest moves of a win that collects every star of the level; 0 when no play does.
    int fewestMovesAllStars = 0;
    std::vector<int> allStarsSwipes;
    size_t states = 0;     // states reached at rest
};

// With openSidesOnly, a move that starts inside a tunnel, corner or one-way passage may leave
// it only through a side it is open on: the rules allow the others, but a player does not
// expect them, so a fair level must not need them.
Solution solveLevel(const LevelBoard& board, size_t maxStates = 1000000, bool openSidesOnly = false);

} // namespace levels
