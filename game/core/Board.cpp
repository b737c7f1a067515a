/*
 * Keeps the board's cells: all 24 x 16 spots are made once, each holding its column and row. The
 * board only records which block stands where and hands deletion to the play layer.
 */
#include "Board.h"

#include "DebugLevel.h"
#include "GameLayer.h"
#include "blocks/BlockType.h"
#include "gData.h"
#include "platform/KxLog.h"

Board::Board()
{
    // Every cell gets its spot up front, so lookups find a spot until Cleanup runs.
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            board_[x][y] = kxMake<BoardSpot>(KxPointMake(float(x), float(y)));
}

KxPoint Board::centreOfCell(int column, int row)
{
    // For example, column 2, row 3 gives (50, 70).
    return KxPointMake(float(column) * kCellSize + kCellSize / 2, float(row) * kCellSize + kCellSize / 2);
}

bool Board::isOnBoard(int column, int row)
{
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

BoardSpot* Board::spotAt(KxPoint pos) const
{
    // Compared as floats first: truncating a value far outside the board is undefined.
    if (!(pos.x > -1 && pos.x < kColumns && pos.y > -1 && pos.y < kRows))
        return nullptr;
    // Truncation goes toward zero: -0.5 becomes 0, so values between -1 and 0 land in the first
    // column or row.
    return board_[int(pos.x)][int(pos.y)].get();
}

void Board::placeBlock(BlockType* block)
{
    if (!isOnBoard(block->posX(), block->posY())) {
        KXLOGERROR("Board: a block of type %d at (%d, %d) lies off the board; not placed", block->myType(),
                   block->posX(), block->posY());
        return;
    }
    BoardSpot* spot = board_[block->posX()][block->posY()].get();
    // The player is not entered in the cell, but its sprite is still placed at the spot.
    if (block->myType() != kBlockPlayer)
        spot->setCurrBlock(block);
    block->placeMeAtBoardSpot(spot);
}

void Board::cleanSpot(KxPoint pos)
{
    BoardSpot* spot = spotAt(pos);
    if (!spot) {
        KXLOGERROR("Board: cell (%.0f, %.0f) lies off the board; nothing cleaned", pos.x, pos.y);
        return;
    }
    // The block is taken into a KxRef before the cell is emptied, then passed to the play layer.
    KxRef<BlockType> block = spot->currBlock();
    if (!block)
        return;
    spot->setCurrBlock(nullptr);
    // Without a play layer the cell is still emptied, but the block is not deleted.
    if (GameLayer* layer = gData::getSingleton()->gameLayer())
        layer->deleteBlock(block.get());
}

void Board::cleanSpotAfterBlock(BlockType* block)
{
    cleanSpot(KxPointMake(float(block->posX()), float(block->posY())));
}

void Board::cleanBoard()
{
    for (auto& column : board_)
        for (auto& spot : column)
            if (spot)
                spot->setCurrBlock(nullptr);
}

int Board::checkSpot(KxPoint pos) const
{
    BoardSpot* spot = spotAt(pos);
    if (!spot) {
        GAMELOG_DEBUG("OUT OF BOUNDS !");
        return -1;
    }
    return spot->currBlock() ? 0 : 1;
}

void Board::Cleanup()
{
    for (auto& column : board_)
        for (auto& spot : column) {
            if (spot)
                spot->Cleanup();
            // The reference is dropped after the spot's own Cleanup.
            spot = nullptr;
        }
}
