/*
 * The four move-in kinds differ only in initScenes, which places the incoming scene one window off
 * an edge. onEnter runs the base enter, that placement, an eased MoveTo to the origin over the
 * duration, and then finish. The outgoing scene gets no action and stays put beneath, since the
 * base order puts the incoming scene on top.
 */
#include "KxTransitionMoveIn.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"

namespace {

KxSize winSize()
{
    return KxDirector::sharedDirector()->winSize();
}

}  // namespace

KxRef<KxTransitionMoveInL> KxTransitionMoveInL::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionMoveInL>(duration, scene);
}

void KxTransitionMoveInL::onEnter()
{
    KxTransitionScene::onEnter();
    initScenes();
    // finish follows the eased move in the same sequence, so the hand-over waits for the move to
    // end.
    inScene_->runAction(KxSequence::actions({easeActionWithAction(action().get()), callFinish()}).get());
}

void KxTransitionMoveInL::initScenes()
{
    // E.g. an 800-wide window starts the incoming scene at (-800, 0).
    inScene_->setPosition({-winSize().width, 0});
}

KxRef<KxActionInterval> KxTransitionMoveInL::action()
{
    return KxMoveTo::actionWithDuration(duration_, KxPointZero);
}

KxRef<KxActionInterval> KxTransitionMoveInL::easeActionWithAction(KxActionInterval* action)
{
    return KxEaseOut::actionWithAction(action, 2.f);
}

KxRef<KxTransitionMoveInR> KxTransitionMoveInR::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionMoveInR>(duration, scene);
}

void KxTransitionMoveInR::initScenes()
{
    inScene_->setPosition({winSize().width, 0});
}

KxRef<KxTransitionMoveInT> KxTransitionMoveInT::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionMoveInT>(duration, scene);
}

void KxTransitionMoveInT::initScenes()
{
    inScene_->setPosition({0, winSize().height});
}

KxRef<KxTransitionMoveInB> KxTransitionMoveInB::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionMoveInB>(duration, scene);
}

void KxTransitionMoveInB::initScenes()
{
    inScene_->setPosition({0, -winSize().height});
}
