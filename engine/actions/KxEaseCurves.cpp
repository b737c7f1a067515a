/*
 * Computes the ease curves in float; the power eases share a sign-keeping power, and bounce In,
 * Out and In-Out all reuse one piecewise-parabola step by mirroring and halving.
 */
#include "KxEaseCurves.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kOvershoot = 1.70158f;
constexpr float kOvershootPlusOne = 2.70158f;
// The In-Out overshoot is the plain one times 1.525.
constexpr float kInOutOvershoot = 2.5949094f;
constexpr float kInOutOvershootPlusOne = 3.5949094f;

float power(float base, float exponent)
{
    // pow of a negative base with a fractional exponent is NaN, so the sign is moved outside, as
    // in power(-0.25, 0.5) = -0.5; whole exponents keep pow's own sign.
    if (base < 0 && exponent != std::trunc(exponent))
        return -std::pow(-base, exponent);
    return std::pow(base, exponent);
}
}  // namespace

float kxEaseIn(float t, float rate)
{
    return power(t, rate);
}

float kxEaseOut(float t, float rate)
{
    return power(t, 1 / rate);
}

float kxEaseInOut(float t, float rate)
{
    // t is doubled onto each half: rate 2 at t = 0.25 gives 0.125, and at t = 0.75 it gives 1 -
    // 0.125 = 0.875.
    float r = t * 2;
    if (r < 1)
        return 0.5f * power(r, rate);
    return 1 - 0.5f * power(2 - r, rate);
}

float kxEaseExponentialIn(float t)
{
    // t = 0 is special-cased because 2^-10 - 0.001 is slightly below 0.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
}

float kxEaseExponentialOut(float t)
{
    // Without the t = 1 case the curve would end at 1 - 2^-10.
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float kxEaseExponentialInOut(float t)
{
    float r = t * 2;
    if (r < 1)
        return 0.5f * std::pow(2.0f, 10 * (r - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (r - 1)));
}

float kxEaseSineIn(float t)
{
    return 1 - std::cos(t * kHalfPi);
}

float kxEaseSineOut(float t)
{
    return std::sin(t * kHalfPi);
}

float kxEaseSineInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1);
}

float kxEaseElasticIn(float t, float period)
{
    // The formula leaves a small value near 2^-10 in size at t = 0; the quarter-period shift s
    // makes the sine reach 1 as t nears 1.
    if (t == 0 || t == 1)
        return t;
    float s = period * 0.25f;
    float u = t - 1;
    return std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * -2 / period);
}

float kxEaseElasticOut(float t, float period)
{
    if (t == 0 || t == 1)
        return t;
    float s = period * 0.25f;
    return 1 + std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period);
}

float kxEaseElasticInOut(float t, float period)
{
    if (t == 0 || t == 1)
        return t;
    float s = period * 0.25f;
    float u = t * 2 - 1;
    if (u < 0)
        return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
    return 1 + 0.5f * std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / period);
}

float kxEaseBounceTime(float x)
{
    // The thresholds are compared in double precision.
    if (double(x) < 1 / 2.75) {
        return 7.5625f * x * x;
    }
    if (double(x) < 2 / 2.75) {
        float u = x - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (double(x) < 2.5 / 2.75) {
        float u = x - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    float u = x - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float kxEaseBounceIn(float t)
{
    return 1 - kxEaseBounceTime(1 - t);
}

float kxEaseBounceOut(float t)
{
    return kxEaseBounceTime(t);
}

float kxEaseBounceInOut(float t)
{
    if (t < 0.5f)
        return (1 - kxEaseBounceTime(1 - t * 2)) * 0.5f;
    return kxEaseBounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float kxEaseBackIn(float t)
{
    // The curve dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158) = -0.0877.
    return t * t * (kOvershootPlusOne * t - kOvershoot);
}

float kxEaseBackOut(float t)
{
    float u = t - 1;
    return u * u * (kOvershoot + kOvershootPlusOne * u) + 1;
}

float kxEaseBackInOut(float t)
{
    float r = t * 2;
    if (r < 1)
        return r * r * (kInOutOvershootPlusOne * r - kInOutOvershoot) * 0.5f;
    float u = r - 2;
    return 1 + u * u * (kInOutOvershoot + kInOutOvershootPlusOne * u) * 0.5f;
}
