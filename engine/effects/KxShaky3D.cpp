/*
 * Jitters every vertex of a 3D grid by fresh random offsets each frame, always starting from the
 * base vertices so the shake never drifts.
 */
#include "KxShaky3D.h"

#include "engine/effects/KxGridRandom.h"
#include "platform/KxAssert.h"

KxShaky3D::KxShaky3D(int range, bool shakeZ, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration), randrange_(range), shakeZ_(shakeZ)
{
    KXAssert(range >= 1, "Range must be at least 1");
}

KxRef<KxShaky3D> KxShaky3D::actionWithRange(int range, bool shakeZ, kxGridSize gridSize, float duration)
{
    return kxMake<KxShaky3D>(range, shakeZ, gridSize, duration);
}

void KxShaky3D::update(float)
{
    // Vertices run from 0 to the grid size inclusive: a 10 by 10 grid has 11 by 11 points.
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            v.x += kxRandomOffset(randrange_);
            v.y += kxRandomOffset(randrange_);
            if (shakeZ_)
                v.z += kxRandomOffset(randrange_);
            setVertex({i, j}, v);
        }
    }
}

KxRef<KxAction> KxShaky3D::copy() const
{
    return actionWithRange(randrange_, shakeZ_, gridSize_, duration_);
}
