/*
 * Scrolls by moving the layer. The touch handlers only record finger positions and set flags;
 * update, scheduled from onEnter until onExit, turns them into offset changes, flick steps or a
 * bounce-back action. Inside update a flick takes precedence over a held finger, which takes
 * precedence over bouncing back. noScrollActions_ is recomputed at the end of each update and
 * decides which touches passToRows forwards, so the rows see the value the last frame left.
 * setupScrollHeight must come after init, because resetScrollVariables puts lowerBound_ back to
 * 260.
 */
#include "ScrollLayer.h"

#include <algorithm>

#include "ButtonContainer.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxEaseElastic.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "platform/KxLog.h"

namespace {

constexpr float kMaxFlick = 3000;
// A flick step below this ends the flick's movement.
constexpr float kMinFlickStep = 0.5f;
// Outside the bounds a flick with less left than this ends.
constexpr float kMinFlickOutside = 2;

KxPoint glLocation(const platform::Touch* touch)
{
    return KxDirector::sharedDirector()->convertToGL(touch->locationInView());
}

}  // namespace

KxRef<ScrollLayer> ScrollLayer::node()
{
    KxRef<ScrollLayer> layer = kxMake<ScrollLayer>();
    layer->init();
    return layer;
}

void ScrollLayer::init()
{
    setIsTouchEnabled(true);
    setupScrollVariables();
}

void ScrollLayer::setupScrollVariables()
{
    // Subclasses override this and call resetScrollVariables with their own bounce-back; the plain
    // layer eases back over 0.5 s at rate 8.
    resetScrollVariables("ScrollLayer setupScrollVariables", 0.5f, 8.0f);
}

void ScrollLayer::resetScrollVariables(const char* consoleLine, float rebounceTime, float rebounceRate)
{
    KXLOG("%s", consoleLine);
    currentPos_ = oldPos_ = originPos_ = KxPointZero;
    deltaMove_ = flickMove_ = 0;
    bouncingBack_ = touchInProgress_ = flickInProgress_ = moveInProgress_ = usesElastic_ = noScrollActions_ = false;
    startTime_ = 0;
    upperBound_ = 0;
    lowerBound_ = 260;
    flickSpeedMultiplier_ = 6.0f;
    dragMultiplier_ = 0.75f;
    singleScrollSegmentPercent_ = 0.01f;
    decelerationPercent_ = 0.6f;
    flickMaxTime_ = 0.35f;
    rebounceTime_ = rebounceTime;
    rebounceRate_ = rebounceRate;
}

void ScrollLayer::setupScrollHeight(float height)
{
    lowerBound_ = height;
    KXLOG("SETTING SCROLL HEIGHT TO : %.3f", height);
}

void ScrollLayer::onEnter()
{
    KxLayer::onEnter();
    // Scheduling here and unscheduling in onExit keeps the list from scrolling while it is off
    // stage.
    schedule(&ScrollLayer::update);
}

void ScrollLayer::onExit()
{
    KxLayer::onExit();
    unschedule(&ScrollLayer::update);
    // Stopping the actions drops a running bounce before its bounceFinished call, which is why
    // clearVariables resets bouncingBack_ next.
    stopAllActions();
    clearVariables();
    clipToBounds();
}

void ScrollLayer::clearVariables()
{
    moveInProgress_ = touchInProgress_ = flickInProgress_ = bouncingBack_ = false;
    flickMove_ = deltaMove_ = 0;
}

void ScrollLayer::clipToBounds()
{
    if (offset() > lowerBound_)
        setOffset(lowerBound_);
    else if (offset() < upperBound_)
        setOffset(upperBound_);
}

void ScrollLayer::update(float)
{
    if (flickInProgress_) {
        // Each frame moves the list by 1 % of what is left. With 345 left, the step is 3.45 and
        // 341.55 remains. Once the step falls under half a point, which happens with about 50
        // points left, the rest is dropped.
        float step = flickMove_ * singleScrollSegmentPercent_;
        flickMove_ -= step;
        if ((flickMove_ > 0 && step < kMinFlickStep) || (flickMove_ < 0 && step > -kMinFlickStep))
            flickMove_ = step = 0;
        setOffset(offset() + step);
        if (offset() > lowerBound_ || offset() < upperBound_) {
            // Starting from 100 left outside a bound: 99 remains after the step and 59.4 after
            // damping. The next frame leaves 35.3. On the third frame the step is under half a
            // point, the remainder becomes 0 and the flick ends.
            flickMove_ *= decelerationPercent_;
            if (flickMove_ > -kMinFlickOutside && flickMove_ < kMinFlickOutside)
                flickInProgress_ = false;
        }
    } else if (touchInProgress_) {
        if (deltaMove_ != 0) {
            // The drag delta is used once, so a frame without a move event leaves the offset
            // still.
            setOffset(offset() + deltaMove_);
            deltaMove_ = 0;
        }
    } else if (offset() > lowerBound_ && !bouncingBack_) {
        bounceBackTo(lowerBound_);
    } else if (offset() < upperBound_ && !bouncingBack_) {
        bounceBackTo(upperBound_);
    }
    noScrollActions_ = flickInProgress_ ? false : !moveInProgress_;
}

void ScrollLayer::bounceBackTo(float bound)
{
    KxRef<KxMoveTo> move = KxMoveTo::actionWithDuration(rebounceTime_, KxPointMake(position().x, bound));
    KxRef<KxActionInterval> eased;
    if (usesElastic_)
        eased = KxEaseElasticOut::actionWithAction(move.get());
    else
        eased = KxEaseOut::actionWithAction(move.get(), rebounceRate_);
    KxRef<KxFiniteTimeAction> chain =
        KxSequence::actions({eased, KxCallFunc::actionWithTarget(this, &ScrollLayer::bounceFinished)});
    // The flag is set before the action runs so that the next update already sees it.
    bounceStarted();
    runAction(chain.get());
}

void ScrollLayer::bounceStarted()
{
    bouncingBack_ = true;
    KXLOG("bounce anim started");
}

void ScrollLayer::bounceFinished()
{
    bouncingBack_ = false;
    KXLOG("bounce anim finished");
}

void ScrollLayer::enable()
{
    setIsTouchEnabled(true);
    KXLOG("enabling ScrollLayer");
}

void ScrollLayer::disable()
{
    setIsTouchEnabled(false);
    KXLOG("disabling ScrollLayer");
}

void ScrollLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    for (const KxRef<platform::Touch>& touch : touches) {
        const KxPoint location = glLocation(touch.get());
        if (location.y <= 0)
            continue;
        // All three positions start at the touch, so a release without any movement gives a flick
        // of 0.
        oldPos_ = currentPos_ = originPos_ = location;
        touchInProgress_ = true;
        moveInProgress_ = false;
        flickInProgress_ = false;
        startTime_ = touch->timestamp();
        // Grabbing the list cancels a bounce in flight. Its finish callback will then never run,
        // so the flag is cleared here by hand.
        stopAllActions();
        bouncingBack_ = false;
    }
    passToRows(touches, &ButtonContainer::updateOnTouch);
}

void ScrollLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    for (const KxRef<platform::Touch>& touch : touches) {
        const KxPoint location = glLocation(touch.get());
        if (location.y <= 0)
            continue;
        oldPos_ = currentPos_;
        currentPos_ = location;
        // A finger moving up 20 GL points gives a delta of 15, which the next update adds to the
        // offset.
        deltaMove_ = (currentPos_.y - oldPos_.y) * dragMultiplier_;
        moveInProgress_ = true;
    }
    passToRows(touches, &ButtonContainer::updateOnMove);
}

void ScrollLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    for (const KxRef<platform::Touch>& touch : touches) {
        const KxPoint location = glLocation(touch.get());
        if (location.y <= 0)
            continue;
        oldPos_ = location;
        deltaMove_ = 0;
        // The flick is measured from where the touch began, not from the last move.
        flickMove_ = currentPos_.y - originPos_.y;
        touchInProgress_ = moveInProgress_ = false;
        const double dt = touch->timestamp() - startTime_;
        // A release 0.1 s after touch-down with 50 points moved gives 50 × (0.9 + 6) = 345. After
        // 1 s or more the factor stays at 6.
        flickMove_ *= float(std::max(1 - dt, 0.0)) + flickSpeedMultiplier_;
        flickMove_ = std::clamp(flickMove_, -kMaxFlick, kMaxFlick);
        // A slower release still ends the drag. It leaves flickMove_ unused, and a list outside
        // its bounds bounces back.
        if (flickMove_ != 0 && dt < flickMaxTime_)
            flickInProgress_ = true;
    }
    passToRows(touches, &ButtonContainer::updateOnRelease);
}

void ScrollLayer::passToRows(const platform::TouchSet& touches, void (ButtonContainer::*update)(KxPoint))
{
    ButtonContainer* rows = rowContainer();
    if (!rows)
        return;
    for (const KxRef<platform::Touch>& touch : touches) {
        // Rows get touches only while the last update saw no flick and no drag.
        if (!noScrollActions_ || glLocation(touch.get()).y <= kRowTouchFloor)
            continue;
        (rows->*update)(convertTouchToNodeSpace(touch.get()));
    }
}

void ScrollLayer::setOffset(float offset)
{
    // Only y changes; x stays where it is.
    setPosition(KxPointMake(position().x, offset));
}
