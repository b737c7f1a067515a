// Radial wipe transitions: a picture of the outgoing scene is wiped away around the window's
// centre, counter-clockwise or clockwise from 12 o'clock, uncovering the live incoming scene.
#pragma once

#include "engine/effects/KxTransitionScene.h"

// The tag of the wipe's progress node.
inline constexpr int kKxSceneRadialTag = 0xC001;

class KxTransitionRadialCCW : public KxTransitionScene {
public:
    static KxRef<KxTransitionRadialCCW> transitionWithDuration(float duration, KxScene* scene);
    // Incoming below.
    void sceneOrder() override;
    void onEnter() override;
    void onExit() override;
    // The progress timer type of the wipe.
    virtual int32_t radialType() const;
};

class KxTransitionRadialCW : public KxTransitionRadialCCW {
public:
    static KxRef<KxTransitionRadialCW> transitionWithDuration(float duration, KxScene* scene);
    int32_t radialType() const override;
};
