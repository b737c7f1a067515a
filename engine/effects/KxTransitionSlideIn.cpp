/*
 * The slide-in kinds move both scenes by the same eased MoveBy. onEnter places the incoming scene
 * one adjusted window off an edge. It then runs one move on that scene and a second, separately
 * built move on the outgoing scene, followed by finish. Each kind overrides initScenes and action
 * as a matched pair, with the move pointing back towards the origin. sceneOrder picks which scene
 * overlaps the other.
 */
#include "KxTransitionSlideIn.h"

#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxMove.h"
#include "engine/core/KxDirector.h"

KxSize KxTransitionSlideInL::adjustedWinSize()
{
    KxSize s = KxDirector::sharedDirector()->winSize();
    // E.g. an 800 by 600 window gives 799.5 by 599.5. The incoming scene then starts 799.5 away
    // and both scenes move by 799.5, so they overlap by half a point.
    return {s.width - 0.5f, s.height - 0.5f};
}

KxRef<KxTransitionSlideInL> KxTransitionSlideInL::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSlideInL>(duration, scene);
}

void KxTransitionSlideInL::sceneOrder()
{
    inSceneOnTop_ = false;
}

void KxTransitionSlideInL::onEnter()
{
    KxTransitionScene::onEnter();
    initScenes();
    // action and the ease are asked for twice, so each scene runs its own move object.
    inScene_->runAction(easeActionWithAction(action().get()).get());
    finishOnOutScene(easeActionWithAction(action().get()).get());
}

void KxTransitionSlideInL::initScenes()
{
    inScene_->setPosition({-adjustedWinSize().width, 0});
}

KxRef<KxActionInterval> KxTransitionSlideInL::action()
{
    return KxMoveBy::actionWithDuration(duration_, {adjustedWinSize().width, 0});
}

KxRef<KxActionInterval> KxTransitionSlideInL::easeActionWithAction(KxActionInterval* action)
{
    return KxEaseOut::actionWithAction(action, 2.f);
}

KxRef<KxTransitionSlideInR> KxTransitionSlideInR::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSlideInR>(duration, scene);
}

void KxTransitionSlideInR::sceneOrder()
{
    inSceneOnTop_ = true;
}

void KxTransitionSlideInR::initScenes()
{
    // E.g. with an 800-wide window, the scene starts at (799.5, 0) and moves by -799.5 to the
    // origin.
    inScene_->setPosition({adjustedWinSize().width, 0});
}

KxRef<KxActionInterval> KxTransitionSlideInR::action()
{
    return KxMoveBy::actionWithDuration(duration_, {-adjustedWinSize().width, 0});
}

KxRef<KxTransitionSlideInT> KxTransitionSlideInT::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSlideInT>(duration, scene);
}

void KxTransitionSlideInT::sceneOrder()
{
    inSceneOnTop_ = false;
}

void KxTransitionSlideInT::initScenes()
{
    inScene_->setPosition({0, adjustedWinSize().height});
}

KxRef<KxActionInterval> KxTransitionSlideInT::action()
{
    return KxMoveBy::actionWithDuration(duration_, {0, -adjustedWinSize().height});
}

KxRef<KxTransitionSlideInB> KxTransitionSlideInB::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionSlideInB>(duration, scene);
}

void KxTransitionSlideInB::sceneOrder()
{
    inSceneOnTop_ = true;
}

void KxTransitionSlideInB::initScenes()
{
    inScene_->setPosition({0, -adjustedWinSize().height});
}

KxRef<KxActionInterval> KxTransitionSlideInB::action()
{
    return KxMoveBy::actionWithDuration(duration_, {0, adjustedWinSize().height});
}
