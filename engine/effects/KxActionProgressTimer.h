// Timed actions on a KxProgressTimer's percentage: from + (to - from) * t at progress t.
// KxProgressTo starts from the timer's percentage at the start (a full timer from 0, so that
// it fills again); KxProgressFromTo from a given value. The target must be a progress timer.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxProgressTo : public KxActionInterval {
public:
    KxProgressTo(float duration, float percent);
    static KxRef<KxProgressTo> actionWithDuration(float duration, float percent);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    float to_ = 0;
    float from_ = 0;
};

class KxProgressFromTo : public KxActionInterval {
public:
    KxProgressFromTo(float duration, float from, float to);
    static KxRef<KxProgressFromTo> actionWithDuration(float duration, float from, float to);

    void update(float t) override;
    // From and to swapped.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    float to_ = 0;
    float from_ = 0;
};
