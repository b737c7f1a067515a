// A level as the pack stores it: the desired moves and the blocks with their cells and states.
// Plain data shared by the pack reader, the text form, the board model and the checker.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace levels {

// Block type codes as stored in packs.
enum BlockCode {
    kPlayer = 1,
    kWall = 2,
    kExit = 3,
    kSpike = 4,
    kTunnel = 5,
    kCorner = 6,
    kOneWay = 7,
    kDoor = 8,
    kStar = 9,
    kKey = 10,
    kFireball = 11,
    kTeleport = 12,
};

// Swipe directions as the game codes them.
enum Direction { kLeft = 1, kRight = 2, kUp = 3, kDown = 4 };

constexpr int kColumns = 24;
constexpr int kRows = 16;
// The head-up bar covers the top row: nothing may stand there.
constexpr int kHiddenRow = 15;

struct Block {
    int type = 0;
    int x = 0;
    int y = 0;
    int state = 0;
    bool operator==(const Block&) const = default;
};

struct Level {
    int desiredMoves = 0;
    std::vector<Block> blocks;
    bool operator==(const Level&) const = default;
};

// A pack: its identity and its levels by key ("level01"...).
struct Pack {
    std::string filename;
    std::string version;
    std::map<std::string, Level> levels;
};

} // namespace levels
