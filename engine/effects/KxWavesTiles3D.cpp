/*
 * Lifts whole tiles in depth, one height per tile taken from its original bottom-left corner.
 * Neighbouring tiles therefore separate instead of bending.
 */
#include "KxWavesTiles3D.h"

#include <cmath>

KxWavesTiles3D::KxWavesTiles3D(int waves, float amplitude, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), waves_(waves)
{
}

KxRef<KxWavesTiles3D> KxWavesTiles3D::actionWithWaves(int waves, float amplitude, kxGridSize gridSize,
                                                      float duration)
{
    return kxMake<KxWavesTiles3D>(waves, amplitude, gridSize, duration);
}

void KxWavesTiles3D::update(float t)
{
    // Loops over tiles, below gridSize on each axis, unlike the vertex effects, which run up to
    // gridSize inclusive.
    for (int i = 0; i < gridSize_.x; ++i) {
        for (int j = 0; j < gridSize_.y; ++j) {
            kxQuad3 coords = originalTile({i, j});
            float z = sinf(t * kxGridPI * float(waves_) * 2 + (coords.bl.y + coords.bl.x) * 0.01f) * scaledAmplitude();
            // The height replaces each corner's original z rather than adding to it, which keeps
            // the tile flat.
            coords.bl.z = coords.br.z = coords.tl.z = coords.tr.z = z;
            setTile({i, j}, coords);
        }
    }
}

KxRef<KxAction> KxWavesTiles3D::copy() const
{
    return actionWithWaves(waves_, amplitude_, gridSize_, duration_);
}
