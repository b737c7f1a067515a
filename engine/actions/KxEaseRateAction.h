// The rate (power) eases: KxEaseIn hands on t^rate, KxEaseOut t^(1/rate), KxEaseInOut rate in
// then rate out (see KxEaseCurves.h). Reversed, In and Out keep their class with rate 1/rate;
// In-Out keeps its rate.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseRateAction : public KxActionEase {
public:
    KxEaseRateAction(KxActionInterval* action, float rate);
    static KxRef<KxEaseRateAction> actionWithAction(KxActionInterval* action, float rate);

    float rate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

    // This class around the reversed inner action, with rate 1/rate.
    KxRef<KxFiniteTimeAction> reverse() const override;

protected:
    KxRef<KxActionEase> withAction(KxActionInterval* action) const override;
    template <class T>
    KxRef<KxActionEase> like(KxActionInterval* action) const
    {
        return kxMake<T>(action, rate_);
    }

    float rate_ = 0;
};

class KxEaseIn : public KxEaseKind<KxEaseIn, KxEaseRateAction> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};

class KxEaseOut : public KxEaseKind<KxEaseOut, KxEaseRateAction> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
};

class KxEaseInOut : public KxEaseKind<KxEaseInOut, KxEaseRateAction> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    // Same rate.
    KxRef<KxFiniteTimeAction> reverse() const override;
};
