// KxShuffleTiles: every tile slides in a straight line to the cell of another tile, in a
// random order drawn at each start from the C generator (reseeded with the seed unless it
// is -1, so a seeded shuffle replays the same order). At t = 1 every tile sits exactly on its
// target cell.
#pragma once

#include <vector>

#include "engine/effects/KxGridAction.h"

// One tile's move: offset and start in tiles, delta = target tile - own tile.
struct KxTile {
    KxPoint position;
    KxPoint startPosition;
    kxGridSize delta;
};

class KxShuffleTiles : public KxTiledGrid3DAction {
public:
    KxShuffleTiles(int seed, kxGridSize gridSize, float duration);
    static KxRef<KxShuffleTiles> actionWithSeed(int seed, kxGridSize gridSize, float duration);

    // Reseeds, shuffles the tile order and makes the per-tile moves.
    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

    // The target tile of tile pos, minus pos.
    kxGridSize getDelta(kxGridSize pos) const;
    // The tile's base corners moved by its offset in whole pixels.
    void placeTile(kxGridSize pos, const KxTile& tile);
    // Tile numbers i * gy + j, in their shuffled order.
    const std::vector<int>& tilesOrder() const { return tilesOrder_; }

private:
    int seed_ = -1;
    int tilesCount_ = 0;
    std::vector<int> tilesOrder_;
    std::vector<KxTile> tiles_;
};
