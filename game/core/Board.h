// Board: the 24 x 16 grid of cells on which a level is played (column 0..23 from the left,
// row 0..15 from the bottom, cells of 20 points, centre of (x, y) at (20x + 10, 20y + 10)).
// It records which block stands in which cell; the play layer owns the blocks. The player
// is never entered in a cell: it moves over the other blocks.
//
// Positions are points holding a column and a row, truncated to integers. Every operation
// checks them: a cell off the board is refused (logged for the operations that write).
#pragma once

#include <array>

#include "BoardSpot.h"
#include "platform/KxRef.h"

class Board : public KxObject {
public:
    static constexpr int kColumns = 24;
    static constexpr int kRows = 16;
    static constexpr float kCellSize = 20;

    Board();

    // The cell's centre in the play layer's points.
    static KxPoint centreOfCell(int column, int row);
    static bool isOnBoard(int column, int row);

    // Null off the board.
    BoardSpot* spotAt(KxPoint pos) const;
    // Enters the block in its cell (posX, posY) unless it is the player, then lets the block
    // place its sprite there. A block already in the cell is replaced without notice.
    void placeBlock(BlockType* block);
    // Empties the cell and has the play layer delete its block; an empty cell is left alone.
    void cleanSpot(KxPoint pos);
    void cleanSpotAfterBlock(BlockType* block);
    // Empties every cell; the blocks are the play layer's to destroy.
    void cleanBoard();
    // -1 off the board, 1 for an empty cell, 0 for a cell with a block.
    int checkSpot(KxPoint pos) const;
    // Lets go of every cell; the board is not used afterwards.
    void Cleanup();

private:
    std::array<std::array<KxRef<BoardSpot>, kRows>, kColumns> board_;
};
