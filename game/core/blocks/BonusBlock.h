// BonusBlock: The star: collected when the player is about to enter its cell.
#pragma once

#include "SingleUseBlock.h"

class BonusBlock : public SingleUseBlock {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<BonusBlock>(); }
    // Taken like every single-use block, then recorded in gData by its column and row.
    void onBlockEnter(BlockType* visitor) override;
};
