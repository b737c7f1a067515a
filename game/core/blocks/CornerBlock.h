// CornerBlock: turns the player by a quarter turn. Its state is its quarter turns clockwise
// (0..3); its two open sides follow:
//   state 0: top and right, 1: bottom and right, 2: bottom and left, 3: top and left.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class CornerBlock : private DeallocEnd<"CORNER MAIN dealloc end">, public BlockType {
public:
    ~CornerBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<CornerBlock>(); }
    // Turns the sprite; a state outside 0..3 keeps the openings as they were.
    void setProperties() override;
    // Through an open side only; never at rest.
    bool canEnter(BlockType* visitor) override;
    void onBlockEnter(BlockType* visitor) override;
    void performCollisionForDirection(int direction) override;
    // At the centre the player turns out of the other open side.
    void onBlockExit(BlockType* visitor) override;

    // The horizontal opening faces left (entered moving right); else right.
    bool availableFromLeft() const { return availableFromLeft_; }
    void setAvailableFromLeft(bool available) { availableFromLeft_ = available; }
    // The vertical opening faces up (entered moving down); else down.
    bool availableFromTop() const { return availableFromTop_; }
    void setAvailableFromTop(bool available) { availableFromTop_ = available; }

protected:
    int stateCycle() const override { return 4; }

private:
    bool availableFromLeft_ = false;
    bool availableFromTop_ = false;
};
