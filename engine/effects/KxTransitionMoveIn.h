// Transitions that bring the incoming scene in over the still outgoing one, from the left,
// right, top or bottom edge of the window to the origin, eased out.
#pragma once

#include "engine/effects/KxTransitionScene.h"

class KxTransitionMoveInL : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionMoveInL> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
    // Places the incoming scene at its start: one window to the left.
    virtual void initScenes();
    // The incoming scene's move: to the origin over the duration.
    virtual KxRef<KxActionInterval> action();
    // Eased out, rate 2.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;
};

class KxTransitionMoveInR : public KxTransitionMoveInL {
public:
    static KxRef<KxTransitionMoveInR> transitionWithDuration(float duration, KxScene* scene);
    void initScenes() override;
};

class KxTransitionMoveInT : public KxTransitionMoveInL {
public:
    static KxRef<KxTransitionMoveInT> transitionWithDuration(float duration, KxScene* scene);
    void initScenes() override;
};

class KxTransitionMoveInB : public KxTransitionMoveInL {
public:
    static KxRef<KxTransitionMoveInB> transitionWithDuration(float duration, KxScene* scene);
    void initScenes() override;
};
