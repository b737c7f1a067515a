// TunnelBlock: a passage along one axis: state 0 vertical, 1 horizontal. The doodle theme
// turns its one picture; other themes show their own horizontal picture.
#pragma once

#include "BlockType.h"

class TunnelBlock : public BlockType {
public:
    void init() override;
    KxRef<BlockType> copy() const override { return makeBlock<TunnelBlock>(); }
    void setProperties() override;

protected:
    int stateCycle() const override { return 2; }
};
