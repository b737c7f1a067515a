/*
 * Builds the solver's board from a level's blocks and checks each block in turn, collecting every
 * reason it cannot be modelled instead of stopping at the first. Accepted blocks fill the cell
 * grid. Stars, keys and fireballs get item numbers in block order, and doors get door numbers.
 * Teleports are paired only after all blocks are seen, so a partner can come later in the list.
 * The board is returned only when no reason was added.
 */
#include "tools/levels/LevelBoard.h"

#include <cstdio>

namespace levels {

namespace {

// Highest state each type takes; types without a state are stored with 0.
int maxState(int type)
{
    // For example, a corner or one-way takes states 0 to 3 and a tunnel 0 or 1. Any type not
    // listed must be stored with state 0, which make checks.
    switch (type) {
    case kTunnel:
        return 1;
    case kCorner:
    case kOneWay:
        return 3;
    case kDoor:
    case kKey:
    case kTeleport:
        return 2;
    default:
        return 0;
    }
}

std::string describe(const Block& b, const char* what)
{
    // 160 bytes hold the fixed text and five numbers; snprintf cuts anything longer rather than
    // overrunning.
    char text[160];
    std::snprintf(text, sizeof text, "block type %d at (%d,%d) state %d: %s", b.type, b.x, b.y,
                  b.state, what);
    return text;
}

} // namespace

std::optional<LevelBoard> LevelBoard::make(const Level& level, std::vector<std::string>& problems)
{
    // The caller may already have entries in problems; only the ones added here decide whether the
    // board is refused.
    const size_t before = problems.size();
    LevelBoard board;
    // Marks filled cells so that a second block in a cell is caught, whether or not one of the two
    // is the player.
    std::vector<bool> taken(kColumns * kRows, false);
    int players = 0;
    int fireballs = 0;
    std::vector<int> teleports;
    for (const Block& b : level.blocks) {
        if (b.type < kPlayer || b.type > kTeleport) {
            problems.push_back(describe(b, "unknown block type"));
            continue;
        }
        if (b.x < 0 || b.x >= kColumns || b.y < 0 || b.y >= kRows) {
            problems.push_back(describe(b, "off the board"));
            continue;
        }
        if (b.state < 0 || b.state > maxState(b.type)) {
            problems.push_back(describe(b, "state out of range"));
            continue;
        }
        const int at = cellOf(b.x, b.y);
        if (taken[at]) {
            problems.push_back(describe(b, "cell already holds a block"));
            continue;
        }
        taken[at] = true;
        // The player is kept only as the start cell and never in cells_, so an empty Cell stands
        // under the player. With two players the later one is kept, but the count below refuses
        // the level anyway.
        if (b.type == kPlayer) {
            ++players;
            board.playerStart_ = at;
            continue;
        }
        Cell& c = board.cells_[at];
        c.type = b.type;
        c.state = b.state;
        if (b.type == kStar || b.type == kKey || b.type == kFireball) {
            // The cap keeps every item index below 32, so 1u << index fits the uint32 star mask
            // and the solver's item masks.
            if (board.items_.size() == kMaxItems) {
                problems.push_back(describe(b, "too many stars, keys and fireballs"));
                continue;
            }
            if (b.type == kFireball && ++fireballs > kMaxFireballs) {
                problems.push_back(describe(b, "too many fireballs"));
                continue;
            }
            // Item numbers are positions in items_. For example, a star, then a key, then a star
            // get 0, 1 and 2, and starMask_ becomes binary 101.
            c.index = static_cast<int>(board.items_.size());
            if (b.type == kStar)
                board.starMask_ |= 1u << c.index;
            board.items_.push_back({at, b.type, b.state});
        } else if (b.type == kDoor) {
            if (board.doorCount_ == kMaxDoors) {
                problems.push_back(describe(b, "too many doors"));
                continue;
            }
            c.index = board.doorCount_++;
        } else if (b.type == kTeleport) {
            teleports.push_back(at);
        }
    }
    if (players != 1)
        problems.push_back("the level has " + std::to_string(players) + " players, not one");
    // The partner is the first other teleport of the same pair in block order.
    for (int at : teleports) {
        for (int other : teleports) {
            // Pairs are matched by state. A teleport with no partner of the same state keeps index
            // -1, and the checker reports the pair as short.
            if (other != at && board.cells_[other].state == board.cells_[at].state) {
                board.cells_[at].index = other;
                break;
            }
        }
    }
    // Comparing with the starting size ignores problems the caller added earlier.
    if (problems.size() != before)
        return std::nullopt;
    return board;
}

} // namespace levels
