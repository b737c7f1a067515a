/*
 * Intersects two infinite lines by solving for both parameters through dot products. It refuses
 * zero-length direction vectors and near-parallel lines before dividing.
 */
#include "KxPointExtension.h"

bool kxpLineIntersect(KxPoint A, KxPoint B, KxPoint C, KxPoint D, float* S, float* T)
{
    KxPoint p13 = kxpSub(A, C);
    KxPoint p43 = kxpSub(D, C);
    KxPoint p21 = kxpSub(B, A);
    if (kxpFuzzyEqual(p43, KxPointZero, FLT_EPSILON) || kxpFuzzyEqual(p21, KxPointZero, FLT_EPSILON))
        return false;

    float d1343 = kxpDot(p13, p43);
    float d4321 = kxpDot(p43, p21);
    float d1321 = kxpDot(p13, p21);
    float d4343 = kxpDot(p43, p43);
    float d2121 = kxpDot(p21, p21);
    // This is |B-A|²|D-C|² minus their dot product squared, which is zero when the lines are
    // parallel.
    float denom = d2121 * d4343 - d4321 * d4321;
    if (fabsf(denom) < FLT_EPSILON)
        return false;

    float s = (d1343 * d4321 - d1321 * d4343) / denom;
    *S = s;
    *T = (d1343 + d4321 * s) / d4343;
    return true;
}
