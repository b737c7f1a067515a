// WallBlock: stops the player, unless the player holds the fireball: then it burns through
// once and lets everything pass from then on.
#pragma once

#include "BlockType.h"

class WallBlock : public BlockType {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<WallBlock>(); }

    bool blockDestroyed() const { return blockDestroyed_; }
    void setBlockDestroyed(bool destroyed) { blockDestroyed_ = destroyed; }

private:
    bool blockDestroyed_ = false;
};
