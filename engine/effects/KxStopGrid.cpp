/*
 * An instant action that turns its target's active grid off when started, leaving the grid
 * attached to the node.
 */
#include "KxStopGrid.h"

#include "engine/core/KxNode.h"
#include "engine/effects/KxGridBase.h"

KxRef<KxStopGrid> KxStopGrid::action()
{
    return kxMake<KxStopGrid>();
}

void KxStopGrid::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    KxGridBase* grid = target->grid();
    if (grid && grid->active())
        grid->setActive(false);
}

KxRef<KxAction> KxStopGrid::copy() const
{
    return action();
}
