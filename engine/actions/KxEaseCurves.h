// The easing curves: each maps an action's progress t to the progress its inner action gets.
// All map 0 to 0 and 1 to 1 except the exponential ones (see below); elastic and back curves
// leave 0..1 in between. Pure functions in 32-bit floats.
#pragma once

// t to the power rate. Powers of a negative t with a fractional rate are taken as
// -(|t| to the power rate) instead of NaN (t below 0 comes from an overshooting outer ease).
float kxEaseIn(float t, float rate);
float kxEaseOut(float t, float rate);
// Rate in, then rate out mirrored: 1 - 0.5 (2 - 2t)^rate in the second half, the same values
// as the sign-by-parity form for whole rates and defined for fractional ones.
float kxEaseInOut(float t, float rate);
// 0.999 at t = 1, not 1.
float kxEaseExponentialIn(float t);
float kxEaseExponentialOut(float t);
// 0.00048828125 at t = 0 and 0.99951171875 at t = 1.
float kxEaseExponentialInOut(float t);
float kxEaseSineIn(float t);
float kxEaseSineOut(float t);
float kxEaseSineInOut(float t);
float kxEaseElasticIn(float t, float period);
float kxEaseElasticOut(float t, float period);
// A period of 0 must have been replaced (by 0.45000002) before.
float kxEaseElasticInOut(float t, float period);
// One bounce curve step: the height after x of the bounces' time.
float kxEaseBounceTime(float x);
float kxEaseBounceIn(float t);
float kxEaseBounceOut(float t);
float kxEaseBounceInOut(float t);
float kxEaseBackIn(float t);
float kxEaseBackOut(float t);
float kxEaseBackInOut(float t);
