// KxReuseGrid: an instant action that lets the next `times` grid actions on its target start
// from the current deformation of the target's active grid. No grid, or an inactive one:
// nothing happens.
#pragma once

#include "engine/actions/KxActionInstant.h"

class KxReuseGrid : public KxActionInstant {
public:
    explicit KxReuseGrid(int times) : t_(times) {}
    static KxRef<KxReuseGrid> actionWithTimes(int times);

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;

private:
    int t_ = 0;
};
