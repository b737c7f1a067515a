// The level tool's rules against the game's: seeded random boards holding every block type are
// played swipe by swipe through the real game core (frames on the fake clock) and through
// levels::applyMove, and after every swipe both must agree on how it ended and on everything
// it changed. The solver, the generator and the checker build on these rules, so a play they
// report is one the game can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "PlayFixture.h"
#include "game/core/Board.h"
#include "game/core/blocks/BonusBlock.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/DoorBlock.h"
#include "game/core/blocks/FatalBlock.h"
#include "game/core/blocks/FireballBlock.h"
#include "game/core/blocks/KeyBlock.h"
#include "game/core/blocks/OneWayBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/TunnelBlock.h"
#include "game/core/blocks/VictoryBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "platform/RunLoop.h"
#include "tools/levels/LevelBoard.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelText.h"
#include "tests/tools/LevelTestBoards.h"

namespace {

using levels::LevelBoard;
using levels::LevelState;
using levels::MoveEnd;

// A board of a fifth to a half blocks over a random part of the board, with every type: walls,
// exits, spikes, tunnels, corners, one-way passages, doors and keys of the three colours,
// stars, fireballs and teleports in pairs, alone and in threes.
levels::Level randomLevel(std::mt19937& random)
{
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const int width = 6 + below(levels::kColumns - 5);
    const int height = 5 + below(levels::kRows - 4);
    const int left = below(levels::kColumns - width + 1);
    const int bottom = below(levels::kRows - height + 1);
    std::vector<int> cells(size_t(width * height));
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = LevelBoard::cellOf(left + int(i) % width, bottom + int(i) / width);
    std::shuffle(cells.begin(), cells.end(), random);

    levels::Level level;
    size_t next = 0;
    // Blocks beyond the area's cells are left out.
    auto place = [&](int type, int state) {
        if (next == cells.size())
            return;
        level.blocks.push_back({type, LevelBoard::columnOf(cells[next]), LevelBoard::rowOf(cells[next]), state});
        ++next;
    };
    struct Mix {
        int type, least, most, states;
    };
    const Mix mix[] = {
        {levels::kExit, 1, 2, 1},     {levels::kSpike, 0, 3, 1},    {levels::kTunnel, 1, 4, 2},
        {levels::kCorner, 1, 6, 4},   {levels::kOneWay, 1, 4, 4},   {levels::kDoor, 1, 4, 3},
        {levels::kKey, 1, 4, 3},      {levels::kStar, 1, 3, 1},     {levels::kFireball, 1, 2, 1},
        {levels::kTeleport, 1, 5, 3},
    };
    place(levels::kPlayer, 0);
    for (const Mix& m : mix)
        for (int n = m.least + below(m.most - m.least + 1); n > 0; --n)
            place(m.type, below(m.states));
    for (int walls = int(cells.size()) / (4 + below(8)); walls > 0; --walls)
        place(levels::kWall, 0);
    std::shuffle(level.blocks.begin() + 1, level.blocks.end(), random);
    return level;
}

KxRef<BlockType> blockOfType(int type)
{
    switch (type) {
    case levels::kPlayer: return makeBlock<PlayerBlock>();
    case levels::kWall: return makeBlock<WallBlock>();
    case levels::kExit: return makeBlock<VictoryBlock>();
    case levels::kSpike: return makeBlock<FatalBlock>();
    case levels::kTunnel: return makeBlock<TunnelBlock>();
    case levels::kCorner: return makeBlock<CornerBlock>();
    case levels::kOneWay: return makeBlock<OneWayBlock>();
    case levels::kDoor: return makeBlock<DoorBlock>();
    case levels::kStar: return makeBlock<BonusBlock>();
    case levels::kKey: return makeBlock<KeyBlock>();
    case levels::kFireball: return makeBlock<FireballBlock>();
    default: return makeBlock<TeleportBlock>();
    }
}

class RulesAgreementTest : public PlayTest {
protected:
    // The blocks of the level added to the play layer in their order, as the level loader does.
    void build(const levels::Level& level)
    {
        for (const levels::Block& b : level.blocks) {
            KxRef<BlockType> block = blockOfType(b.type);
            layer->addBlock(block.get(), KxPointMake(float(b.x), float(b.y)));
            block->setState(b.state);
        }
    }

    // One frame of the longest step the player takes (1/30 s).
    void frame()
    {
        const float dt = 1.0f / 30;
        gData::getSingleton()->setDelta(dt);
        layer->player()->update(dt);
        theme->update(dt);
        tick(dt);
        now_ += dt;
        platform::RunLoop::mainRunLoop().runUntil(now_);
    }

    static bool ended()
    {
        gData* data = gData::getSingleton();
        return data->tempLevelFinished() || data->tempLevelLost();
    }
    bool sliding() const { return layer->player()->isMoving() || layer->player()->teleporting(); }

    // What the game's board and player hold, in the tool's terms.
    LevelState observed(const LevelBoard& board) const
    {
        LevelState s;
        PlayerBlock* player = layer->player();
        const KxPoint p = player->mySprite()->position();
        s.player = uint16_t(LevelBoard::cellOf(int(p.x / 20), int(p.y / 20)));
        for (size_t i = 0; i < board.items().size(); ++i) {
            const int cell = board.items()[i].cell;
            BoardSpot* spot = layer->board()->spotAt(
                KxPointMake(float(LevelBoard::columnOf(cell)), float(LevelBoard::rowOf(cell))));
            if (spot && spot->currBlock())
                s.items |= 1u << i;
        }
        std::vector<uint16_t> burnt;
        for (const auto& block : layer->blocks()) {
            const int cell = LevelBoard::cellOf(block->posX(), block->posY());
            if (auto* door = kxCast<DoorBlock>(block.get()); door && door->unlocked())
                s.doorsOpen |= uint16_t(1u << board.cell(cell).index);
            if (auto* wall = kxCast<WallBlock>(block.get()); wall && wall->blockDestroyed())
                burnt.push_back(uint16_t(cell));
        }
        std::sort(burnt.begin(), burnt.end());
        std::copy(burnt.begin(), burnt.end(), s.burnt.begin());
        s.keysHeld = uint8_t(player->hasRedKey() | player->hasGreenKey() << 1 | player->hasBlueKey() << 2);
        s.fireball = player->hasFireball();
        s.arrivalRefused = player->movementModified();
        return s;
    }

    // The level on a fresh play layer, and its board in the tool.
    std::optional<LevelBoard> start(const levels::Level& level)
    {
        std::vector<std::string> problems;
        std::optional<LevelBoard> board = LevelBoard::make(level, problems);
        EXPECT_TRUE(board) << (problems.empty() ? "" : problems.front());
        layer->destroyLevel();
        gData::getSingleton()->resetLevelStats();
        if (board)
            build(level);
        return board;
    }

    // The swipe through the tool's rules and through the game, which must agree; the state
    // follows a move that rests. Answers how the tool ended the move.
    MoveEnd play(const LevelBoard& board, LevelState& state, int direction)
    {
        // A slide for ever is taken as such once the game still slides after this many frames.
        constexpr int kLoopFrames = 300;
        constexpr int kLongestSlideFrames = 3000;

        const levels::MoveResult expected = levels::applyMove(board, state, direction);
        gData* data = gData::getSingleton();
        const int movesBefore = data->levelMoves();
        layer->player()->moveInDirection(direction, false);
        if (expected.end == MoveEnd::Refused) {
            EXPECT_EQ(data->levelMoves(), movesBefore);
            EXPECT_FALSE(sliding());
            EXPECT_EQ(describe(observed(board)), describe(state));
            return expected.end;
        }
        EXPECT_EQ(data->levelMoves(), movesBefore + 1);
        const int limit = expected.end == MoveEnd::Loop ? kLoopFrames : kLongestSlideFrames;
        for (int f = 0; f < limit && sliding() && !ended(); ++f)
            frame();

        const LevelState seen = observed(board);
        switch (expected.end) {
        case MoveEnd::Loop:
            EXPECT_TRUE(sliding() && !ended()) << "the game ended a move the tool slides for ever";
            break;
        case MoveEnd::Won:
            EXPECT_TRUE(data->tempLevelFinished());
            break;
        case MoveEnd::Lost:
            EXPECT_TRUE(data->tempLevelLost());
            break;
        default:
            EXPECT_FALSE(ended()) << "the game ended a move the tool rests";
            EXPECT_FALSE(sliding()) << "the game still slides";
            EXPECT_EQ(describe(seen), describe(expected.state));
            state = expected.state;
            return expected.end;
        }
        // What the move took and opened on the way, wherever the player went.
        EXPECT_EQ(seen.items, expected.state.items);
        EXPECT_EQ(seen.doorsOpen, expected.state.doorsOpen);
        return expected.end;
    }

    static std::string describe(const LevelState& s)
    {
        char text[160];
        std::snprintf(text, sizeof text,
                      "player (%d,%d) items %x doors %x keys %x fireball %d burnt %d %d arrival refused %d",
                      LevelBoard::columnOf(s.player), LevelBoard::rowOf(s.player), s.items, s.doorsOpen, s.keysHeld,
                      s.fireball, s.burnt[0], s.burnt[1], s.arrivalRefused);
        return text;
    }

    double now_ = 0;
};

TEST_F(RulesAgreementTest, EverySwipeOfRandomBoardsEndsAsTheToolSays)
{
    constexpr int kBoards = 320;
    constexpr int kSwipesPerBoard = 14;

    std::mt19937 random(20261214);
    int arrivalsRefused = 0;
    int ends[4] = {};
    for (int n = 0; n < kBoards && !HasFailure(); ++n) {
        const levels::Level level = randomLevel(random);
        const std::optional<LevelBoard> board = start(level);
        ASSERT_TRUE(board);
        LevelState state = levels::startState(*board);
        for (int s = 0; s < kSwipesPerBoard && !HasFailure(); ++s) {
            // Mostly swipes that keep the board in play, so that later ones meet opened doors,
            // held keys and burnt walls; now and then any swipe.
            std::vector<int> staying;
            for (int d = levels::kLeft; d <= levels::kDown; ++d)
                if (levels::applyMove(*board, state, d).end == MoveEnd::Rest)
                    staying.push_back(d);
            const int direction = !staying.empty() && random() % 5 != 0 ? staying[random() % staying.size()]
                                                                         : int(1 + random() % 4);
            SCOPED_TRACE("board " + std::to_string(n) + ", swipe " + std::to_string(s) + " direction " +
                         std::to_string(direction) + " from " + describe(state) + "\n" + levels::levelToText(level));
            const MoveEnd end = play(*board, state, direction);
            if (end != MoveEnd::Loop)
                ++ends[int(end)];
            arrivalsRefused += end == MoveEnd::Rest && state.arrivalRefused;
            if (end != MoveEnd::Rest && end != MoveEnd::Refused)
                break;
        }
    }
    // The boards reach every way a move ends but the rare slide for ever (below), and the rest
    // that keeps a teleport's arrival pending.
    for (int end = 0; end < 4; ++end)
        EXPECT_GT(ends[end], 0) << "no move ended as " << end;
    EXPECT_GT(arrivalsRefused, 0);
}

// Small boards for what random ones seldom build: slides for ever, and the moves after a
// teleport's arrival was refused.
TEST_F(RulesAgreementTest, HandMadeBoardsEndAsTheToolSays)
{
    using levels::kLeft, levels::kRight, levels::kUp;
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> swipes;
        MoveEnd last;
    };
    const Case cases[] = {
        {{"r@.7", "....", "L..J"}, {kRight}, MoveEnd::Loop},
        {{"0@.0"}, {kRight}, MoveEnd::Loop},
        {{"......#", ".......", "......1", ".......", "@.0...0#"}, {kRight, kRight, kUp}, MoveEnd::Rest},
        {{".....#.", ".......", ".....1.", ".......", "@.0.#.0#"}, {kRight, kLeft, kUp}, MoveEnd::Rest},
    };
    for (const Case& c : cases) {
        const levels::Level level = levels::levelOf(c.rows);
        SCOPED_TRACE(levels::levelToText(level));
        const std::optional<LevelBoard> board = start(level);
        ASSERT_TRUE(board);
        LevelState state = levels::startState(*board);
        MoveEnd end = MoveEnd::Refused;
        for (int direction : c.swipes)
            end = play(*board, state, direction);
        EXPECT_EQ(end, c.last);
    }
}

} // namespace
