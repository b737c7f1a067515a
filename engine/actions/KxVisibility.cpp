/*
 * Implements the instant visibility actions: each runs the base instant start and then sets the
 * target node's visible flag once. KxShow and KxHide reverse into each other, KxToggleVisibility
 * flips whatever the flag is when it starts, and each copy is a fresh instance from the factory.
 */
#include "KxVisibility.h"

#include "engine/core/KxNode.h"

KxRef<KxShow> KxShow::action()
{
    return kxMake<KxShow>();
}

void KxShow::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    target->setVisible(true);
}

KxRef<KxFiniteTimeAction> KxShow::reverse() const
{
    return KxHide::action();
}

KxRef<KxAction> KxShow::copy() const
{
    return action();
}

KxRef<KxHide> KxHide::action()
{
    return kxMake<KxHide>();
}

void KxHide::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    target->setVisible(false);
}

KxRef<KxFiniteTimeAction> KxHide::reverse() const
{
    return KxShow::action();
}

KxRef<KxAction> KxHide::copy() const
{
    return action();
}

KxRef<KxToggleVisibility> KxToggleVisibility::action()
{
    return kxMake<KxToggleVisibility>();
}

void KxToggleVisibility::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    target->setVisible(!target->visible());
}

KxRef<KxAction> KxToggleVisibility::copy() const
{
    return action();
}
