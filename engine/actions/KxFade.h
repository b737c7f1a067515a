// Opacity over time, on a target with the colour protocol: KxFadeIn from 0 to 255, KxFadeOut
// from 255 to 0 (each the other's reverse), KxFadeTo from the opacity at the start to a given
// one (0 when made without one).
#pragma once

#include <cstdint>

#include "engine/actions/KxActionInterval.h"

class KxFadeIn : public KxActionInterval {
public:
    using KxActionInterval::KxActionInterval;
    static KxRef<KxFadeIn> actionWithDuration(float duration);

    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};

class KxFadeOut : public KxActionInterval {
public:
    using KxActionInterval::KxActionInterval;
    static KxRef<KxFadeOut> actionWithDuration(float duration);

    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};

class KxFadeTo : public KxActionInterval {
public:
    explicit KxFadeTo(float duration, uint8_t opacity = 0);
    // Without an opacity it fades to 0.
    static KxRef<KxFadeTo> actionWithDuration(float duration, uint8_t opacity = 0);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    uint8_t toOpacity_ = 0;
    uint8_t fromOpacity_ = 0;
};
