/*
 * Implements the base every transition kind builds on. Initialisation captures both scenes and
 * fixes the drawing order. draw and the enter, exit and cleanup overrides forward to the two
 * scenes, and finish and setNewScene carry out the hand-over. Effects end their action sequences
 * with callFinish, or use finishOnOutScene, so that finish runs when the effect is done.
 */
#include "KxTransitionScene.h"

#include "engine/actions/KxActionInterval.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxCamera.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "platform/KxAssert.h"

namespace {

// finish uses this for both scenes; they differ only in visibility.
void resetScene(KxScene* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(KxPointZero);
    scene->setScale(1);
    scene->setRotation(0);
    scene->camera()->restore();
}

}  // namespace

KxRef<KxTransitionScene> KxTransitionScene::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionScene>(duration, scene);
}

void KxTransitionScene::initWithDuration(float duration, KxScene* scene)
{
    KXAssert(scene, "Argument scene must be non-nil");
    duration_ = duration;
    inScene_ = scene;
    // Null when nothing is running yet; each method here checks outScene_ before using it.
    outScene_ = KxDirector::sharedDirector()->runningScene();
    KXAssert(inScene_ != outScene_, "Incoming scene must be different from the outgoing scene");
    KxTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
    // Called last, so an override can read what a subclass initialiser stored before calling this
    // one, as the page turn does with its direction.
    sceneOrder();
}

void KxTransitionScene::sceneOrder()
{
    inSceneOnTop_ = true;
}

void KxTransitionScene::draw()
{
    // The scene visited first lies beneath. With inSceneOnTop_ true, the outgoing scene is drawn
    // first and the incoming one over it.
    KxScene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    KxScene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (first)
        first->visit();
    if (second)
        second->visit();
}

void KxTransitionScene::onEnter()
{
    KxScene::onEnter();
    if (inScene_)
        inScene_->onEnter();
}

void KxTransitionScene::onExit()
{
    KxScene::onExit();
    if (outScene_)
        outScene_->onExit();
    if (inScene_)
        inScene_->onEnterTransitionDidFinish();
}

void KxTransitionScene::cleanup()
{
    KxScene::cleanup();
    // sendCleanupToScene_ is set only in setNewScene, so a cleanup before the hand-over never
    // cleans the outgoing scene.
    if (sendCleanupToScene_ && outScene_)
        outScene_->cleanup();
}

void KxTransitionScene::finish()
{
    if (inScene_)
        resetScene(inScene_.get(), true);
    if (outScene_)
        resetScene(outScene_.get(), false);
    schedule(&KxTransitionScene::setNewScene, 0);
}

void KxTransitionScene::hideOutShowIn()
{
    if (inScene_)
        inScene_->setVisible(true);
    if (outScene_)
        outScene_->setVisible(false);
}

void KxTransitionScene::setNewScene(float)
{
    // Unscheduled at once, so the zero-interval schedule does not call it again on later passes.
    unschedule(&KxTransitionScene::setNewScene);
    KxDirector* director = KxDirector::sharedDirector();
    // Still the flag of the change that installed the transition: true for a replace, false
    // for a push.
    sendCleanupToScene_ = director->sendCleanupToScene();
    director->replaceScene(inScene_.get());
    KxTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
    // finish hid the outgoing scene; it is shown again so it is not left hidden after the
    // hand-over.
    if (outScene_)
        outScene_->setVisible(true);
}

KxRef<KxCallFunc> KxTransitionScene::callFinish()
{
    return KxCallFunc::actionWithTarget(this, &KxTransitionScene::finish);
}

KxRef<KxCallFunc> KxTransitionScene::callHideOutShowIn()
{
    return KxCallFunc::actionWithTarget(this, &KxTransitionScene::hideOutShowIn);
}

void KxTransitionScene::finishOnOutScene(KxFiniteTimeAction* action)
{
    if (outScene_)
        outScene_->runAction(KxSequence::actions({action, callFinish()}).get());
    else
        runAction(KxSequence::actions({KxDelayTime::actionWithDuration(action->duration()), callFinish()}).get());
}

KxRef<KxTransitionSceneOriented> KxTransitionSceneOriented::transitionWithDuration(float duration,
                                                                                   KxScene* scene,
                                                                                   int orientation)
{
    auto transition = kxMake<KxTransitionSceneOriented>();
    transition->initWithDuration(duration, scene, orientation);
    return transition;
}

void KxTransitionSceneOriented::initWithDuration(float duration, KxScene* scene, int orientation)
{
    KxTransitionScene::initWithDuration(duration, scene);
    orientation_ = orientation;
}
