/*
 * Checks ease actions, which wrap an interval action and hand it a curved version of their own
 * progress. The fixture runs them on a running node, with a logging Probe inside where the tests
 * need one. The tests check the progress values the probe receives, which type each ease reverses
 * to, how rate and elastic period carry over to reverses and copies, and a few node positions the
 * curves produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/KxEaseBack.h"
#include "engine/actions/KxEaseBounce.h"
#include "engine/actions/KxEaseElastic.h"
#include "engine/actions/KxEaseExponential.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxEaseSine.h"
#include "engine/actions/KxMove.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

namespace {

using Log = std::vector<std::string>;

class EaseActions : public ActionTest {
protected:
    KxRef<Probe> probe(float duration, const std::string& name) { return kxMake<Probe>(duration, &log, name); }
    Log log;
    KxRef<KxNode> node = runningNode();
};

TEST_F(EaseActions, HandTheCurveOfTheirProgressToTheInnerAction)
{
    KxRef<Probe> inner = probe(2, "p");
    KxRef<KxEaseIn> ease = KxEaseIn::actionWithAction(inner, 2);
    EXPECT_FLOAT_EQ(ease->duration(), 2);
    node->runAction(ease);
    tick(0.1f);
    tick(1);
    tick(1);
    // Rate 2 squares the progress: 1 s elapsed of 2 is 0.5, handed on as 0.25.
    EXPECT_EQ(inner->updates, (std::vector<float>{0, 0.25f, 1}));
    // The ease passes start and stop through to the inner probe.
    EXPECT_EQ(log, (Log{"p.start", "p 0", "p 0.25", "p 1", "p.stop"}));
}

TEST_F(EaseActions, ReverseToTheirCounterpartAroundTheReversedInnerAction)
{
    // Pairs each ease maker with the type its reverse must have: In and Out swap, while InOut and
    // the plain ease keep their own type.
    struct Case {
        std::function<KxRef<KxActionEase>(KxActionInterval*)> make;
        const std::type_info& reverse;
    };
    const Case cases[] = {
        {[](KxActionInterval* a) { return KxEaseExponentialIn::actionWithAction(a); }, typeid(KxEaseExponentialOut)},
        {[](KxActionInterval* a) { return KxEaseExponentialOut::actionWithAction(a); }, typeid(KxEaseExponentialIn)},
        {[](KxActionInterval* a) { return KxEaseExponentialInOut::actionWithAction(a); }, typeid(KxEaseExponentialInOut)},
        {[](KxActionInterval* a) { return KxEaseSineIn::actionWithAction(a); }, typeid(KxEaseSineOut)},
        {[](KxActionInterval* a) { return KxEaseSineOut::actionWithAction(a); }, typeid(KxEaseSineIn)},
        {[](KxActionInterval* a) { return KxEaseSineInOut::actionWithAction(a); }, typeid(KxEaseSineInOut)},
        {[](KxActionInterval* a) { return KxEaseBounceIn::actionWithAction(a); }, typeid(KxEaseBounceOut)},
        {[](KxActionInterval* a) { return KxEaseBounceOut::actionWithAction(a); }, typeid(KxEaseBounceIn)},
        {[](KxActionInterval* a) { return KxEaseBounceInOut::actionWithAction(a); }, typeid(KxEaseBounceInOut)},
        {[](KxActionInterval* a) { return KxEaseBackIn::actionWithAction(a); }, typeid(KxEaseBackOut)},
        {[](KxActionInterval* a) { return KxEaseBackOut::actionWithAction(a); }, typeid(KxEaseBackIn)},
        {[](KxActionInterval* a) { return KxEaseBackInOut::actionWithAction(a); }, typeid(KxEaseBackInOut)},
        {[](KxActionInterval* a) { return KxEaseElasticIn::actionWithAction(a, 0.4f); }, typeid(KxEaseElasticOut)},
        {[](KxActionInterval* a) { return KxEaseElasticOut::actionWithAction(a, 0.4f); }, typeid(KxEaseElasticIn)},
        {[](KxActionInterval* a) { return KxEaseElasticInOut::actionWithAction(a, 0.4f); }, typeid(KxEaseElasticInOut)},
        {[](KxActionInterval* a) { return KxActionEase::actionWithAction(a); }, typeid(KxActionEase)},
    };
    for (const Case& c : cases) {
        // A fresh probe per case, so each reversed inner action logs as p~.
        KxRef<KxActionEase> ease = c.make(probe(1.5f, "p"));
        KxRef<KxFiniteTimeAction> reversed = ease->reverse();
        EXPECT_EQ(typeid(*reversed), c.reverse) << typeid(*ease).name();
        EXPECT_FLOAT_EQ(reversed->duration(), 1.5f);
        EXPECT_EQ(typeid(*ease->copy()), typeid(*ease));
        // Elastic reverses keep the 0.4 period.
        if (auto* elastic = dynamic_cast<KxEaseElastic*>(reversed.get())) {
            EXPECT_FLOAT_EQ(elastic->period(), 0.4f);
        }
        log.clear();
        reversed->startWithTarget(node);
        // Starting the reverse starts p's reverse, so the reverse wraps the reversed inner action
        // rather than p.
        EXPECT_EQ(log, (Log{"p~.start"})) << typeid(*ease).name();
    }
}

TEST_F(EaseActions, RateReversesInvertTheRateExceptInOut)
{
    // The reference dynamic_cast throws std::bad_cast if the action is not a rate action.
    auto rateOf = [](const KxRef<KxFiniteTimeAction>& a) { return dynamic_cast<KxEaseRateAction&>(*a).rate(); };
    KxRef<KxFiniteTimeAction> in = KxEaseIn::actionWithAction(probe(1, "p"), 2)->reverse();
    EXPECT_EQ(typeid(*in), typeid(KxEaseIn));
    // EaseIn with rate 2 reverses to EaseIn with rate 1 / 2.
    EXPECT_FLOAT_EQ(rateOf(in), 0.5f);
    EXPECT_FLOAT_EQ(rateOf(KxEaseOut::actionWithAction(probe(1, "p"), 4)->reverse()), 0.25f);
    // InOut keeps its rate in a reverse, and so does a copy.
    EXPECT_FLOAT_EQ(rateOf(KxEaseInOut::actionWithAction(probe(1, "p"), 3)->reverse()), 3);
    EXPECT_FLOAT_EQ(rateOf(KxEaseInOut::actionWithAction(probe(1, "p"), 3)->copy()), 3);
}

TEST_F(EaseActions, ElasticInOutWithPeriodZeroUsesItsDefaultAndPlainElasticCannotReverse)
{
    KxRef<KxEaseElasticInOut> ease = KxEaseElasticInOut::actionWithAction(probe(1, "p"), 0);
    // An elastic made without a period gets 0.3.
    EXPECT_FLOAT_EQ(KxEaseElasticOut::actionWithAction(probe(1, "q"))->period(), 0.3f);
    ease->startWithTarget(node);
    ease->update(0.25f);
    // Made with period 0, InOut reports 0.45 once updated, which is 1.5 times the 0.3 default.
    EXPECT_FLOAT_EQ(ease->period(), 0.45000002f);
    // Plain KxEaseElastic has no reverse and asserts; a null inner action also asserts.
    EXPECT_THROW(KxEaseElastic::actionWithAction(probe(1, "r"))->reverse(), KxAssertionError);
    EXPECT_THROW(KxEaseSineIn::actionWithAction(nullptr), KxAssertionError);
}

TEST_F(EaseActions, ExponentialInStopsShortAndBackOutOvershoots)
{
    node->runAction(KxEaseExponentialIn::actionWithAction(KxMoveBy::actionWithDuration(1, kxp(100, 0))));
    tick(0.1f);
    tick(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // The curve ends at 99.9 rather than 100, even though the action is removed on that frame.
    EXPECT_NEAR(node->position().x, 99.9f, 1e-4f);

    node->setPosition(KxPointZero);
    node->runAction(KxEaseBackOut::actionWithAction(KxMoveBy::actionWithDuration(1, kxp(100, 0))));
    tick(0.1f);
    tick(0.5f);
    // At half progress the back-out curve is already past the end, at about 108.77.
    EXPECT_NEAR(node->position().x, 108.76975f, 1e-3f);
}

TEST_F(EaseActions, FractionalInOutRateNeverWritesNaN)
{
    node->runAction(KxEaseInOut::actionWithAction(KxMoveBy::actionWithDuration(1, kxp(100, 0)), 2.5f));
    tick(0.1f);
    tick(0.75f);
    // Progress 0.75 lies in the second half and must equal 1 - 0.5 × (2 × (1 - 0.75))^2.5, a
    // non-negative base. std::pow of a negative base with a fractional exponent gives NaN.
    EXPECT_NEAR(node->position().x, 100 * (1 - 0.5f * std::pow(0.5f, 2.5f)), 1e-3f);
}

}  // namespace
