// FireballBlock: The fireball: the player that takes it burns through one wall. It asks the editor for no
// toolbar item.
#pragma once

#include "SingleUseBlock.h"

class FireballBlock : public SingleUseBlock {
public:
    void init() override;
    void addToolbarButtons() override {}
    KxRef<BlockType> copy() const override { return makeBlock<FireballBlock>(); }
};
