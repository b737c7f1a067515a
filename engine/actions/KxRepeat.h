// KxRepeat: runs a finite-time action a number of times; its duration is the inner duration
// times the count. The inner action is finished, stopped and started again at each round;
// a frame that spans several rounds completes one of them, and the next frames catch up.
#pragma once

#include <cstdint>

#include "engine/actions/KxActionInterval.h"

class KxRepeat : public KxActionInterval {
public:
    // Asserts the action is there.
    KxRepeat(KxFiniteTimeAction* action, uint32_t times);
    static KxRef<KxRepeat> actionWithAction(KxFiniteTimeAction* action, uint32_t times);

    void startWithTarget(KxNode* target) override;
    void stop() override;
    void update(float t) override;
    // Done when every round is complete.
    bool isDone() const override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    uint32_t times_ = 0;
    uint32_t total_ = 0;  // rounds completed
    KxRef<KxFiniteTimeAction> other_;
};
