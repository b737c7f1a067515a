// The amplitude wrappers: each runs an inner grid effect (owned, never given to the action
// manager) over its own duration and sets the inner effect's amplitude rate before every
// update: KxAccelAmplitude t^rate, KxDeccelAmplitude (1 - t)^rate, KxAccelDeccelAmplitude
// rising to 1 at the middle and falling back, f^rate with f = 2t, then 2 - 2t.
// The inner action must have an amplitude (see KxAmplitude.h).
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxAmplitudeAction : public KxActionInterval {
public:
    // Asserts the action is there.
    KxAmplitudeAction(KxActionInterval* action, float duration);

    float rate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

    // Starts the wrapper, then the inner action on the same target.
    void startWithTarget(KxNode* target) override;
    void update(float t) override;

protected:
    // The amplitude rate at progress t.
    virtual float amplitudeRateAt(float t) const = 0;
    KxRef<KxActionInterval> reversedOther() const;

    float rate_ = 1.0f;
    KxRef<KxActionInterval> other_;
};

class KxAccelAmplitude : public KxAmplitudeAction {
public:
    using KxAmplitudeAction::KxAmplitudeAction;
    static KxRef<KxAccelAmplitude> actionWithAction(KxActionInterval* action, float duration);
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    float amplitudeRateAt(float t) const override;
};

class KxDeccelAmplitude : public KxAmplitudeAction {
public:
    using KxAmplitudeAction::KxAmplitudeAction;
    static KxRef<KxDeccelAmplitude> actionWithAction(KxActionInterval* action, float duration);
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    float amplitudeRateAt(float t) const override;
};

class KxAccelDeccelAmplitude : public KxAmplitudeAction {
public:
    using KxAmplitudeAction::KxAmplitudeAction;
    static KxRef<KxAccelDeccelAmplitude> actionWithAction(KxActionInterval* action, float duration);
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

protected:
    float amplitudeRateAt(float t) const override;
};
