// OneWayBlock: lets the player through in one direction only, the one its picture points;
// its state is its quarter turns clockwise (0..3).
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class OneWayBlock : private DeallocEnd<"ONE WAY  MAIN dealloc end">, public BlockType {
public:
    ~OneWayBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<OneWayBlock>(); }
    void setProperties() override;
    // In the direction of its arrow only: down in state 0, left 1, up 2, right 3.
    bool canEnter(BlockType* visitor) override;
    void onBlockEnter(BlockType* visitor) override;
    void performCollisionForDirection(int direction) override;

protected:
    int stateCycle() const override { return 4; }
};
