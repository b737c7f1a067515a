/*
 * The split kinds run everything on the transition node itself, as one eased-in-and-out action.
 * The sequence is a three-part split over half the duration, a swap of which scene is visible, and
 * the same split reversed. finish and a grid stop follow. Rows differs only in the split its
 * action returns.
 */
#include "KxTransitionSplit.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxReverseTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/effects/KxSplit.h"
#include "engine/effects/KxStopGrid.h"

KxRef<KxTransitionSplitCols> KxTransitionSplitCols::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSplitCols>(duration, scene);
}

void KxTransitionSplitCols::onEnter()
{
    KxTransitionScene::onEnter();
    // Hidden until callHideOutShowIn swaps the scenes midway, when the parts are furthest apart.
    inScene_->setVisible(false);
    KxRef<KxActionInterval> split = action();
    KxRef<KxFiniteTimeAction> apartAndBack = KxSequence::actions(
        {split, callHideOutShowIn(), KxReverseTime::actionWithAction(split.get())});
    runAction(KxSequence::actions({easeActionWithAction(static_cast<KxActionInterval*>(apartAndBack.get())),
                                   callFinish(), KxStopGrid::action()})
                  .get());
}

KxRef<KxActionInterval> KxTransitionSplitCols::action()
{
    // Three columns; the split and its reverse each take half, so together they fill the duration.
    return KxSplitCols::actionWithCols(3, duration_ / 2);
}

KxRef<KxActionInterval> KxTransitionSplitCols::easeActionWithAction(KxActionInterval* action)
{
    return KxEaseInOut::actionWithAction(action, 3.f);
}

KxRef<KxTransitionSplitRows> KxTransitionSplitRows::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSplitRows>(duration, scene);
}

KxRef<KxActionInterval> KxTransitionSplitRows::action()
{
    return KxSplitRows::actionWithRows(3, duration_ / 2);
}
