/*
 * Raises each grid point within a radius of a centre by a damped sine wave in z. It is recomputed
 * every frame from the base vertices, so nothing accumulates.
 */
#include "KxRipple3D.h"

#include <cmath>

#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"

KxRipple3D::KxRipple3D(KxPoint position, float radius, int waves, float amplitude, kxGridSize gridSize,
                       float duration)
    : KxGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), radius_(radius), waves_(waves)
{
    setPosition(position);
}

KxRef<KxRipple3D> KxRipple3D::actionWithPosition(KxPoint position, float radius, int waves, float amplitude,
                                                 kxGridSize gridSize, float duration)
{
    return kxMake<KxRipple3D>(position, radius, waves, amplitude, gridSize, duration);
}

void KxRipple3D::setPosition(KxPoint position)
{
    position_ = position;
    // The vertices are in pixels, so the centre is scaled once here by the content scale factor,
    // while the radius is used as given.
    positionInPixels_ = kxpMult(position, kxContentScaleFactor);
}

void KxRipple3D::update(float t)
{
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            float r = kxpLength(kxpSub(positionInPixels_, kxp(v.x, v.y)));
            if (r < radius_) {
                float q = radius_ - r;
                // q grows toward the centre: with radius 100 and r 50, q is 50 and the falloff is
                // (50/100)^2 = 0.25, a quarter of the amplitude.
                float falloff = powf(q / radius_, 2);
                v.z += sinf(t * kxGridPI * float(waves_) * 2 + q * 0.1f) * scaledAmplitude() * falloff;
                setVertex({i, j}, v);
            }
        }
    }
}

KxRef<KxAction> KxRipple3D::copy() const
{
    return actionWithPosition(position_, radius_, waves_, amplitude_, gridSize_, duration_);
}
