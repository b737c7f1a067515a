// The block rules as a pure function: from a player at rest and a swipe, where the move ends
// and what it changed. A move slides cell by cell; at each cell centre the block there runs its
// exit rule (win, death, burn, turn, teleport) and the block ahead its enter rule (bump, pass,
// collect, unlock). A move that comes back to a cell and direction it already passed without
// changing anything on the way never ends, and is reported as a loop.
#pragma once

#include <array>
#include <cstdint>

#include "tools/levels/LevelBoard.h"

namespace levels {

// Everything a level's play can change, taken between moves (the player at rest).
struct LevelState {
    static constexpr uint16_t kNoWall = 0xFFFF;

    uint16_t player = 0;   // cell of the player
    uint32_t items = 0;    // items still on the board, a bit per LevelBoard::items()
    uint16_t doorsOpen = 0;
    uint8_t keysHeld = 0;  // a bit per colour
    bool fireball = false; // holds the fireball
    // Cells of the burnt walls, ascending, padded with kNoWall: one fireball burns one wall.
    std::array<uint16_t, LevelBoard::kMaxFireballs> burnt = {kNoWall, kNoWall, kNoWall, kNoWall};
    // The player rests on a teleport's partner whose way on refused it: the game keeps the
    // arrival's look-ahead mode into the next move, whose second cell is then only asked (a
    // lone teleport there stops the player instead of letting it slide through).
    bool arrivalRefused = false;

    bool operator==(const LevelState&) const = default;
    bool isBurnt(int cell) const;
    uint64_t hash() const;
};

enum class MoveEnd {
    Refused, // the block ahead refuses the first cell: no move
    Rest,    // the player stopped on the board
    Won,     // reached the exit's centre
    Lost,    // slid off the board or onto a spike
    Loop,    // slides for ever
};

struct MoveResult {
    MoveEnd end = MoveEnd::Refused;
    LevelState state; // after the move; the player's cell is where it ended
};

LevelState startState(const LevelBoard& board);

MoveResult applyMove(const LevelBoard& board, const LevelState& state, int direction);

} // namespace levels
