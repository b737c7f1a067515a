/*
 * Works out progress for timed actions as elapsed time over duration, clamped to 1.
 */
#include "KxActionInterval.h"

#include <algorithm>
#include <cfloat>

#include "platform/KxAssert.h"

KxActionInterval::KxActionInterval(float duration)
{
    // A duration of 0 would divide by zero in step; with epsilon, the second step already reaches
    // progress 1.
    duration_ = duration == 0 ? FLT_EPSILON : duration;
}

void KxActionInterval::startWithTarget(KxNode* target)
{
    KxFiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void KxActionInterval::step(float dt)
{
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // Example: with duration 2 and frames of 0.5, the progress runs 0, 0.25, 0.5, 0.75, then 1.
    update(std::min(1.0f, elapsed_ / duration_));
}

bool KxActionInterval::isDone() const
{
    return elapsed_ >= duration_;
}

KxRef<KxFiniteTimeAction> KxActionInterval::reverse() const
{
    KXAssert(false, "KxIntervalAction: reverse not implemented.");
    return nullptr;
}

KxRef<KxAction> KxActionInterval::copy() const
{
    return kxMake<KxActionInterval>(duration_);
}
