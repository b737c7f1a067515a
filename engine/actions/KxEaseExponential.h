// Exponential eases: powers of 2 (the In curve ends at 0.999, not 1). In and Out are each
// other's reverse.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseExponentialIn : public KxEaseKind<KxEaseExponentialIn> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseExponentialOut : public KxEaseKind<KxEaseExponentialOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseExponentialInOut : public KxEaseKind<KxEaseExponentialInOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};
