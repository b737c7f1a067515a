// KxActionInterval: an action that runs over a duration. Each step adds the frame's time to
// elapsed and calls update with min(1, elapsed / duration); the first step after a start
// counts no time, so the action shows progress 0 on its first frame and progress exactly 1 on
// the frame its elapsed time reaches the duration, when it is done. A duration of 0 is kept
// as the float epsilon, so such an action takes two frames.
#pragma once

#include "engine/actions/KxFiniteTimeAction.h"

class KxActionInterval : public KxFiniteTimeAction {
public:
    explicit KxActionInterval(float duration);

    void startWithTarget(KxNode* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Asserts: only the subclasses that can run backwards have a reverse.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

    float elapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

