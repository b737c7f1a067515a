/*
 * Each update recomputes interior vertices from their original positions. The loops run from 1 to
 * below gridSize, so the outer ring of vertices is never written and the sheet's edges stay put.
 */
#include "KxLiquid.h"

#include <cmath>

KxLiquid::KxLiquid(int waves, float amplitude, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), waves_(waves)
{
}

KxRef<KxLiquid> KxLiquid::actionWithWaves(int waves, float amplitude, kxGridSize gridSize, float duration)
{
    return kxMake<KxLiquid>(waves, amplitude, gridSize, duration);
}

void KxLiquid::update(float t)
{
    // Every vertex shares this phase; its own coordinate shifts its wave, x for the x motion and y
    // for the y motion.
    float phase = t * kxGridPI * float(waves_) * 2;
    for (int i = 1; i < gridSize_.x; ++i) {
        for (int j = 1; j < gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            float x = v.x, y = v.y;
            v.x = x + sinf(phase + x * 0.01f) * scaledAmplitude();
            v.y = y + sinf(phase + y * 0.01f) * scaledAmplitude();
            setVertex({i, j}, v);
        }
    }
}

KxRef<KxAction> KxLiquid::copy() const
{
    return actionWithWaves(waves_, amplitude_, gridSize_, duration_);
}
