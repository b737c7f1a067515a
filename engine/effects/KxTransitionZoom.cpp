/*
 * Builds three scene transitions out of stock actions. Each onEnter first runs the base
 * transition's onEnter, then sets scales and anchor points on the incoming scene and, when there
 * is one, the outgoing scene, and starts their actions so the whole effect spans duration_. In
 * rotate-zoom and jump-zoom the incoming scene's sequence ends with callFinish(); in shrink-grow
 * the outgoing scene's action is handed to finishOnOutScene instead.
 */
#include "KxTransitionZoom.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxJump.h"
#include "engine/actions/KxRotate.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxSpawn.h"
#include "engine/core/KxDirector.h"

KxRef<KxTransitionRotoZoom> KxTransitionRotoZoom::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionRotoZoom>(duration, scene);
}

void KxTransitionRotoZoom::onEnter()
{
    KxTransitionScene::onEnter();
    // The incoming scene starts at 0.001, the same factor the outgoing scene is scaled by in the
    // first half.
    inScene_->setScale(0.001f);
    inScene_->setAnchorPoint({0.5f, 0.5f});
    float half = duration_ / 2;
    // Half of duration_ shrinking by 0.001 while turning 720 degrees, then half waiting, so the
    // sequence lasts duration_; with a duration of 2 each part takes 1.
    KxRef<KxFiniteTimeAction> rotozoom = KxSequence::actions(
        {KxSpawn::actions({KxScaleBy::actionWithDuration(half, 0.001f), KxRotateBy::actionWithDuration(half, 720)}),
         KxDelayTime::actionWithDuration(half)});
    if (outScene_) {
        outScene_->setScale(1);
        outScene_->setAnchorPoint({0.5f, 0.5f});
        outScene_->runAction(rotozoom.get());
    }
    // The incoming scene runs the reversed sequence and only then callFinish, so finishing waits
    // for its whole length.
    inScene_->runAction(KxSequence::actions({rotozoom->reverse(), callFinish()}).get());
}

KxRef<KxTransitionJumpZoom> KxTransitionJumpZoom::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionJumpZoom>(duration, scene);
}

void KxTransitionJumpZoom::onEnter()
{
    KxTransitionScene::onEnter();
    KxSize s = KxDirector::sharedDirector()->winSize();
    inScene_->setScale(0.5f);
    inScene_->setPosition({s.width, 0});
    inScene_->setAnchorPoint({0.5f, 0.5f});
    float quarter = duration_ / 4;
    // Each call makes a new jump: a quarter of duration_, one window width to the left, two hops a
    // quarter of the width high; on a 480-wide window with a duration of 1 that is 0.25 s, 480
    // left, 120 high.
    auto jump = [&] { return KxJumpBy::actionWithDuration(quarter, {-s.width, 0}, s.width / 4, 2); };
    if (outScene_) {
        outScene_->setAnchorPoint({0.5f, 0.5f});
        outScene_->runAction(KxSequence::actions({KxScaleTo::actionWithDuration(quarter, 0.5f), jump()}).get());
    }
    // The incoming scene waits half the time while the outgoing one shrinks and jumps away, then
    // jumps in and grows back to 1, a quarter each, ending at duration_.
    inScene_->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(duration_ / 2),
                                             KxSequence::actions({jump(), KxScaleTo::actionWithDuration(quarter, 1)}),
                                             callFinish()})
                            .get());
}

KxRef<KxTransitionShrinkGrow> KxTransitionShrinkGrow::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionShrinkGrow>(duration, scene);
}

void KxTransitionShrinkGrow::onEnter()
{
    KxTransitionScene::onEnter();
    inScene_->setScale(0.001f);
    // Different anchors make the scenes scale about different points: the incoming one about its
    // right third, the outgoing one about its left third.
    inScene_->setAnchorPoint({2 / 3.f, 0.5f});
    inScene_->runAction(easeActionWithAction(KxScaleTo::actionWithDuration(duration_, 1).get()).get());
    if (outScene_) {
        outScene_->setScale(1);
        outScene_->setAnchorPoint({1 / 3.f, 0.5f});
    }
    // Both scale actions go through easeActionWithAction, so an override of it changes both
    // curves.
    finishOnOutScene(easeActionWithAction(KxScaleTo::actionWithDuration(duration_, 0.01f).get()).get());
}

KxRef<KxActionInterval> KxTransitionShrinkGrow::easeActionWithAction(KxActionInterval* action)
{
    return KxEaseOut::actionWithAction(action, 2.f);
}
