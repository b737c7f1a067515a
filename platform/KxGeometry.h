// The platform's geometry values: single-precision points, sizes and rectangles
// (origin bottom left in GL space, top left in view space), and their basic operations.
#pragma once

#include <algorithm>

struct KxPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const KxPoint&, const KxPoint&) = default;
};

struct KxSize {
    float width = 0;
    float height = 0;
    friend bool operator==(const KxSize&, const KxSize&) = default;
};

struct KxRect {
    KxPoint origin;
    KxSize size;
    friend bool operator==(const KxRect&, const KxRect&) = default;
};

inline constexpr KxPoint KxPointZero{0, 0};
inline constexpr KxSize KxSizeZero{0, 0};
inline constexpr KxRect KxRectZero{};

inline KxPoint KxPointMake(float x, float y) { return {x, y}; }
inline KxSize KxSizeMake(float w, float h) { return {w, h}; }
inline KxRect KxRectMake(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

inline float KxRectGetMinX(const KxRect& r) { return std::min(r.origin.x, r.origin.x + r.size.width); }
inline float KxRectGetMaxX(const KxRect& r) { return std::max(r.origin.x, r.origin.x + r.size.width); }
inline float KxRectGetMinY(const KxRect& r) { return std::min(r.origin.y, r.origin.y + r.size.height); }
inline float KxRectGetMaxY(const KxRect& r) { return std::max(r.origin.y, r.origin.y + r.size.height); }
inline float KxRectGetMidX(const KxRect& r) { return r.origin.x + r.size.width / 2; }
inline float KxRectGetMidY(const KxRect& r) { return r.origin.y + r.size.height / 2; }

// True when the point lies inside the rectangle; the maximum edges are outside.
inline bool KxRectContainsPoint(const KxRect& r, KxPoint p)
{
    return p.x >= KxRectGetMinX(r) && p.x < KxRectGetMaxX(r) && p.y >= KxRectGetMinY(r) &&
           p.y < KxRectGetMaxY(r);
}

inline bool KxRectIntersectsRect(const KxRect& a, const KxRect& b)
{
    return KxRectGetMinX(a) < KxRectGetMaxX(b) && KxRectGetMinX(b) < KxRectGetMaxX(a) &&
           KxRectGetMinY(a) < KxRectGetMaxY(b) && KxRectGetMinY(b) < KxRectGetMaxY(a);
}
