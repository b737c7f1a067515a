// Back eases: overshoot by 1.70158 (In dips below 0 first, Out goes past 1). In and Out are
// each other's reverse.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseBackIn : public KxEaseKind<KxEaseBackIn> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseBackOut : public KxEaseKind<KxEaseBackOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseBackInOut : public KxEaseKind<KxEaseBackInOut> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};
