/*
 * Sways grid vertices in the sheet's plane, sideways, up and down, or both. Each update starts
 * from the original vertex, so the offsets never add up across frames.
 */
#include "KxWaves.h"

#include <cmath>

KxWaves::KxWaves(int waves, float amplitude, bool horizontal, bool vertical, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration),
      KxAmplitudeProperty(amplitude),
      waves_(waves),
      vertical_(vertical),
      horizontal_(horizontal)
{
}

KxRef<KxWaves> KxWaves::actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                                        kxGridSize gridSize, float duration)
{
    return kxMake<KxWaves>(waves, amplitude, horizontal, vertical, gridSize, duration);
}

void KxWaves::update(float t)
{
    // One phase serves all vertices; at t = 0 a vertex with y = 157 gets sin(1.57) ≈ 1 and moves a
    // full amplitude in x.
    float phase = t * kxGridPI * float(waves_) * 2;
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            if (vertical_)
                v.x += sinf(phase + v.y * 0.01f) * scaledAmplitude();
            // Runs after the x shift, so this wave reads the already moved x; with both flags set,
            // the two sways are coupled.
            if (horizontal_)
                v.y += sinf(phase + v.x * 0.01f) * scaledAmplitude();
            setVertex({i, j}, v);
        }
    }
}

KxRef<KxAction> KxWaves::copy() const
{
    return actionWithWaves(waves_, amplitude_, horizontal_, vertical_, gridSize_, duration_);
}
