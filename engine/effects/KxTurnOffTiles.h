// KxTurnOffTiles: the tiles vanish one by one in a random order drawn at each start from the
// C generator (reseeded with the seed unless it is -1): at progress t the first
// int(t * count) tiles of the order are off, the others on.
#pragma once

#include <vector>

#include "engine/effects/KxGridAction.h"

class KxTurnOffTiles : public KxTiledGrid3DAction {
public:
    KxTurnOffTiles(int seed, kxGridSize gridSize, float duration);
    static KxRef<KxTurnOffTiles> actionWithSeed(int seed, kxGridSize gridSize, float duration);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

    // The tile gets its base corners.
    void turnOnTile(kxGridSize pos);
    // All the tile's corners at 0: it collapses to a point.
    void turnOffTile(kxGridSize pos);
    const std::vector<int>& tilesOrder() const { return tilesOrder_; }

private:
    int seed_ = -1;
    int tilesCount_ = 0;
    std::vector<int> tilesOrder_;
};
