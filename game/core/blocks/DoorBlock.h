// DoorBlock: opened once by a key of its colour (state 0 red, 1 green, 2 blue); open, it lets
// everything pass. All colours look alike.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class DoorBlock : private DeallocEnd<"DOOR BLOCK dealloc end">, public BlockType {
public:
    ~DoorBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<DoorBlock>(); }
    void addToolbarButtons() override { addToolbarItem(kToolbarColour); }
    // Open once unlocked, or to a player holding the key of its colour.
    bool canEnter(BlockType* visitor) override;
    // The player with the key opens it (the key is used up); a locked door stops others.
    void onBlockEnter(BlockType* visitor) override;
    void performCollisionForDirection(int direction) override;

    bool unlocked() const { return unlocked_; }
    void setUnlocked(bool unlocked) { unlocked_ = unlocked; }

protected:
    int stateCycle() const override { return 3; }

private:
    bool unlocked_ = false;
};
