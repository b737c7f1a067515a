/*
 * At start the action shuffles the tile numbers and gives each tile a delta to its target cell.
 * Each update then moves every tile by that delta times t, in pixels rounded toward zero.
 */
#include "KxShuffleTiles.h"

#include "engine/core/KxNode.h"
#include "engine/effects/KxGridRandom.h"
#include "engine/support/KxPointExtension.h"

KxShuffleTiles::KxShuffleTiles(int seed, kxGridSize gridSize, float duration)
    : KxTiledGrid3DAction(gridSize, duration), seed_(seed)
{
}

KxRef<KxShuffleTiles> KxShuffleTiles::actionWithSeed(int seed, kxGridSize gridSize, float duration)
{
    return kxMake<KxShuffleTiles>(seed, gridSize, duration);
}

void KxShuffleTiles::startWithTarget(KxNode* target)
{
    KxTiledGrid3DAction::startWithTarget(target);
    // Reseeding before the shuffle is what makes the order repeat for a given seed.
    kxReseed(seed_);
    tilesCount_ = gridSize_.x * gridSize_.y;
    tilesOrder_ = kxShuffledOrder(tilesCount_);
    tiles_.clear();
    for (int i = 0; i < gridSize_.x; ++i)
        for (int j = 0; j < gridSize_.y; ++j)
            tiles_.push_back({kxp(float(i), float(j)), kxp(float(i), float(j)), getDelta({i, j})});
}

kxGridSize KxShuffleTiles::getDelta(kxGridSize pos) const
{
    // Tiles are numbered i * gy + j, matching the loop order. For gy 3, number 7 is tile (2, 1),
    // so from tile (0, 0) the delta is (2, 1).
    int m = tilesOrder_[size_t(pos.x * gridSize_.y + pos.y)];
    return {m / gridSize_.y - pos.x, m % gridSize_.y - pos.y};
}

void KxShuffleTiles::placeTile(kxGridSize pos, const KxTile& tile)
{
    kxQuad3 coords = originalTile(pos);
    KxPoint step = target_->grid()->step();
    // Truncating to int keeps tiles on whole pixels: 1.5 tiles of a 10.3 step gives 15, not 15.45.
    auto dx = float(int(tile.position.x * step.x));
    auto dy = float(int(tile.position.y * step.y));
    for (kxVertex3F* c : {&coords.bl, &coords.br, &coords.tl, &coords.tr}) {
        c->x += dx;
        c->y += dy;
    }
    setTile(pos, coords);
}

void KxShuffleTiles::update(float t)
{
    size_t k = 0;
    for (int i = 0; i < gridSize_.x; ++i) {
        for (int j = 0; j < gridSize_.y; ++j, ++k) {
            KxTile& tile = tiles_[k];
            tile.position = kxpMult(kxp(float(tile.delta.x), float(tile.delta.y)), t);
            placeTile({i, j}, tile);
        }
    }
}

KxRef<KxAction> KxShuffleTiles::copy() const
{
    return actionWithSeed(seed_, gridSize_, duration_);
}
