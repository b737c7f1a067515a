/*
 * Two tiled actions share one helper that moves each tile's four corners by independent random
 * offsets from the base tile. The shaky one calls it on every update; the shattered one calls it
 * only on its first update, and afterwards its tiles stay where they landed.
 */
#include "KxShakyTiles3D.h"

#include "engine/effects/KxGridRandom.h"
#include "platform/KxAssert.h"

KxShakyTiles3D::KxShakyTiles3D(int range, bool shakeZ, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), randrange_(range), shakeZ_(shakeZ)
{
    KXAssert(range >= 1, "Range must be at least 1");
}

KxRef<KxShakyTiles3D> KxShakyTiles3D::actionWithRange(int range, bool shakeZ, kxGridSize gridSize, float duration)
{
    return kxMake<KxShakyTiles3D>(range, shakeZ, gridSize, duration);
}

namespace {

// Every tile from its base corners plus random offsets.
void shakeTiles(KxTiledGrid3DAction& action, int range, bool shakeZ)
{
    kxGridSize gridSize = action.gridSize();
    // Tiles, not points, are counted here, so the loops stop below the grid size.
    for (int i = 0; i < gridSize.x; ++i) {
        for (int j = 0; j < gridSize.y; ++j) {
            kxQuad3 coords = action.originalTile({i, j});
            kxVertex3F* corners[4] = {&coords.bl, &coords.br, &coords.tl, &coords.tr};
            // Each corner gets its own offset, so a tile can skew as well as move. The x offsets
            // of all four corners are drawn first, then the y offsets, then z, which fixes the
            // order in which random values are taken.
            for (kxVertex3F* c : corners)
                c->x += kxRandomOffset(range);
            for (kxVertex3F* c : corners)
                c->y += kxRandomOffset(range);
            if (shakeZ)
                for (kxVertex3F* c : corners)
                    c->z += kxRandomOffset(range);
            action.setTile({i, j}, coords);
        }
    }
}

}  // namespace

void KxShakyTiles3D::update(float)
{
    shakeTiles(*this, randrange_, shakeZ_);
}

KxRef<KxAction> KxShakyTiles3D::copy() const
{
    return actionWithRange(randrange_, shakeZ_, gridSize_, duration_);
}

KxShatteredTiles3D::KxShatteredTiles3D(int range, bool shatterZ, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), randrange_(range), shatterZ_(shatterZ)
{
    KXAssert(range >= 1, "Range must be at least 1");
}

KxRef<KxShatteredTiles3D> KxShatteredTiles3D::actionWithRange(int range, bool shatterZ, kxGridSize gridSize,
                                                              float duration)
{
    return kxMake<KxShatteredTiles3D>(range, shatterZ, gridSize, duration);
}

void KxShatteredTiles3D::update(float)
{
    // Later updates leave the tiles as the first one set them, since setTile is not called again.
    if (once_)
        return;
    shakeTiles(*this, randrange_, shatterZ_);
    once_ = true;
}

KxRef<KxAction> KxShatteredTiles3D::copy() const
{
    return actionWithRange(randrange_, shatterZ_, gridSize_, duration_);
}
