// VictoryBlock: The exit: the player wins at its centre. The one block that is not solid.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class VictoryBlock : private DeallocEnd<"VictoryBlock dealloc end">, public BlockType {
public:
    ~VictoryBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<VictoryBlock>(); }
    bool canEnter(BlockType*) override { return true; }
    void onBlockEnter(BlockType* visitor) override;
    // The player at the centre wins: it jumps, plays its victory and the level ends when
    // that is over (1.5 s without the animation).
    void onBlockExit(BlockType* visitor) override;
};
