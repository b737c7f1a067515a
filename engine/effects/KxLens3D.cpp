/*
 * Raises the sheet under a lens, but only when the lens has moved: update returns at once while
 * the lens is clean, so the last shape stays. setPosition keeps the position in points and
 * converts it to pixels with the content scale factor.
 */
#include "KxLens3D.h"

#include <cmath>

#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"

KxLens3D::KxLens3D(KxPoint position, float radius, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration)
{
    // Starting from (-1, -1) means setPosition with any other position counts as a change, which
    // fills in the pixel twin and marks the lens dirty.
    position_ = kxp(-1, -1);
    setPosition(position);
    radius_ = radius;
    lensEffect_ = 0.7f;
    dirty_ = true;
}

KxRef<KxLens3D> KxLens3D::actionWithPosition(KxPoint position, float radius, kxGridSize gridSize, float duration)
{
    return kxMake<KxLens3D>(position, radius, gridSize, duration);
}

void KxLens3D::setPosition(KxPoint position)
{
    if (position == position_)
        return;
    position_ = position;
    positionInPixels_ = kxpMult(position, kxContentScaleFactor);
    dirty_ = true;
}

void KxLens3D::update(float)
{
    if (!dirty_)
        return;
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            KxPoint d = kxpSub(positionInPixels_, kxp(v.x, v.y));
            float r = kxpLength(d);
            // The centre itself (r 0) and points at or beyond the radius keep their original
            // vertex, but it is still written back below.
            if (r > 0 && r < radius_) {
                float p = (radius_ - r) / radius_;
                if (p == 0)
                    p = 0.001f;
                // exp(log p * e) is p to the power e. Example: radius 100, r 50, e 0.7 gives p
                // 0.5, newRadius about 61.6, and z rises by about 43.1, because the normalized
                // vector scaled by newRadius has length newRadius.
                float newRadius = expf(logf(p) * lensEffect_) * radius_;
                v.z += kxpLength(kxpMult(kxpNormalize(d), newRadius)) * lensEffect_;
            }
            setVertex({i, j}, v);
        }
    }
    dirty_ = false;
}

KxRef<KxAction> KxLens3D::copy() const
{
    return actionWithPosition(position_, radius_, gridSize_, duration_);
}
