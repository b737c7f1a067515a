/*
 * Rate eases pass t through a power of their rate to the wrapped action.
 */
#include "KxEaseRateAction.h"

#include "engine/actions/KxEaseCurves.h"

KxEaseRateAction::KxEaseRateAction(KxActionInterval* action, float rate) : KxActionEase(action), rate_(rate) {}

KxRef<KxEaseRateAction> KxEaseRateAction::actionWithAction(KxActionInterval* action, float rate)
{
    return kxMake<KxEaseRateAction>(action, rate);
}

KxRef<KxFiniteTimeAction> KxEaseRateAction::reverse() const
{
    // withAction is virtual, so a subclass decides which class is built; the cast reaches setRate,
    // and a rate of 2 reverses with 0.5.
    KxRef<KxEaseRateAction> reversed = kxRefCast<KxEaseRateAction>(withAction(reversedAction()));
    reversed->setRate(1 / rate_);
    return reversed;
}

KxRef<KxActionEase> KxEaseRateAction::withAction(KxActionInterval* action) const
{
    return like<KxEaseRateAction>(action);
}

void KxEaseIn::update(float t)
{
    other_->update(kxEaseIn(t, rate_));
}

void KxEaseOut::update(float t)
{
    other_->update(kxEaseOut(t, rate_));
}

void KxEaseInOut::update(float t)
{
    other_->update(kxEaseInOut(t, rate_));
}

KxRef<KxFiniteTimeAction> KxEaseInOut::reverse() const
{
    // Skips the 1/rate step of the rate reverse, so the In-Out rate stays the same.
    return KxActionEase::reverse();
}
