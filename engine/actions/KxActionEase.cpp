/*
 * Forwards the ease's start, stop and progress to its inner action. Reverse and copy rebuild the
 * ease through the virtual withAction, so the result keeps the ease's class and parameters around
 * a reversed or copied inner action.
 */
#include "KxActionEase.h"

#include "platform/KxAssert.h"

namespace {
// Checks the action before the base constructor reads its duration.
float innerDuration(KxActionInterval* action)
{
    KXAssert(action, "Ease: arguments must be non-nil");
    return action->duration();
}
}  // namespace

KxActionEase::KxActionEase(KxActionInterval* action) : KxActionInterval(innerDuration(action)), other_(action) {}

KxRef<KxActionEase> KxActionEase::actionWithAction(KxActionInterval* action)
{
    return kxMake<KxActionEase>(action);
}

void KxActionEase::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    other_->startWithTarget(target);
}

void KxActionEase::stop()
{
    // The inner action stops first, the reverse of the start order.
    other_->stop();
    KxActionInterval::stop();
}

void KxActionEase::update(float t)
{
    other_->update(t);
}

KxRef<KxFiniteTimeAction> KxActionEase::reverse() const
{
    return withAction(reversedAction());
}

KxRef<KxAction> KxActionEase::copy() const
{
    return withAction(kxCopy(other_.get()));
}

KxRef<KxActionEase> KxActionEase::withAction(KxActionInterval* action) const
{
    return actionWithAction(action);
}

KxRef<KxActionInterval> KxActionEase::reversedAction() const
{
    return kxRefCast<KxActionInterval>(other_->reverse());
}
