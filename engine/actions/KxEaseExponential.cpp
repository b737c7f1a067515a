/*
 * Exponential ease actions pass the power-of-2 curves to the wrapped action; In and Out reverse
 * into each other around the reversed inner action, and In-Out keeps the inherited reverse.
 */
#include "KxEaseExponential.h"

#include "engine/actions/KxEaseCurves.h"

void KxEaseExponentialIn::update(float t)
{
    other_->update(kxEaseExponentialIn(t));
}

KxRef<KxFiniteTimeAction> KxEaseExponentialIn::reverse() const
{
    return KxEaseExponentialOut::actionWithAction(reversedAction());
}

void KxEaseExponentialOut::update(float t)
{
    other_->update(kxEaseExponentialOut(t));
}

KxRef<KxFiniteTimeAction> KxEaseExponentialOut::reverse() const
{
    return KxEaseExponentialIn::actionWithAction(reversedAction());
}

void KxEaseExponentialInOut::update(float t)
{
    other_->update(kxEaseExponentialInOut(t));
}
