// KxDelayTime: does nothing for its duration (a pause inside a sequence).
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxDelayTime : public KxActionInterval {
public:
    using KxActionInterval::KxActionInterval;
    static KxRef<KxDelayTime> actionWithDuration(float duration);

    void update(float) override {}
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};
