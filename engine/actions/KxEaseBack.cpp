/*
 * Each back ease passes its curve of t to the wrapped action; reversing In wraps the reversed
 * inner action in Out and Out in In, while In-Out keeps the inherited reverse.
 */
#include "KxEaseBack.h"

#include "engine/actions/KxEaseCurves.h"

void KxEaseBackIn::update(float t)
{
    other_->update(kxEaseBackIn(t));
}

KxRef<KxFiniteTimeAction> KxEaseBackIn::reverse() const
{
    return KxEaseBackOut::actionWithAction(reversedAction());
}

void KxEaseBackOut::update(float t)
{
    other_->update(kxEaseBackOut(t));
}

KxRef<KxFiniteTimeAction> KxEaseBackOut::reverse() const
{
    return KxEaseBackIn::actionWithAction(reversedAction());
}

void KxEaseBackInOut::update(float t)
{
    other_->update(kxEaseBackInOut(t));
}
