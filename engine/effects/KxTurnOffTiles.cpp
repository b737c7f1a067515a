/*
 * Hides the tiles of a tiled grid in a shuffled order. startWithTarget must run before update,
 * because it sets the tile count and draws the order that update walks.
 */
#include "KxTurnOffTiles.h"

#include "engine/effects/KxGridRandom.h"

KxTurnOffTiles::KxTurnOffTiles(int seed, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), seed_(seed)
{
}

KxRef<KxTurnOffTiles> KxTurnOffTiles::actionWithSeed(int seed, kxGridSize gridSize, float duration)
{
    return kxMake<KxTurnOffTiles>(seed, gridSize, duration);
}

void KxTurnOffTiles::startWithTarget(KxNode* target)
{
    KxTiledGrid3DAction::startWithTarget(target);
    // Reseeding right before kxShuffledOrder runs ties the drawn order to seed_ at each start.
    kxReseed(seed_);
    tilesCount_ = gridSize_.x * gridSize_.y;
    tilesOrder_ = kxShuffledOrder(tilesCount_);
}

void KxTurnOffTiles::turnOnTile(kxGridSize pos)
{
    setTile(pos, originalTile(pos));
}

void KxTurnOffTiles::turnOffTile(kxGridSize pos)
{
    setTile(pos, kxQuad3{});
}

void KxTurnOffTiles::update(float t)
{
    // Tiles to turn off: with 216 tiles at t = 0.5 that is int(108.0) = 108. Every tile is set on
    // each call, so a lower t turns tiles back on.
    int off = int(t * float(tilesCount_));
    for (int k = 0; k < tilesCount_; ++k) {
        int m = tilesOrder_[size_t(k)];
        // Order entry m maps to column m / rows and row m % rows: with 12 rows, m = 30 gives (2,
        // 6).
        kxGridSize pos{m / gridSize_.y, m % gridSize_.y};
        if (k < off)
            turnOffTile(pos);
        else
            turnOnTile(pos);
    }
}

KxRef<KxAction> KxTurnOffTiles::copy() const
{
    return actionWithSeed(seed_, gridSize_, duration_);
}
