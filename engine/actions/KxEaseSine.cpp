/*
 * Sine ease actions pass the cosine-wave curves to the wrapped action; In and Out reverse into
 * each other, and In-Out keeps the inherited reverse.
 */
#include "KxEaseSine.h"

#include "engine/actions/KxEaseCurves.h"

void KxEaseSineIn::update(float t)
{
    other_->update(kxEaseSineIn(t));
}

KxRef<KxFiniteTimeAction> KxEaseSineIn::reverse() const
{
    return KxEaseSineOut::actionWithAction(reversedAction());
}

void KxEaseSineOut::update(float t)
{
    other_->update(kxEaseSineOut(t));
}

KxRef<KxFiniteTimeAction> KxEaseSineOut::reverse() const
{
    return KxEaseSineIn::actionWithAction(reversedAction());
}

void KxEaseSineInOut::update(float t)
{
    other_->update(kxEaseSineInOut(t));
}
