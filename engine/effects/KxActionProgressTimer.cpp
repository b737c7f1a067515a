/*
 * The progress actions move a KxProgressTimer's percentage linearly with t. Both read their target
 * through progressTarget, which checks the node's type each time it is called.
 */
#include "KxActionProgressTimer.h"

#include "engine/effects/KxProgressTimer.h"
#include "platform/KxAssert.h"

namespace {

// Casts the node to a progress timer and asserts that it is one; this is used at start and at
// every update.
KxProgressTimer* progressTarget(KxNode* target)
{
    auto* timer = kxCast<KxProgressTimer>(target);
    KXAssert(timer, "The target must be a KxProgressTimer");
    return timer;
}

}  // namespace

KxProgressTo::KxProgressTo(float duration, float percent) : KxActionInterval(duration), to_(percent) {}

KxRef<KxProgressTo> KxProgressTo::actionWithDuration(float duration, float percent)
{
    return kxMake<KxProgressTo>(duration, percent);
}

void KxProgressTo::startWithTarget(KxNode* target)
{
    // The cast comes before the base start, so a wrong target fails the assert before any action
    // state is set.
    KxProgressTimer* timer = progressTarget(target);
    KxActionInterval::startWithTarget(target);
    from_ = timer->percentage();
    // A full timer restarts from 0, because from 100 to 100 would not move. For example, to 100
    // from a full timer runs 0, 50, 100 at t = 0, 0.5, 1.
    if (from_ == 100)
        from_ = 0;
}

void KxProgressTo::update(float t)
{
    progressTarget(target_)->setPercentage(from_ + (to_ - from_) * t);
}

KxRef<KxAction> KxProgressTo::copy() const
{
    return actionWithDuration(duration_, to_);
}

KxProgressFromTo::KxProgressFromTo(float duration, float from, float to)
    : KxActionInterval(duration), to_(to), from_(from)
{
}

KxRef<KxProgressFromTo> KxProgressFromTo::actionWithDuration(float duration, float from, float to)
{
    return kxMake<KxProgressFromTo>(duration, from, to);
}

// KxProgressFromTo has no start override. Its from value is fixed at construction, so the timer
// jumps to it on the first update.
void KxProgressFromTo::update(float t)
{
    progressTarget(target_)->setPercentage(from_ + (to_ - from_) * t);
}

KxRef<KxFiniteTimeAction> KxProgressFromTo::reverse() const
{
    return actionWithDuration(duration_, to_, from_);
}

KxRef<KxAction> KxProgressFromTo::copy() const
{
    return actionWithDuration(duration_, from_, to_);
}
