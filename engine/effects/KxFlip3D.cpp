/*
 * Flips a single-cell grid. As t runs from 0 to 1, turn moves the two near corners and the two far
 * corners of the sheet along one axis, lifting one edge in z and lowering the other. KxFlipX3D and
 * KxFlipY3D only choose the axis and which corners count as near.
 */
#include "KxFlip3D.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/support/KxException.h"

namespace {

kxGridSize oneCell(kxGridSize gridSize)
{
    // Any size other than 1 x 1 throws, because turn only addresses corners (0, 0) to (1, 1).
    if (!(gridSize == kxGridSize{1, 1}))
        throw KxException("FlipX3D", "Grid size must be (1,1)");
    return gridSize;
}

}  // namespace

KxFlipX3D::KxFlipX3D(float duration) : KxGrid3DAction({1, 1}, duration) {}

KxFlipX3D::KxFlipX3D(kxGridSize gridSize, float duration) : KxGrid3DAction(oneCell(gridSize), duration) {}

KxRef<KxFlipX3D> KxFlipX3D::actionWithDuration(float duration)
{
    return kxMake<KxFlipX3D>(duration);
}

void KxFlipX3D::turn(float t, float kxVertex3F::*axis, std::array<kxGridSize, 2> near, std::array<kxGridSize, 2> far)
{
    float angle = kxGridPI * t;
    float mz = sinf(angle);
    float m = cosf(angle / 2);
    float p = originalVertex({1, 1}).*axis, q = originalVertex({0, 0}).*axis;
    float edge = p;
    // If corner (1, 1) is not beyond (0, 0) on this axis, the grid is laid out reversed. The near
    // and far sets then swap, and the other corner's coordinate sets the edge.
    if (!(p > q)) {
        // A reversed grid: the corners swap sides.
        std::swap(near, far);
        edge = q;
    }
    // At t = 0, m = 1 so d = 0, and mz = 0 so dz = 0. The near corners sit at 0 and the far ones
    // at their original places, so the sheet starts flat.
    float d = edge - edge * m;
    // fabsf keeps the depth offset non-negative whatever sign the sine has; the near corners rise
    // by it and the far corners sink by it.
    float dz = fabsf(floorf(edge * mz / 4));
    for (kxGridSize corner : near) {
        kxVertex3F v = originalVertex(corner);
        v.*axis = d;
        v.z += dz;
        setVertex(corner, v);
    }
    for (kxGridSize corner : far) {
        kxVertex3F v = originalVertex(corner);
        v.*axis -= d;
        v.z -= dz;
        setVertex(corner, v);
    }
}

void KxFlipX3D::update(float t)
{
    // The near corners are the left edge (i = 0), so the sheet turns about a vertical line.
    turn(t, &kxVertex3F::x, {{{0, 0}, {0, 1}}}, {{{1, 0}, {1, 1}}});
}

KxRef<KxAction> KxFlipX3D::copy() const
{
    return actionWithDuration(duration_);
}

KxRef<KxFlipY3D> KxFlipY3D::actionWithDuration(float duration)
{
    return kxMake<KxFlipY3D>(duration);
}

void KxFlipY3D::update(float t)
{
    // The near corners are the bottom row (j = 0), so the sheet turns about a horizontal line.
    turn(t, &kxVertex3F::y, {{{0, 0}, {1, 0}}}, {{{0, 1}, {1, 1}}});
}

KxRef<KxAction> KxFlipY3D::copy() const
{
    return actionWithDuration(duration_);
}
