/*
 * Elastic ease actions pass the elastic curves, with their period, to the wrapped action; In and
 * Out reverse into each other and keep the period.
 */
#include "KxEaseElastic.h"

#include "engine/actions/KxEaseCurves.h"
#include "platform/KxAssert.h"

KxEaseElastic::KxEaseElastic(KxActionInterval* action, float period) : KxActionEase(action), period_(period) {}

KxRef<KxEaseElastic> KxEaseElastic::actionWithAction(KxActionInterval* action, float period)
{
    return kxMake<KxEaseElastic>(action, period);
}

KxRef<KxFiniteTimeAction> KxEaseElastic::reverse() const
{
    // If the assertion does not stop the program, callers get null.
    KXAssert(false, "Override me");
    return nullptr;
}

KxRef<KxActionEase> KxEaseElastic::withAction(KxActionInterval* action) const
{
    return like<KxEaseElastic>(action);
}

void KxEaseElasticIn::update(float t)
{
    other_->update(kxEaseElasticIn(t, period_));
}

KxRef<KxFiniteTimeAction> KxEaseElasticIn::reverse() const
{
    return KxEaseElasticOut::actionWithAction(reversedAction(), period_);
}

void KxEaseElasticOut::update(float t)
{
    other_->update(kxEaseElasticOut(t, period_));
}

KxRef<KxFiniteTimeAction> KxEaseElasticOut::reverse() const
{
    return KxEaseElasticIn::actionWithAction(reversedAction(), period_);
}

void KxEaseElasticInOut::update(float t)
{
    // A zero period is swapped for 0.45000002 on the first update strictly inside 0..1 and is
    // kept, so period() then reports it; at exactly 0 or 1 the curve returns t and needs no
    // period.
    if (t != 0 && t != 1 && period_ == 0)
        period_ = 0.3f * 1.5f;
    other_->update(kxEaseElasticInOut(t, period_));
}

KxRef<KxFiniteTimeAction> KxEaseElasticInOut::reverse() const
{
    return KxActionEase::reverse();
}
