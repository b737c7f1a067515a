/*
 * Implements the base of every modal box: it registers as a targeted touch delegate at near-lowest
 * priority, converts each touch to GL coordinates and hands it to each registered button group in
 * the order the groups were added. Subclasses fill the list with addTouchGroup and can swap one
 * group in place with replaceTouchGroup. showPopup plays the pop-in scale animation on the layer
 * itself.
 */
#include "ModalLayer.h"

#include <algorithm>

#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "game/widgets/ButtonContainer.h"
#include "platform/Touch.h"

namespace {

constexpr float kPopStep = 0.1375f;

// Touches arrive in view coordinates; every handler converts them first, so the groups are always
// given GL points.
KxPoint glLocation(platform::Touch* touch)
{
    return KxDirector::sharedDirector()->convertToGL(touch->locationInView());
}

} // namespace

ModalLayer::ModalLayer()
{
    setIsTouchEnabled(true);
}

void ModalLayer::registerWithTouchDispatcher()
{
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kModalPriority, true);
}

bool ModalLayer::kxTouchBegan(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = glLocation(touch);
    // Every group is given the same point, so a touch over overlapping groups reaches all of them,
    // in the order they were added.
    for (ButtonContainer* group : touchGroups_)
        group->updateOnTouch(location);
    return true;
}

void ModalLayer::kxTouchMoved(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = glLocation(touch);
    // Moves and releases go through the same group list and conversion as the first touch.
    for (ButtonContainer* group : touchGroups_)
        group->updateOnMove(location);
}

void ModalLayer::kxTouchEnded(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = glLocation(touch);
    for (ButtonContainer* group : touchGroups_)
        group->updateOnRelease(location);
}

void ModalLayer::showPopup()
{
    // A pop-in cut short by an early close must not play on under the next one.
    stopAllActions();
    // Hidden at once, so the layer's current scale is not shown for a frame before the sequence's
    // own hide runs.
    setVisible(false);
    // The zero-length scale to 0 while hidden sets the starting size, so after the show and the
    // short delay the overshoot grows from nothing.
    runAction(KxSequence::actions({KxHide::action(), KxScaleTo::actionWithDuration(0, 0), KxShow::action(),
                                   KxDelayTime::actionWithDuration(0.05f),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.2f),
                                   KxScaleTo::actionWithDuration(kPopStep, 0.95f),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.1f),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.0f)})
                  .get());
}

void ModalLayer::replaceTouchGroup(ButtonContainer* replaced, ButtonContainer* replacement)
{
    // std::replace swaps every occurrence: a group added twice is replaced at each of its places,
    // and a group not in the list leaves the list unchanged.
    std::replace(touchGroups_.begin(), touchGroups_.end(), replaced, replacement);
}
