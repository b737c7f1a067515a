/*
 * Implements the layer's registration with the touch dispatcher and the shared accelerometer. The
 * enable flags may change at any time. While the layer is running a change takes effect at once;
 * otherwise onEnter, onEnterTransitionDidFinish and onExit act on the flags. Each of those hooks
 * updates the registration before passing on to KxNode.
 */
#include "KxLayer.h"

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "platform/KxAssert.h"

KxLayer::KxLayer()
{
    anchorPoint_ = KxPoint{0.5f, 0.5f};
    // The size is read from the shared director, so constructing a layer makes the director if
    // none exists.
    setContentSize(KxDirector::sharedDirector()->winSize());
    setIsRelativeAnchorPoint(false);
}

KxRef<KxLayer> KxLayer::node()
{
    return kxMake<KxLayer>();
}

void KxLayer::setIsTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled_)
        return;
    isTouchEnabled_ = enabled;
    // Not running yet: onEnter registers the layer later.
    if (!isRunning_)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        KxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

void KxLayer::setIsAccelerometerEnabled(bool enabled)
{
    if (enabled == isAccelerometerEnabled_)
        return;
    isAccelerometerEnabled_ = enabled;
    if (isRunning_)
        platform::Accelerometer::sharedAccelerometer().setDelegate(enabled ? this : nullptr);
}

void KxLayer::registerWithTouchDispatcher()
{
    KxTouchDispatcher::sharedDispatcher()->addStandardDelegate(this, 0);
}

void KxLayer::onEnter()
{
    if (isTouchEnabled_)
        registerWithTouchDispatcher();
    KxNode::onEnter();
}

void KxLayer::onEnterTransitionDidFinish()
{
    if (isAccelerometerEnabled_)
        platform::Accelerometer::sharedAccelerometer().setDelegate(this);
    KxNode::onEnterTransitionDidFinish();
}

void KxLayer::onExit()
{
    if (isTouchEnabled_)
        KxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    if (isAccelerometerEnabled_)
        platform::Accelerometer::sharedAccelerometer().setDelegate(nullptr);
    KxNode::onExit();
}

bool KxLayer::kxTouchBegan(platform::Touch*, const platform::Event&)
{
    KXAssert(false, "Layer#kxTouchBegan override me");
    return false;
}
