// SingleUseBlock: the base of the blocks the player takes (star, key, fireball): they leave
// the board when the player is about to enter their cell.
#pragma once

#include "BlockType.h"

class SingleUseBlock : public BlockType {
public:
    KxRef<BlockType> copy() const override { return makeBlock<SingleUseBlock>(); }

    bool canEnter(BlockType*) override { return true; }
    // The player takes the block: it reacts, then the block's cell is emptied and the play
    // layer deletes the block.
    void onBlockEnter(BlockType* visitor) override;
};
