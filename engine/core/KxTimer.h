// KxTimer: one interval timer of the scheduler. It calls its target's selector with the time
// accumulated since the last call once that time reaches the interval; the first update after
// creation only starts the count.
#pragma once

#include <string>

#include "engine/core/KxSelector.h"
#include "platform/KxRef.h"

class KxTimer : public KxObject {
public:
    // The target is not retained: the scheduler's entry for it holds it.
    KxTimer(KxObject* target, KxSelector selector, float interval = 0);

    static KxRef<KxTimer> timerWithTarget(KxObject* target, KxSelector selector, float interval = 0);

    float interval() const { return interval_; }
    void setInterval(float interval) { interval_ = interval; }
    KxSelector selector() const { return selector_; }
    float elapsed() const { return elapsed_; }

    void update(float dt);
    // "<class = address | target:class of the target selector:(name)>"
    std::string description() const;

private:
    KxObject* target_ = nullptr;
    KxSelector selector_;
    float elapsed_ = -1;
    float interval_ = 0;
};
