// The board as the solver reads it: for every cell the block standing there, the collectible
// items (stars, keys, fireballs) and doors numbered so that a state can hold them as bit masks,
// and each teleport's partner. Made from a Level; a level that the model cannot hold exactly
// (a block off the board, an unknown type or state, two blocks in one cell, not one player,
// more items than the masks hold) is refused with the reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/Level.h"

namespace levels {

class LevelBoard {
public:
    static constexpr int kMaxItems = 32;
    static constexpr int kMaxDoors = 16;
    static constexpr int kMaxFireballs = 4;

    struct Cell {
        int type = 0; // 0 for an empty cell; never the player
        int state = 0;
        int index = -1; // item number, door number, or the partner cell of a teleport
    };
    struct Item {
        int cell = 0;
        int type = 0;
        int state = 0;
    };

    // Null when the level cannot be modelled; each reason is appended to problems.
    static std::optional<LevelBoard> make(const Level& level, std::vector<std::string>& problems);

    static int cellOf(int x, int y) { return y * kColumns + x; }
    static int columnOf(int cell) { return cell % kColumns; }
    static int rowOf(int cell) { return cell / kColumns; }

    const Cell& cell(int index) const { return cells_[index]; }
    int playerStart() const { return playerStart_; }
    const std::vector<Item>& items() const { return items_; }
    int doorCount() const { return doorCount_; }
    // Bit mask over items() of the stars.
    uint32_t starMask() const { return starMask_; }

private:
    std::vector<Cell> cells_ = std::vector<Cell>(kColumns * kRows);
    std::vector<Item> items_;
    int playerStart_ = 0;
    int doorCount_ = 0;
    uint32_t starMask_ = 0;
};

} // namespace levels
