// 2D affine transforms in the platform's convention: a point (x, y) maps to
// (a x + c y + tx, b x + d y + ty). Translate, rotate and scale apply the new operation to
// points before the transform built so far; concat(t1, t2) applies t1 first, then t2.
#pragma once

#include <cmath>

#include "KxGeometry.h"

struct KxAffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;
    friend bool operator==(const KxAffineTransform&, const KxAffineTransform&) = default;
};

inline constexpr KxAffineTransform KxAffineTransformIdentity{};

inline KxAffineTransform KxAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return {a, b, c, d, tx, ty};
}

inline bool KxAffineTransformIsIdentity(const KxAffineTransform& t)
{
    return t == KxAffineTransformIdentity;
}

inline KxAffineTransform KxAffineTransformConcat(const KxAffineTransform& t1, const KxAffineTransform& t2)
{
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

inline KxAffineTransform KxAffineTransformMakeTranslation(float tx, float ty)
{
    return {1, 0, 0, 1, tx, ty};
}

inline KxAffineTransform KxAffineTransformMakeScale(float sx, float sy)
{
    return {sx, 0, 0, sy, 0, 0};
}

// Counter-clockwise with y up, in radians.
inline KxAffineTransform KxAffineTransformMakeRotation(float angle)
{
    float c = cosf(angle);
    float s = sinf(angle);
    return {c, s, -s, c, 0, 0};
}

inline KxAffineTransform KxAffineTransformTranslate(const KxAffineTransform& t, float tx, float ty)
{
    return KxAffineTransformConcat(KxAffineTransformMakeTranslation(tx, ty), t);
}

inline KxAffineTransform KxAffineTransformRotate(const KxAffineTransform& t, float angle)
{
    return KxAffineTransformConcat(KxAffineTransformMakeRotation(angle), t);
}

inline KxAffineTransform KxAffineTransformScale(const KxAffineTransform& t, float sx, float sy)
{
    return KxAffineTransformConcat(KxAffineTransformMakeScale(sx, sy), t);
}

// A transform that cannot be inverted (zero determinant) is returned unchanged.
inline KxAffineTransform KxAffineTransformInvert(const KxAffineTransform& t)
{
    float det = t.a * t.d - t.b * t.c;
    if (det == 0)
        return t;
    float inv = 1 / det;
    return {t.d * inv,
            -t.b * inv,
            -t.c * inv,
            t.a * inv,
            (t.c * t.ty - t.d * t.tx) * inv,
            (t.b * t.tx - t.a * t.ty) * inv};
}

inline KxPoint KxPointApplyAffineTransform(KxPoint p, const KxAffineTransform& t)
{
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

// The smallest axis-aligned rectangle around the four mapped corners.
inline KxRect KxRectApplyAffineTransform(const KxRect& r, const KxAffineTransform& t)
{
    float minX = KxRectGetMinX(r), maxX = KxRectGetMaxX(r);
    float minY = KxRectGetMinY(r), maxY = KxRectGetMaxY(r);
    KxPoint corners[4] = {KxPointApplyAffineTransform({minX, minY}, t),
                          KxPointApplyAffineTransform({maxX, minY}, t),
                          KxPointApplyAffineTransform({minX, maxY}, t),
                          KxPointApplyAffineTransform({maxX, maxY}, t)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const KxPoint& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}
