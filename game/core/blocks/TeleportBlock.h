// TeleportBlock: two teleports of equal state (the pair number, 0..2) are partners: the
// player entering one comes out of the other. All pairs look alike.
#pragma once

#include "BlockType.h"

class TeleportBlock : public BlockType {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<TeleportBlock>(); }
    void addToolbarButtons() override { addToolbarItem(kToolbarPair); }

protected:
    int stateCycle() const override { return 3; }
};
