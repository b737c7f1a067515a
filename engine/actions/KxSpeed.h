// KxSpeed: steps an interval action faster or slower (its time times the speed); 0 freezes
// it. The speed may change while it runs; it is done when the inner action is.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxSpeed : public KxAction {
public:
    // Asserts the action is there.
    KxSpeed(KxActionInterval* action, float speed);
    static KxRef<KxSpeed> actionWithAction(KxActionInterval* action, float speed);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void startWithTarget(KxNode* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    // Asserts when the inner action has no reverse that runs over time.
    KxRef<KxSpeed> reverse() const;
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxActionInterval> other_;
    float speed_ = 0;
};
