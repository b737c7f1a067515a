// Sine eases: a quarter (In, Out) or half (In-Out) cosine wave. In and Out are each other's
// reverse.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseSineIn : public KxEaseKind<KxEaseSineIn> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseSineOut : public KxEaseKind<KxEaseSineOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseSineInOut : public KxEaseKind<KxEaseSineInOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};
