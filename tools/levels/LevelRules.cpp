#include "tools/levels/LevelRules.h"

#include <algorithm>
#include <bitset>

namespace levels {

bool LevelState::isBurnt(int cell) const
{
    return std::find(burnt.begin(), burnt.end(), cell) != burnt.end();
}

uint64_t LevelState::hash() const
{
    uint64_t h = player;
    h = h * 0x9E3779B97F4A7C15ull + items;
    h = h * 0x9E3779B97F4A7C15ull +
        (uint64_t(arrivalRefused) << 32 | uint64_t(doorsOpen) << 16 | uint64_t(keysHeld) << 1 | fireball);
    for (uint16_t wall : burnt)
        h = h * 0x9E3779B97F4A7C15ull + wall;
    return h ^ (h >> 29);
}

LevelState startState(const LevelBoard& board)
{
    LevelState s;
    s.player = static_cast<uint16_t>(board.playerStart());
    s.items = board.items().empty() ? 0 : ~0u >> (32 - board.items().size());
    return s;
}

namespace {

// One move in progress: the player's cell, its direction and the state it changes.
class Slide {
public:
    Slide(const LevelBoard& board, const LevelState& state) : board_(board), s_(state) {}

    MoveResult run(int direction);

private:
    enum class Step { On, Stop, Won, Lost };

    void setDirection(int direction);
    // The cell ahead of the player, or -1 off the board.
    int ahead() const;
    // The type of the block in a cell; 0 once a collectible has been taken.
    int blockAt(int cell) const;
    bool canEnter(int cell) const;
    // The enter rule of the block in the cell ahead; false when it stops the player.
    bool enter(int cell);
    Step exitRule();
    void changed() { seen_.reset(); }
    MoveResult end(MoveEnd how) const { return {how, s_}; }

    const LevelBoard& board_;
    LevelState s_;
    int cell_ = 0;
    int direction_ = 0;
    int dx_ = 0;
    int dy_ = 0;
    // Set by a turn or a teleport arrival: the next look ahead asks before it enters.
    bool modified_ = false;
    std::bitset<kColumns * kRows * 4 * 2> seen_;
};

void Slide::setDirection(int direction)
{
    direction_ = direction;
    dx_ = direction == kLeft ? -1 : direction == kRight ? 1 : 0;
    dy_ = direction == kDown ? -1 : direction == kUp ? 1 : 0;
}

int Slide::ahead() const
{
    const int x = LevelBoard::columnOf(cell_) + dx_;
    const int y = LevelBoard::rowOf(cell_) + dy_;
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows)
        return -1;
    return LevelBoard::cellOf(x, y);
}

int Slide::blockAt(int cell) const
{
    if (cell < 0)
        return 0;
    const LevelBoard::Cell& c = board_.cell(cell);
    if ((c.type == kStar || c.type == kKey || c.type == kFireball) && !(s_.items >> c.index & 1))
        return 0;
    return c.type;
}

bool Slide::canEnter(int cell) const
{
    const LevelBoard::Cell& c = board_.cell(cell);
    switch (blockAt(cell)) {
    case kWall:
        return s_.isBurnt(cell) || s_.fireball;
    case kTunnel:
        return c.state == 0 ? dx_ == 0 : dy_ == 0;
    case kCorner: {
        const bool fromTop = c.state == 0 || c.state == 3;
        const bool fromLeft = c.state == 2 || c.state == 3;
        return (dx_ == 1 && fromLeft) || (dx_ == -1 && !fromLeft) || (dy_ == -1 && fromTop) ||
               (dy_ == 1 && !fromTop);
    }
    case kOneWay:
        return (dy_ == -1 && c.state == 0) || (dx_ == -1 && c.state == 1) ||
               (dy_ == 1 && c.state == 2) || (dx_ == 1 && c.state == 3);
    case kDoor:
        return (s_.doorsOpen >> c.index & 1) || (s_.keysHeld >> c.state & 1);
    case kTeleport:
        return c.index >= 0;
    default:
        return true;
    }
}

bool Slide::enter(int cell)
{
    const LevelBoard::Cell& c = board_.cell(cell);
    switch (blockAt(cell)) {
    case kWall:
    case kTunnel:
    case kCorner:
    case kOneWay:
        return canEnter(cell);
    case kDoor:
        if (!canEnter(cell))
            return false;
        if (!(s_.doorsOpen >> c.index & 1)) {
            s_.doorsOpen |= 1u << c.index;
            s_.keysHeld &= ~(1u << c.state);
            changed();
        }
        return true;
    case kStar:
    case kFireball:
    case kKey:
        // A second key of a colour breaks; the player keeps the one it has.
        if (c.type == kKey)
            s_.keysHeld |= 1u << c.state;
        if (c.type == kFireball)
            s_.fireball = true;
        s_.items &= ~(1u << c.index);
        changed();
        return true;
    default:
        return true;
    }
}

Slide::Step Slide::exitRule()
{
    const LevelBoard::Cell& c = board_.cell(cell_);
    switch (blockAt(cell_)) {
    case kExit:
        return Step::Won;
    case kSpike:
        return Step::Lost;
    case kWall:
        if (!s_.isBurnt(cell_) && s_.fireball) {
            s_.fireball = false;
            auto free = std::find(s_.burnt.begin(), s_.burnt.end(), LevelState::kNoWall);
            *free = static_cast<uint16_t>(cell_);
            std::sort(s_.burnt.begin(), s_.burnt.end());
            changed();
        }
        return Step::On;
    case kCorner: {
        const bool fromTop = c.state == 0 || c.state == 3;
        const bool fromLeft = c.state == 2 || c.state == 3;
        if (dx_ != 0)
            setDirection(fromTop ? kUp : kDown);
        else
            setDirection(fromLeft ? kLeft : kRight);
        modified_ = true;
        const int next = ahead();
        if (blockAt(next) && !canEnter(next))
            return Step::Stop;
        if (blockAt(next))
            enter(next);
        return Step::On;
    }
    case kTeleport: {
        if (c.index < 0)
            return Step::On;
        // The flight ends on the partner and the move goes on from there, uncounted.
        cell_ = c.index;
        modified_ = true;
        const int next = ahead();
        if (blockAt(next) && !canEnter(next)) {
            s_.arrivalRefused = true;
            return Step::Stop;
        }
        if (blockAt(next))
            enter(next);
        return Step::On;
    }
    default:
        return Step::On;
    }
}

MoveResult Slide::run(int direction)
{
    if (direction < kLeft || direction > kDown)
        return end(MoveEnd::Refused);
    cell_ = s_.player;
    setDirection(direction);
    const int first = ahead();
    if (blockAt(first) && !canEnter(first))
        return end(MoveEnd::Refused);
    modified_ = s_.arrivalRefused;
    s_.arrivalRefused = false;
    if (blockAt(first))
        enter(first);
    for (;;) {
        cell_ = ahead();
        if (cell_ < 0)
            return end(MoveEnd::Lost);
        s_.player = static_cast<uint16_t>(cell_);
        // What happens next depends on the cell, the direction and whether a turn or teleport
        // has just happened; all three back again with nothing changed is a loop.
        const size_t mark = (static_cast<size_t>(cell_) * 4 + static_cast<size_t>(direction_ - 1)) * 2 +
                            (modified_ ? 1 : 0);
        if (seen_.test(mark))
            return end(MoveEnd::Loop);
        seen_.set(mark);
        const bool teleport = blockAt(cell_) == kTeleport && board_.cell(cell_).index >= 0;
        switch (exitRule()) {
        case Step::Won:
            return end(MoveEnd::Won);
        case Step::Lost:
            return end(MoveEnd::Lost);
        case Step::Stop:
            s_.player = static_cast<uint16_t>(cell_);
            return end(MoveEnd::Rest);
        case Step::On:
            break;
        }
        // The move goes on from the partner: its first cell was looked at on arrival.
        if (teleport)
            continue;
        const int next = ahead();
        if (!blockAt(next)) {
            modified_ = false;
            continue;
        }
        // After a turn or a teleport a refusing block only stops the player; otherwise its
        // enter rule decides (a teleport without a partner is slid through).
        const bool stopped = modified_ ? !canEnter(next) || !enter(next) : !enter(next);
        modified_ = false;
        if (stopped)
            return end(MoveEnd::Rest);
    }
}

} // namespace

MoveResult applyMove(const LevelBoard& board, const LevelState& state, int direction)
{
    return Slide(board, state).run(direction);
}

} // namespace levels
