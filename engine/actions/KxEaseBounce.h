// Bounce eases: a ball dropped and bouncing to rest (Out), its mirror (In) and both (In-Out).
// In and Out are each other's reverse.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseBounce : public KxEaseKind<KxEaseBounce> {
public:
    using KxEaseKind::KxEaseKind;
    // The height of the bounces after x of their time (see KxEaseCurves.h).
    static float bounceTime(float x);
};

class KxEaseBounceIn : public KxEaseKind<KxEaseBounceIn, KxEaseBounce> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseBounceOut : public KxEaseKind<KxEaseBounceOut, KxEaseBounce> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseBounceInOut : public KxEaseKind<KxEaseBounceInOut, KxEaseBounce> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};
