/*
 * Tests the board's grid of spots through a play layer that is registered in gData in the doodle
 * theme. The valid cells run from (0, 0) to (23, 15). checkSpot answers -1 off the board, 0 for an
 * occupied cell and 1 for an empty one. The player is never entered into a cell, and a later block
 * hides an earlier one. Cleaning a single spot removes its block from the layer, while cleanBoard
 * empties only the cells. Off-board blocks are refused with a logged error, and each spot logs its
 * release at the detail level.
 */
#include <gtest/gtest.h>

#include "game/core/Board.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ScopedDebugLevel.h"
#include "tests/support/LogCapture.h"

namespace {

// A play layer in gData with its board, in the doodle theme.
class BoardTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        useTheme(kThemeIdDoodle);
        layer_ = GameLayer::node();
        gData::getSingleton()->setGameLayer(layer_.get());
    }
    Board* board() const { return layer_->board(); }
    // A new block of the type added to the play layer at the cell.
    template <class T>
    T* add(int x, int y)
    {
        auto block = makeBlock<T>();
        layer_->addBlock(block.get(), KxPointMake(float(x), float(y)));
        return block.get();
    }

    KxRef<GameLayer> layer_;
};

TEST_F(BoardTest, SpotsExistOnlyOnTheBoard)
{
    BoardSpot* corner = board()->spotAt(KxPointMake(23, 15));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->myPos(), KxPointMake(23, 15));
    EXPECT_EQ(board()->spotAt(KxPointMake(0, 0))->myPos(), KxPointMake(0, 0));
    // Huge coordinates such as 1e10 are rejected like any other outside point.
    for (KxPoint outside : {KxPointMake(24, 0), KxPointMake(0, 16), KxPointMake(-1, 5), KxPointMake(5, -1),
                            KxPointMake(1e10f, 2), KxPointMake(2, -1e10f)}) {
        EXPECT_FALSE(board()->spotAt(outside)) << outside.x << ", " << outside.y;
        EXPECT_EQ(board()->checkSpot(outside), -1);
    }
    add<WallBlock>(4, 4);
    EXPECT_EQ(board()->checkSpot(KxPointMake(4, 4)), 0);
    EXPECT_EQ(board()->checkSpot(KxPointMake(4, 5)), 1);
}

TEST_F(BoardTest, ThePlayerMovesOverTheCellsWithoutBeingEntered)
{
    PlayerBlock* player = add<PlayerBlock>(3, 4);
    EXPECT_FALSE(board()->spotAt(KxPointMake(3, 4))->currBlock());
    // The sprite is at 10 + 20 * 3 = 70 and 10 + 20 * 4 = 90, even though the cell stays empty.
    EXPECT_EQ(player->mySprite()->position(), KxPointMake(70, 90));
    EXPECT_EQ(player->mySpot(), board()->spotAt(KxPointMake(3, 4)));
}

TEST_F(BoardTest, ASecondBlockInACellHidesTheFirstFromTheBoardOnly)
{
    WallBlock* first = add<WallBlock>(2, 2);
    WallBlock* second = add<WallBlock>(2, 2);
    EXPECT_EQ(board()->spotAt(KxPointMake(2, 2))->currBlock(), second);
    EXPECT_EQ(layer_->blocks().size(), 2u);
    EXPECT_EQ(layer_->blocks()[0].get(), first);
}

TEST_F(BoardTest, CleaningASpotDeletesItsBlockAndAnEmptyOneChangesNothing)
{
    WallBlock* wall = add<WallBlock>(6, 1);
    // The sprite is held here so it can still be checked after the block is deleted.
    KxRef<KxSprite> sprite = wall->mySprite();
    // (7, 1) is empty, so nothing is removed and the wall at (6, 1) stays.
    board()->cleanSpot(KxPointMake(7, 1));
    EXPECT_EQ(layer_->blocks().size(), 1u);

    board()->cleanSpotAfterBlock(wall);
    EXPECT_FALSE(board()->spotAt(KxPointMake(6, 1))->currBlock());
    EXPECT_TRUE(layer_->blocks().empty());
    EXPECT_EQ(sprite->parent(), nullptr);
}

TEST_F(BoardTest, CleanBoardEmptiesEveryCellAndKeepsTheBlocks)
{
    add<WallBlock>(0, 0);
    add<WallBlock>(23, 15);
    board()->cleanBoard();
    for (int x = 0; x < Board::kColumns; ++x)
        for (int y = 0; y < Board::kRows; ++y)
            ASSERT_FALSE(board()->spotAt(KxPointMake(float(x), float(y)))->currBlock());
    EXPECT_EQ(layer_->blocks().size(), 2u);
}

TEST_F(BoardTest, ABlockOffTheBoardIsRefusedWithALoggedError)
{
    LogCapture log;
    auto wall = makeBlock<WallBlock>();
    wall->setPosX(24);
    wall->setPosY(3);
    board()->placeBlock(wall.get());
    EXPECT_TRUE(log.hasError("off the board"));
    // No spot is assigned, so the block is not on the board.
    EXPECT_EQ(wall->mySpot(), nullptr);

    log.clear();
    board()->cleanSpot(KxPointMake(-1, 0));
    EXPECT_TRUE(log.hasError("off the board"));
}

// Each of the 384 spots logs its pair as the board lets it go, at the detail level only.
TEST_F(BoardTest, EverySpotLogsItsReleaseAtTheDetailLevel)
{
    auto releaseLines = [](int level) {
        ScopedDebugLevel scoped(level);
        LogCapture log;
        // The board is a temporary that is released within this statement, while the capture is
        // still live.
        kxMake<Board>();
        std::vector<std::string> lines;
        for (const std::string& line : log.infos())
            if (line.starts_with("BoardSpot"))
                lines.push_back(line);
        return lines;
    };
    std::vector<std::string> pairs;
    // kColumns times kRows gives 24 * 16 = 384 spots, one pair each.
    for (int spot = 0; spot < Board::kColumns * Board::kRows; ++spot) {
        pairs.push_back("BoardSpot dealloc start");
        pairs.push_back("BoardSpot dealloc end");
    }
    EXPECT_EQ(releaseLines(2), pairs);
    EXPECT_TRUE(releaseLines(1).empty());
}

}  // namespace
