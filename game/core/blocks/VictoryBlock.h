// VictoryBlock: The exit: the player wins at its centre. The one block that is not solid.
#pragma once

#include "BlockType.h"

class VictoryBlock : public BlockType {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<VictoryBlock>(); }
};
