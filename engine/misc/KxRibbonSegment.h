// KxRibbonSegment: a block of up to 50 points of a ribbon, two edge vertices a point, with
// the time each point was added. Drawing fades every point out over the fade time and skips
// the faded points at its start by moving begin; once begin has passed the last slot the
// segment is finished and its ribbon recycles it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/support/KxTypes.h"
#include "platform/KxObject.h"

inline constexpr uint32_t kKxRibbonSegmentPoints = 50;

class KxRibbonSegment : public KxObject {
public:
    // Empty: end 0, begin 0, not finished.
    void reset();
    // Draws points begin to end - 1 as a triangle strip with the texture and blend already
    // set. At ribbon time 0 the strip takes the colour as a whole; otherwise each point gets
    // the colour's r, g, b and an alpha that falls from 255 to 0 over fadeTime.
    void draw(float curTime, float fadeTime, kxColor4B color);
    // "<KxRibbonSegment = address | end = end, begin = begin>"
    std::string description() const;

    // Per point: edge vertex 1 x, y, z, edge vertex 2 x, y, z (pixels).
    std::array<float, kKxRibbonSegmentPoints * 6> verts{};
    // Per point: u, v of edge vertex 1, then of edge vertex 2.
    std::array<float, kKxRibbonSegmentPoints * 4> coords{};
    // Per point: r, g, b, a of each edge vertex.
    std::array<uint8_t, kKxRibbonSegmentPoints * 8> colors{};
    std::array<float, kKxRibbonSegmentPoints> creationTime{};
    bool finished = false;
    uint32_t end = 0;
    uint32_t begin = 0;
};
