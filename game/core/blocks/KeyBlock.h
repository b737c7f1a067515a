// KeyBlock: a key of one colour (state 0 red, 1 green, 2 blue) that opens the doors of that
// colour. All colours look alike.
#pragma once

#include "SingleUseBlock.h"

class KeyBlock : public SingleUseBlock {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<KeyBlock>(); }
    void addToolbarButtons() override { addToolbarItem(kToolbarColour); }

protected:
    int stateCycle() const override { return 3; }
};
