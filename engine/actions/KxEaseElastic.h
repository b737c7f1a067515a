// Elastic eases: an oscillation that overshoots and settles, of a period (0.3 unless given).
// In and Out are each other's reverse with the same period; the plain KxEaseElastic cannot be
// reversed (asserts "Override me"). An In-Out made with period 0 uses 0.45000002 and reports it.
#pragma once

#include "engine/actions/KxActionEase.h"

class KxEaseElastic : public KxActionEase {
public:
    explicit KxEaseElastic(KxActionInterval* action, float period = 0.3f);
    static KxRef<KxEaseElastic> actionWithAction(KxActionInterval* action, float period = 0.3f);

    float period() const { return period_; }
    void setPeriod(float period) { period_ = period; }

    KxRef<KxFiniteTimeAction> reverse() const override;

protected:
    KxRef<KxActionEase> withAction(KxActionInterval* action) const override;
    template <class T>
    KxRef<KxActionEase> like(KxActionInterval* action) const
    {
        return kxMake<T>(action, period_);
    }

    float period_ = 0;
};

class KxEaseElasticIn : public KxEaseKind<KxEaseElasticIn, KxEaseElastic> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseElasticOut : public KxEaseKind<KxEaseElasticOut, KxEaseElastic> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
};

class KxEaseElasticInOut : public KxEaseKind<KxEaseElasticInOut, KxEaseElastic> {
public:
    using KxEaseKind::KxEaseKind;
    void update(float t) override;
    // Same class and period.
    KxRef<KxFiniteTimeAction> reverse() const override;
};
