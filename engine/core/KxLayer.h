// KxLayer: a node the size of the window that can take touches and accelerometer readings.
// With touches enabled it is registered with the touch dispatcher while it runs: from its
// onEnter (before its children enter, so a child layer is served before its parent) to its
// onExit. The default registration is a standard delegate at priority 0; a layer that wants
// single touches overrides registerWithTouchDispatcher to register as a targeted delegate,
// and must then override kxTouchBegan. With the accelerometer enabled it is the shared
// accelerometer's delegate from the end of its entering transition to its exit.
#pragma once

#include "engine/core/KxNode.h"
#include "engine/core/KxTouchDelegateProtocol.h"
#include "platform/Accelerometer.h"

class KxLayer : public KxNode,
                public KxStandardTouchDelegate,
                public KxTargetedTouchDelegate,
                public platform::AccelerometerDelegate {
public:
    KxLayer();

    static KxRef<KxLayer> node();

    bool isTouchEnabled() const { return isTouchEnabled_; }
    // While running, registers or removes the layer at once.
    void setIsTouchEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return isAccelerometerEnabled_; }
    void setIsAccelerometerEnabled(bool enabled);

    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Asserts "Layer#kxTouchBegan override me": only a layer that registers as a targeted
    // delegate receives it, and such a layer must say which touches it claims.
    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;

private:
    bool isTouchEnabled_ = false;
    bool isAccelerometerEnabled_ = false;
};
