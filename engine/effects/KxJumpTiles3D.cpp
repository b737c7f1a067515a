/*
 * Each update rebuilds every tile from its original coordinates, so the lift is set afresh each
 * frame and never piles up.
 */
#include "KxJumpTiles3D.h"

#include <cmath>

KxJumpTiles3D::KxJumpTiles3D(int jumps, float amplitude, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), jumps_(jumps)
{
}

KxRef<KxJumpTiles3D> KxJumpTiles3D::actionWithJumps(int jumps, float amplitude, kxGridSize gridSize, float duration)
{
    return kxMake<KxJumpTiles3D>(jumps, amplitude, gridSize, duration);
}

void KxJumpTiles3D::update(float t)
{
    // Example: with 1 jump at t 0.25, even is sin(pi/2) * A = A and odd is sin(3pi/2) * A = -A.
    // The phases differ by pi, so the two sets of tiles always move opposite to each other.
    float even = sinf(t * kxGridPI * float(jumps_) * 2) * scaledAmplitude();
    float odd = sinf(kxGridPI * (t * float(jumps_) * 2 + 1)) * scaledAmplitude();
    for (int i = 0; i < gridSize_.x; ++i) {
        for (int j = 0; j < gridSize_.y; ++j) {
            kxQuad3 coords = originalTile({i, j});
            // The parity of i + j splits the tiles into a chequerboard.
            float dz = (i + j) % 2 == 0 ? even : odd;
            for (kxVertex3F* c : {&coords.bl, &coords.br, &coords.tl, &coords.tr})
                c->z += dz;
            setTile({i, j}, coords);
        }
    }
}

KxRef<KxAction> KxJumpTiles3D::copy() const
{
    return actionWithJumps(jumps_, amplitude_, gridSize_, duration_);
}
