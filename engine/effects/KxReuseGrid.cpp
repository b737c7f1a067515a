/*
 * An instant action that adds its count to the reuse counter of the target's active grid.
 */
#include "KxReuseGrid.h"

#include "engine/core/KxNode.h"
#include "engine/effects/KxGridBase.h"

KxRef<KxReuseGrid> KxReuseGrid::actionWithTimes(int times)
{
    return kxMake<KxReuseGrid>(times);
}

void KxReuseGrid::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    KxGridBase* grid = target->grid();
    // Counts stack: two runs with 2 leave 4.
    if (grid && grid->active())
        grid->setReuseGrid(grid->reuseGrid() + t_);
}

KxRef<KxAction> KxReuseGrid::copy() const
{
    return actionWithTimes(t_);
}
