/*
 * Instant action that sets its target's position to a stored point when it starts; a copy uses the
 * same point.
 */
#include "KxPlace.h"

#include "engine/core/KxNode.h"

KxPlace::KxPlace(KxPoint position) : position_(position) {}

KxRef<KxPlace> KxPlace::actionWithPosition(KxPoint position)
{
    return kxMake<KxPlace>(position);
}

void KxPlace::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    target->setPosition(position_);
}

KxRef<KxAction> KxPlace::copy() const
{
    return actionWithPosition(position_);
}
