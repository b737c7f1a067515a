/*
 * The page turn runs a page-curl grid action over the duration on one scene. Forwards it runs on
 * the outgoing scene; backwards it runs reversed on the incoming scene. The direction is stored
 * before the base initialiser calls sceneOrder, so the curling scene is drawn on top.
 */
#include "KxTransitionPageTurn.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxReverseTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/core/KxDirector.h"
#include "engine/effects/KxPageTurn3D.h"
#include "engine/effects/KxStopGrid.h"

KxRef<KxTransitionPageTurn> KxTransitionPageTurn::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionPageTurn>(duration, scene);
}

KxRef<KxTransitionPageTurn> KxTransitionPageTurn::transitionWithDuration(float duration, KxScene* scene,
                                                                         bool backwards)
{
    auto transition = kxMake<KxTransitionPageTurn>();
    transition->initWithDuration(duration, scene, backwards);
    return transition;
}

void KxTransitionPageTurn::initWithDuration(float duration, KxScene* scene, bool backwards)
{
    back_ = backwards;
    KxTransitionScene::initWithDuration(duration, scene);
}

void KxTransitionPageTurn::sceneOrder()
{
    inSceneOnTop_ = back_;
}

void KxTransitionPageTurn::onEnter()
{
    KxTransitionScene::onEnter();
    KxSize s = KxDirector::sharedDirector()->winSize();
    // Landscape windows get 16 by 12 tiles; all others, square included, get 12 by 16.
    kxGridSize grid = s.width > s.height ? kxGridSize{16, 12} : kxGridSize{12, 16};
    KxRef<KxActionInterval> action = actionWithSize(grid);
    if (back_) {
        // Hidden first, then shown by the sequence's first action as the reversed curl starts.
        inScene_->setVisible(false);
        inScene_->runAction(
            KxSequence::actions({KxShow::action(), action, callFinish(), KxStopGrid::action()}).get());
    } else if (outScene_) {
        outScene_->runAction(KxSequence::actions({action, callFinish(), KxStopGrid::action()}).get());
    } else {
        // Forwards with no outgoing scene there is nothing to curl, so the transition only waits
        // the duration and finishes.
        runAction(KxSequence::actions({KxDelayTime::actionWithDuration(duration_), callFinish()}).get());
    }
}

KxRef<KxActionInterval> KxTransitionPageTurn::actionWithSize(kxGridSize size)
{
    KxRef<KxActionInterval> turn = KxPageTurn3D::actionWithSize(size, duration_);
    if (back_)
        return KxReverseTime::actionWithAction(turn.get());
    return turn;
}
