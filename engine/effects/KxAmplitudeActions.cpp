/*
 * Each wrapper starts the inner effect on its own target. On every update it sets the inner
 * effect's amplitude rate from amplitudeRateAt(t), then forwards the same t. The subclasses differ
 * only in that curve. reverse wraps the reversed inner action and copy wraps a copy, both with the
 * wrapper's duration.
 */
#include "KxAmplitudeActions.h"

#include <cmath>

#include "engine/effects/KxAmplitude.h"
#include "platform/KxAssert.h"

KxAmplitudeAction::KxAmplitudeAction(KxActionInterval* action, float duration)
    : KxActionInterval(duration), other_(action)
{
    KXAssert(action, "Argument must be non-nil");
}

void KxAmplitudeAction::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // The inner action is driven only through this wrapper: it is started here and updated from
    // update.
    other_->startWithTarget(target);
}

void KxAmplitudeAction::update(float t)
{
    // The rate is set first so the inner update already draws with the new amplitude. An inner
    // action without an amplitude makes this call throw.
    kxSetAmplitudeRate(other_.get(), amplitudeRateAt(t));
    other_->update(t);
}

KxRef<KxActionInterval> KxAmplitudeAction::reversedOther() const
{
    // kxRefCast narrows the reversed inner action back to an interval action so it can be wrapped
    // again.
    return kxRefCast<KxActionInterval>(other_->reverse());
}

KxRef<KxAccelAmplitude> KxAccelAmplitude::actionWithAction(KxActionInterval* action, float duration)
{
    return kxMake<KxAccelAmplitude>(action, duration);
}

float KxAccelAmplitude::amplitudeRateAt(float t) const
{
    // With rate 2 at t = 0.5 this gives 0.25, so the amplitude builds up slowly at first.
    return powf(t, rate_);
}

KxRef<KxFiniteTimeAction> KxAccelAmplitude::reverse() const
{
    return actionWithAction(reversedOther().get(), duration_);
}

KxRef<KxAction> KxAccelAmplitude::copy() const
{
    // A copy takes a copy of the inner action and carries the rate over, since the factory starts
    // every wrapper at rate 1.
    auto copy = actionWithAction(kxCopy(other_.get()).get(), duration_);
    copy->setRate(rate_);
    return copy;
}

KxRef<KxDeccelAmplitude> KxDeccelAmplitude::actionWithAction(KxActionInterval* action, float duration)
{
    return kxMake<KxDeccelAmplitude>(action, duration);
}

float KxDeccelAmplitude::amplitudeRateAt(float t) const
{
    // This mirrors the accelerating curve: full amplitude at t = 0 and none at t = 1. With rate 2,
    // t = 0.25 gives 0.5625.
    return powf(1 - t, rate_);
}

KxRef<KxFiniteTimeAction> KxDeccelAmplitude::reverse() const
{
    return actionWithAction(reversedOther().get(), duration_);
}

KxRef<KxAction> KxDeccelAmplitude::copy() const
{
    auto copy = actionWithAction(kxCopy(other_.get()).get(), duration_);
    copy->setRate(rate_);
    return copy;
}

KxRef<KxAccelDeccelAmplitude> KxAccelDeccelAmplitude::actionWithAction(KxActionInterval* action, float duration)
{
    return kxMake<KxAccelDeccelAmplitude>(action, duration);
}

float KxAccelDeccelAmplitude::amplitudeRateAt(float t) const
{
    // This is a triangle peaking at the middle: t = 0.25 gives f = 0.5, t = 0.75 gives f = 1 - 0.5
    // = 0.5, and t = 1 gives 0, all before raising f to rate.
    float f = t * 2;
    if (f > 1)
        f = 1 - (f - 1);
    return powf(f, rate_);
}

KxRef<KxFiniteTimeAction> KxAccelDeccelAmplitude::reverse() const
{
    return actionWithAction(reversedOther().get(), duration_);
}

KxRef<KxAction> KxAccelDeccelAmplitude::copy() const
{
    auto copy = actionWithAction(kxCopy(other_.get()).get(), duration_);
    copy->setRate(rate_);
    return copy;
}
