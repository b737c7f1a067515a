// BoardSpot: one cell of the board: its column and row, and the block standing in it (not
// kept: the play layer's block list owns the blocks).
#pragma once

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"

class BlockType;

class BoardSpot : public KxObject {
public:
    // pos: the cell's column and row.
    explicit BoardSpot(KxPoint pos) : myPos_(pos) {}
    // Logs "BoardSpot dealloc start" and "BoardSpot dealloc end" (detail).
    ~BoardSpot() override;

    BlockType* currBlock() const { return currBlock_; }
    // Replacing does not touch either block.
    void setCurrBlock(BlockType* block) { currBlock_ = block; }
    KxPoint myPos() const { return myPos_; }

    void Cleanup() {}

private:
    BlockType* currBlock_ = nullptr;
    KxPoint myPos_;
};
