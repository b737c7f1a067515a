// TunnelBlock: a passage along one axis: state 0 vertical, 1 horizontal. The doodle theme
// turns its one picture; other themes show their own horizontal picture.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class TunnelBlock : private DeallocEnd<"TUNNEL MAIN dealloc end">, public BlockType {
public:
    ~TunnelBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<TunnelBlock>(); }
    void setProperties() override;
    // Along its axis only: a vertical tunnel for a player not moving sideways, and so on.
    bool canEnter(BlockType* visitor) override;
    // Passing shows the pass animation; a refused player bumps.
    void onBlockEnter(BlockType* visitor) override;
    void performCollisionForDirection(int direction) override;

protected:
    int stateCycle() const override { return 2; }
};
