// KxStopGrid: an instant action that switches its target's active grid off (the node is drawn
// directly again and the director's projection is put back); the grid stays on the node.
// No grid, or an inactive one: nothing happens.
#pragma once

#include "engine/actions/KxActionInstant.h"

class KxStopGrid : public KxActionInstant {
public:
    static KxRef<KxStopGrid> action();

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;
};
