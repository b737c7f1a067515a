// Transitions that push the outgoing scene out with the incoming one: both travel together,
// edge to edge (half a point of overlap), by one window width or height, eased out. The
// incoming scene comes from the left, right, top or bottom.
#pragma once

#include "engine/effects/KxTransitionScene.h"

class KxTransitionSlideInL : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionSlideInL> transitionWithDuration(float duration, KxScene* scene);
    // Incoming below.
    void sceneOrder() override;
    void onEnter() override;
    // Places the incoming scene at its start: one window (less half a point) to the left.
    virtual void initScenes();
    // One scene's move, asked once for each scene.
    virtual KxRef<KxActionInterval> action();
    // Eased out, rate 2.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;

protected:
    // The window less half a point, so that the scenes overlap by that much.
    static KxSize adjustedWinSize();
};

class KxTransitionSlideInR : public KxTransitionSlideInL {
public:
    static KxRef<KxTransitionSlideInR> transitionWithDuration(float duration, KxScene* scene);
    // Incoming on top.
    void sceneOrder() override;
    void initScenes() override;
    KxRef<KxActionInterval> action() override;
};

class KxTransitionSlideInT : public KxTransitionSlideInL {
public:
    static KxRef<KxTransitionSlideInT> transitionWithDuration(float duration, KxScene* scene);
    // Incoming below.
    void sceneOrder() override;
    void initScenes() override;
    KxRef<KxActionInterval> action() override;
};

class KxTransitionSlideInB : public KxTransitionSlideInL {
public:
    static KxRef<KxTransitionSlideInB> transitionWithDuration(float duration, KxScene* scene);
    // Incoming on top.
    void sceneOrder() override;
    void initScenes() override;
    KxRef<KxActionInterval> action() override;
};
