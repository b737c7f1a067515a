// KxReverseTime: runs a finite-time action backwards in time over the same duration.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxReverseTime : public KxActionInterval {
public:
    // Asserts the action is there.
    explicit KxReverseTime(KxFiniteTimeAction* action);
    static KxRef<KxReverseTime> actionWithAction(KxFiniteTimeAction* action);

    void startWithTarget(KxNode* target) override;
    void stop() override;
    void update(float t) override;
    // A copy of the inner action.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxFiniteTimeAction> other_;
};
