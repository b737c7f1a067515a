// TeleportBlock: two teleports of equal state (the pair number, 0..2) are partners: the
// player entering one comes out of the other. All pairs look alike.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class TeleportBlock : private DeallocEnd<"TELEPORT dealloc end">, public BlockType {
public:
    ~TeleportBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<TeleportBlock>(); }
    void addToolbarButtons() override { addToolbarItem(kToolbarPair); }
    // Only when the level holds its partner.
    bool canEnter(BlockType* visitor) override;
    void onBlockEnter(BlockType* visitor) override;
    // The player at the centre flies to the partner; without one it slides on.
    void onBlockExit(BlockType* visitor) override;
    // The first other teleport of the same state in the play layer's list, or null.
    TeleportBlock* partner() const;

protected:
    int stateCycle() const override { return 3; }
};
