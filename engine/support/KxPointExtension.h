// Vector arithmetic on points (single precision throughout) and the next power of two.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/KxGeometry.h"

inline KxPoint kxp(float x, float y) { return KxPoint{x, y}; }

inline KxPoint kxpNeg(KxPoint v) { return {-v.x, -v.y}; }
inline KxPoint kxpAdd(KxPoint a, KxPoint b) { return {a.x + b.x, a.y + b.y}; }
inline KxPoint kxpSub(KxPoint a, KxPoint b) { return {a.x - b.x, a.y - b.y}; }
inline KxPoint kxpMult(KxPoint v, float s) { return {v.x * s, v.y * s}; }
inline KxPoint kxpMidpoint(KxPoint a, KxPoint b) { return kxpMult(kxpAdd(a, b), 0.5f); }
inline float kxpDot(KxPoint a, KxPoint b) { return a.x * b.x + a.y * b.y; }
inline float kxpCross(KxPoint a, KxPoint b) { return a.x * b.y - a.y * b.x; }
// Turned a quarter counter-clockwise / clockwise.
inline KxPoint kxpPerp(KxPoint v) { return {-v.y, v.x}; }
inline KxPoint kxpRPerp(KxPoint v) { return {v.y, -v.x}; }
inline float kxpLengthSQ(KxPoint v) { return kxpDot(v, v); }
inline float kxpLength(KxPoint v) { return sqrtf(v.x * v.x + v.y * v.y); }
inline float kxpDistance(KxPoint a, KxPoint b) { return kxpLength(kxpSub(a, b)); }
// No guard for the zero vector: its components come out non-finite.
inline KxPoint kxpNormalize(KxPoint v) { return kxpMult(v, 1.0f / kxpLength(v)); }
// The unit vector at the angle (radians) and back.
inline KxPoint kxpForAngle(float a) { return {cosf(a), sinf(a)}; }
inline float kxpToAngle(KxPoint v) { return atan2f(v.y, v.x); }
inline KxPoint kxpCompMult(KxPoint a, KxPoint b) { return {a.x * b.x, a.y * b.y}; }
inline KxPoint kxpLerp(KxPoint a, KxPoint b, float alpha)
{
    return {a.x * (1.0f - alpha) + b.x * alpha, a.y * (1.0f - alpha) + b.y * alpha};
}

// Inclusive on both axes; any comparison with NaN is false.
inline bool kxpFuzzyEqual(KxPoint a, KxPoint b, float var)
{
    return a.x - var <= b.x && b.x <= a.x + var && a.y - var <= b.y && b.y <= a.y + var;
}

// Rotates v about the pivot; positive angles (radians) turn counter-clockwise with y up.
inline KxPoint kxpRotateByAngle(KxPoint v, KxPoint pivot, float angle)
{
    float dx = v.x - pivot.x;
    float dy = v.y - pivot.y;
    float c = cosf(angle);
    float s = sinf(angle);
    return {pivot.x + dx * c - dy * s, pivot.y + dy * c + dx * s};
}

// True when the line through A and B crosses the line through C and D; the crossing is then
// A + S (B - A) = C + T (D - C). S and T are written only on success.
bool kxpLineIntersect(KxPoint A, KxPoint B, KxPoint C, KxPoint D, float* S, float* T);

// The smallest power of two not below x; 0 for 0 and for anything above 2^31.
inline uint32_t kxNextPOT(uint32_t x)
{
    uint32_t y = x - 1;
    y |= y >> 1;
    y |= y >> 2;
    y |= y >> 4;
    y |= y >> 8;
    y |= y >> 16;
    return y + 1;
}
