/*
 * Moves each grid vertex only in depth, adding a sine of time and of x + y to its original z; x
 * and y stay as they were.
 */
#include "KxWaves3D.h"

#include <cmath>

KxWaves3D::KxWaves3D(int waves, float amplitude, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), waves_(waves)
{
}

KxRef<KxWaves3D> KxWaves3D::actionWithWaves(int waves, float amplitude, kxGridSize gridSize, float duration)
{
    return kxMake<KxWaves3D>(waves, amplitude, gridSize, duration);
}

void KxWaves3D::update(float t)
{
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            // Rebuilt from originalVertex on every call; at t = 0 a vertex with x + y = 314 gets
            // sin(3.14) ≈ 0 and stays put.
            v.z += sinf(t * kxGridPI * float(waves_) * 2 + (v.y + v.x) * 0.01f) * scaledAmplitude();
            setVertex({i, j}, v);
        }
    }
}

KxRef<KxAction> KxWaves3D::copy() const
{
    return actionWithWaves(waves_, amplitude_, gridSize_, duration_);
}
