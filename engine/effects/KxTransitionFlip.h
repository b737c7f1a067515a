// Flip transitions: the outgoing scene turns edge-on about the window's horizontal, vertical
// or diagonal axis during the first half and disappears, the incoming scene turns from
// edge-on to flat during the second half; the zoom kinds also shrink the outgoing scene to
// half and grow the incoming one from half. Orientation 1 (0 for the vertical kinds) turns
// one way, any other value the other way. Made without an orientation: 0.
#pragma once

#include "engine/effects/KxTransitionScene.h"

// Declares one flip kind: the factories and its onEnter.
#define KX_DECLARE_FLIP(Name)                                                                           \
    class Name : public KxTransitionSceneOriented {                                                     \
    public:                                                                                             \
        static KxRef<Name> transitionWithDuration(float duration, KxScene* scene);                      \
        static KxRef<Name> transitionWithDuration(float duration, KxScene* scene, int orientation);     \
        void onEnter() override;                                                                        \
    };

KX_DECLARE_FLIP(KxTransitionFlipX)
KX_DECLARE_FLIP(KxTransitionFlipY)
KX_DECLARE_FLIP(KxTransitionFlipAngular)
KX_DECLARE_FLIP(KxTransitionZoomFlipX)
KX_DECLARE_FLIP(KxTransitionZoomFlipY)
KX_DECLARE_FLIP(KxTransitionZoomFlipAngular)

#undef KX_DECLARE_FLIP
