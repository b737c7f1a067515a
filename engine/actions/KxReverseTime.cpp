/*
 * Wraps a finite-time action and drives it with inverted progress over the same duration. Start
 * and stop are forwarded to the inner action, and update maps t to 1 − t.
 */
#include "KxReverseTime.h"

#include "platform/KxAssert.h"

namespace {
float innerDuration(KxFiniteTimeAction* action)
{
    KXAssert(action, "Argument must be non-nil");
    return action->duration();
}
}  // namespace

KxReverseTime::KxReverseTime(KxFiniteTimeAction* action)
    : KxActionInterval(innerDuration(action)), other_(action)
{
}

KxRef<KxReverseTime> KxReverseTime::actionWithAction(KxFiniteTimeAction* action)
{
    return kxMake<KxReverseTime>(action);
}

void KxReverseTime::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    other_->startWithTarget(target);
}

void KxReverseTime::stop()
{
    // The inner action is stopped before this one, matching the other wrappers.
    other_->stop();
    KxActionInterval::stop();
}

void KxReverseTime::update(float t)
{
    // For example, t = 0.25 puts the inner action at 0.75, so it starts from its end state and
    // finishes at its start state.
    other_->update(1 - t);
}

KxRef<KxFiniteTimeAction> KxReverseTime::reverse() const
{
    // Reversing a reversed action plays the inner action forwards again, so a plain copy is
    // enough.
    return kxCopy(other_.get());
}

KxRef<KxAction> KxReverseTime::copy() const
{
    return actionWithAction(kxCopy(other_.get()));
}
