/*
 * Bounce eases hand the shared bounce curves to the wrapped action, and In and Out reverse into
 * each other around the reversed inner action.
 */
#include "KxEaseBounce.h"

#include "engine/actions/KxEaseCurves.h"

float KxEaseBounce::bounceTime(float x)
{
    // Forwards to the free step function, so both give equal values.
    return kxEaseBounceTime(x);
}

void KxEaseBounceIn::update(float t)
{
    other_->update(kxEaseBounceIn(t));
}

KxRef<KxFiniteTimeAction> KxEaseBounceIn::reverse() const
{
    return KxEaseBounceOut::actionWithAction(reversedAction());
}

void KxEaseBounceOut::update(float t)
{
    other_->update(kxEaseBounceOut(t));
}

KxRef<KxFiniteTimeAction> KxEaseBounceOut::reverse() const
{
    return KxEaseBounceIn::actionWithAction(reversedAction());
}

void KxEaseBounceInOut::update(float t)
{
    other_->update(kxEaseBounceInOut(t));
}
