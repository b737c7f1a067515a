// WallBlock: stops the player, unless the player holds the fireball: then it burns through
// once and lets everything pass from then on.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class WallBlock : private DeallocEnd<"WallBlock dealloc end">, public BlockType {
public:
    ~WallBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<WallBlock>(); }
    // Open once burnt, or to a player holding the fireball.
    bool canEnter(BlockType* visitor) override;
    // Burning starts as the player with the fireball comes in; others bump.
    void onBlockEnter(BlockType* visitor) override;
    // The player at the centre burns the wall through and loses the fireball.
    void onBlockExit(BlockType* visitor) override;
    void performCollisionForDirection(int direction) override;

    bool blockDestroyed() const { return blockDestroyed_; }
    void setBlockDestroyed(bool destroyed) { blockDestroyed_ = destroyed; }

private:
    bool blockDestroyed_ = false;
};
