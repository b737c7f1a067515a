// Transitions in which the outgoing scene's tiles disappear over the incoming scene drawn
// below it: turned off in a fixed random order, or faded out towards the top right, the
// bottom left, upwards or downwards. The grid has 12 rows and as many columns as keep the
// tiles square-ish (18 on a 480 x 320 window).
#pragma once

#include "engine/effects/KxTransitionScene.h"
#include "engine/support/KxTypes.h"

class KxTransitionTurnOffTiles : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionTurnOffTiles> transitionWithDuration(float duration, KxScene* scene);
    // Incoming below.
    void sceneOrder() override;
    void onEnter() override;
    // The action itself.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;
};

class KxTransitionFadeTR : public KxTransitionScene, public KxTransitionEaseScene {
public:
    static KxRef<KxTransitionFadeTR> transitionWithDuration(float duration, KxScene* scene);
    // Incoming below.
    void sceneOrder() override;
    void onEnter() override;
    // The tile action of the effect over the grid.
    virtual KxRef<KxActionInterval> actionWithSize(kxGridSize size);
    // The action itself.
    KxRef<KxActionInterval> easeActionWithAction(KxActionInterval* action) override;
};

class KxTransitionFadeBL : public KxTransitionFadeTR {
public:
    static KxRef<KxTransitionFadeBL> transitionWithDuration(float duration, KxScene* scene);
    KxRef<KxActionInterval> actionWithSize(kxGridSize size) override;
};

class KxTransitionFadeUp : public KxTransitionFadeTR {
public:
    static KxRef<KxTransitionFadeUp> transitionWithDuration(float duration, KxScene* scene);
    KxRef<KxActionInterval> actionWithSize(kxGridSize size) override;
};

class KxTransitionFadeDown : public KxTransitionFadeTR {
public:
    static KxRef<KxTransitionFadeDown> transitionWithDuration(float duration, KxScene* scene);
    KxRef<KxActionInterval> actionWithSize(kxGridSize size) override;
};

// The tile grid of these transitions for the window.
kxGridSize kxTransitionTileGrid();
