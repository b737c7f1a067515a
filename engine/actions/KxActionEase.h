// KxActionEase: wraps an interval action and reshapes its time. The ease runs for the inner
// action's duration, works out its own progress t and hands curve(t) to the inner action's
// update; the inner action is started, updated and stopped, never stepped (so a repeat-forever
// or speed cannot be eased). The base passes t unchanged. The curves are in KxEaseCurves.h;
// the families are in KxEaseRateAction.h, KxEaseExponential.h, KxEaseSine.h,
// KxEaseElastic.h, KxEaseBounce.h and KxEaseBack.h.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxActionEase : public KxActionInterval {
public:
    // Asserts "Ease: arguments must be non-nil" for a missing action.
    explicit KxActionEase(KxActionInterval* action);
    static KxRef<KxActionEase> actionWithAction(KxActionInterval* action);

    void startWithTarget(KxNode* target) override;
    void stop() override;
    void update(float t) override;
    // An ease of this class and parameters around the reversed inner action.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    // An ease of this class and parameters around another inner action.
    virtual KxRef<KxActionEase> withAction(KxActionInterval* action) const;
    // The inner action's reverse, or null when it has none that runs over time.
    KxRef<KxActionInterval> reversedAction() const;
    // An ease of class T with this ease's parameters; families with parameters hide it.
    template <class T>
    KxRef<KxActionEase> like(KxActionInterval* action) const
    {
        return kxMake<T>(action);
    }

    KxRef<KxActionInterval> other_;
};


// The factory and the fresh-ease shell of one ease class; Base is its family's base class,
// whose parameters (if any) the factory takes after the action.
template <class Self, class Base = KxActionEase>
class KxEaseKind : public Base {
public:
    using Base::Base;
    template <class... Parameters>
    static KxRef<Self> actionWithAction(KxActionInterval* action, Parameters... parameters)
    {
        return kxMake<Self>(action, parameters...);
    }

protected:
    KxRef<KxActionEase> withAction(KxActionInterval* action) const override
    {
        return this->template like<Self>(action);
    }
};
