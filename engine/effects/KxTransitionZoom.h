// Transitions that zoom the scenes: the outgoing scene spins away while shrinking and the
// incoming one spins in (rotate-zoom); the outgoing scene shrinks and jumps out to the left
// while the incoming one jumps in from the right and grows (jump-zoom); the outgoing scene
// shrinks towards the left third while the incoming one grows from the right third
// (shrink-grow, eased out).
#pragma once

#include "engine/effects/KxTransitionScene.h"

class KxTransitionRotoZoom : public KxTransitionScene {
public:
    static KxRef<KxTransitionRotoZoom> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
};

class KxTransitionJumpZoom : public KxTransitionScene {
public:
    static KxRef<KxTransitionJumpZoom> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
};

class KxTransitionShrinkGrow : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionShrinkGrow> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
    // Eased out, rate 2.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;
};
