/*
 * Checks the ease curves as plain functions of progress in three ways: a table of points with
 * their expected values, the shape of BackIn and BounceOut found by sampling, and what fractional
 * rates and negative progress give. Each failed check prints its curve's label and the progress it
 * was given, so one bad row is easy to find.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/KxEaseCurves.h"

namespace {

// One row of the table: a label for the failure message, the curve to call, the progress to feed
// it and the value expected within 2e-6.
struct CurvePoint {
    const char* curve;
    // A std::function lets curves that need a rate or period, wrapped in lambdas, sit in the same
    // table as one-argument curves.
    std::function<float(float)> f;
    float t;
    float expected;
};

// The documented values, the ends and a point inside each curve.
const CurvePoint kPoints[] = {
    {"In rate 2", [](float t) { return kxEaseIn(t, 2); }, 0.5f, 0.25f},
    {"In rate 2", [](float t) { return kxEaseIn(t, 2); }, 1, 1},
    {"Out rate 2", [](float t) { return kxEaseOut(t, 2); }, 0.25f, 0.5f},
    {"InOut rate 2", [](float t) { return kxEaseInOut(t, 2); }, 0.75f, 0.875f},
    {"InOut rate 2", [](float t) { return kxEaseInOut(t, 2); }, 0.25f, 0.125f},
    {"InOut rate 3", [](float t) { return kxEaseInOut(t, 3); }, 0.75f, 0.9375f},
    {"InOut rate 3", [](float t) { return kxEaseInOut(t, 3); }, 1, 1},
    {"ExponentialIn", kxEaseExponentialIn, 0, 0},
    {"ExponentialIn", kxEaseExponentialIn, 1, 0.999f},
    {"ExponentialIn", kxEaseExponentialIn, 0.5f, 0.03125f - 0.001f},
    {"ExponentialOut", kxEaseExponentialOut, 0, 0},
    {"ExponentialOut", kxEaseExponentialOut, 1, 1},
    {"ExponentialOut", kxEaseExponentialOut, 0.1f, 0.5f},
    {"ExponentialInOut", kxEaseExponentialInOut, 0, 0.00048828125f},
    {"ExponentialInOut", kxEaseExponentialInOut, 1, 0.99951171875f},
    {"ExponentialInOut", kxEaseExponentialInOut, 0.5f, 0.5f},
    {"SineIn", kxEaseSineIn, 1, 1},
    {"SineIn", kxEaseSineIn, 2.0f / 3, 0.5f},
    {"SineOut", kxEaseSineOut, 1.0f / 3, 0.5f},
    {"SineInOut", kxEaseSineInOut, 0.5f, 0.5f},
    {"SineInOut", kxEaseSineInOut, 1, 1},
    {"ElasticIn", [](float t) { return kxEaseElasticIn(t, 0.3f); }, 0, 0},
    {"ElasticIn", [](float t) { return kxEaseElasticIn(t, 0.3f); }, 1, 1},
    {"ElasticIn", [](float t) { return kxEaseElasticIn(t, 0.3f); }, 0.9f, -0.25f},
    {"ElasticOut", [](float t) { return kxEaseElasticOut(t, 0.3f); }, 0.1f, 1.25f},
    {"ElasticOut", [](float t) { return kxEaseElasticOut(t, 0.3f); }, 1, 1},
    {"ElasticInOut", [](float t) { return kxEaseElasticInOut(t, 0.45000002f); }, 0.5f, 0.5f},
    {"BounceOut", kxEaseBounceOut, 1 / 2.75f, 1},
    {"BounceOut", kxEaseBounceOut, 0.5f, 0.765625f},
    {"BounceOut", kxEaseBounceOut, 1, 1},
    {"BounceIn", kxEaseBounceIn, 0, 0},
    {"BounceIn", kxEaseBounceIn, 0.5f, 0.234375f},
    {"BounceInOut", kxEaseBounceInOut, 0.25f, 0.1171875f},
    {"BounceInOut", kxEaseBounceInOut, 1, 1},
    {"BackIn", kxEaseBackIn, 1, 1},
    {"BackIn", kxEaseBackIn, 0.5f, -0.0876975f},
    {"BackOut", kxEaseBackOut, 0.5f, 1.0876975f},
    {"BackOut", kxEaseBackOut, 0, 0},
    {"BackInOut", kxEaseBackInOut, 0.5f, 0.5f},
    {"BackInOut", kxEaseBackInOut, 1, 1},
};

TEST(EaseCurves, GiveTheirValues)
{
    // Some rows traced: InOut rate 2 at 0.75 is 1 − 0.5·0.5² = 0.875 and rate 3 is 1 − 0.5·0.5³ =
    // 0.9375. BounceIn at 0.5 is 1 − 0.765625, BounceOut's value there, and BounceInOut at 0.25 is
    // half of that, 0.1171875. BackOut at 0.5 is 1 minus BackIn's −0.0876975. ExponentialIn
    // expects 0.999 at 1, not 1, and ExponentialInOut stops 0.00048828125 short of each end.
    for (const CurvePoint& p : kPoints)
        EXPECT_NEAR(p.f(p.t), p.expected, 2e-6f) << p.curve << " at " << p.t;
}

TEST(EaseCurves, BackInDipsBelowZeroAndBounceOutTouchesOneEarly)
{
    // lowest starts at 0, so only values below zero are recorded; if the curve never dipped,
    // lowestAt would stay 0.
    float lowest = 0, lowestAt = 0;
    // 101 samples, t = 0, 0.01 … 1, so the minimum near t = 0.42 is only found to within a step,
    // hence the 0.01 tolerance.
    for (int i = 0; i <= 100; ++i) {
        float t = float(i) / 100;
        if (kxEaseBackIn(t) < lowest) {
            lowest = kxEaseBackIn(t);
            lowestAt = t;
        }
    }
    EXPECT_NEAR(lowest, -0.1f, 0.001f);
    EXPECT_NEAR(lowestAt, 0.42f, 0.01f);
    // BounceOut reaches 1 at t = 1/2.75, well before the end, and is below 1 again at 0.5
    // (0.765625 in the table).
    EXPECT_FLOAT_EQ(kxEaseBounceOut(1 / 2.75f), 1);
    EXPECT_LT(kxEaseBounceOut(0.5f), 1);
}

TEST(EaseCurves, FractionalRatesAndNegativeProgressGiveNumbers)
{
    // A fractional rate in the second half of an in-out, and an ease nested in an overshooting
    // one (progress below 0), have no real power; they must still hand on a number.
    for (float t : {-0.2f, 0.6f, 0.9f, 1.1f}) {
        // Each curve is tried below 0, inside the range and past 1.
        EXPECT_FALSE(std::isnan(kxEaseInOut(t, 2.5f))) << t;
        EXPECT_FALSE(std::isnan(kxEaseIn(t, 2.5f))) << t;
        EXPECT_FALSE(std::isnan(kxEaseOut(t, 2.5f))) << t;
    }
    // At 0.75 with rate 2.5 the second half gives 1 − 0.5·0.5^2.5 ≈ 0.9116.
    EXPECT_NEAR(kxEaseInOut(0.75f, 2.5f), 1 - 0.5f * std::pow(0.5f, 2.5f), 1e-6f);
    // With a fractional rate the sign is kept and the magnitude is raised to the rate:
    // kxEaseIn(−0.5, 2.5) is −(0.5^2.5) ≈ −0.1768, whereas the whole rate 2 below gives +0.25.
    EXPECT_NEAR(kxEaseIn(-0.5f, 2.5f), -std::pow(0.5f, 2.5f), 1e-6f);
    // Whole rates keep their powers of negative numbers.
    EXPECT_FLOAT_EQ(kxEaseIn(-0.5f, 2), 0.25f);
}

}  // namespace
