// The page-turn transition: forwards, the outgoing scene curls away like a page over the
// incoming scene; backwards, the incoming scene uncurls over the outgoing one.
#pragma once

#include "engine/effects/KxTransitionScene.h"
#include "engine/support/KxTypes.h"

class KxTransitionPageTurn : public KxTransitionScene {
public:
    // Forwards.
    static KxRef<KxTransitionPageTurn> transitionWithDuration(float duration, KxScene* scene);
    static KxRef<KxTransitionPageTurn> transitionWithDuration(float duration, KxScene* scene, bool backwards);
    using KxTransitionScene::initWithDuration;
    // The direction is stored first: it decides the scene order.
    void initWithDuration(float duration, KxScene* scene, bool backwards);

    // Incoming on top when backwards.
    void sceneOrder() override;
    void onEnter() override;
    // The page curl over the grid, played backwards when backwards.
    KxRef<KxActionInterval> actionWithSize(kxGridSize size);

private:
    bool back_ = false;
};
