// FatalBlock: the spike: the player dies at its centre. The factory spike's picture is taller
// than a cell and stands on the cell's floor.
#pragma once

#include "BlockType.h"
#include "DeallocEnd.h"

// Released, it logs its own start line (detail) before BlockType's pair and its end line after.
class FatalBlock : private DeallocEnd<"FatalBlock dealloc end">, public BlockType {
public:
    ~FatalBlock() override;
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<FatalBlock>(); }
    bool canEnter(BlockType*) override { return true; }
    void onBlockEnter(BlockType* visitor) override;
    // The player at the centre dies; the level is lost 0.75 s later.
    void onBlockExit(BlockType* visitor) override;

    // Doodle: the cell's centre. Factory: raised by the sprite's unscaled height less 10
    // points. Without a theme the sprite stays where it is.
    void placeMe() override;
};
