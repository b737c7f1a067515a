// The fade-out tile effects: tiles shrink and vanish in a sweep. Each tile's distance from
// the sweep front (testFunc, a power of 6) decides: 0 turns it off, between 0 and 1 shrinks
// it (transformTile), 1 or more shows it whole.
// KxFadeOutTRTiles sweeps towards the top right, KxFadeOutBLTiles towards the bottom left
// (both shrink tiles towards their centre); KxFadeOutUpTiles sweeps upwards and
// KxFadeOutDownTiles downwards (both shrink tiles vertically only).
#pragma once

#include "engine/effects/KxGridAction.h"

class KxFadeOutTRTiles : public KxTiledGrid3DAction {
public:
    using KxTiledGrid3DAction::KxTiledGrid3DAction;
    static KxRef<KxFadeOutTRTiles> actionWithSize(kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

    // ((i + j) / (gx * t + gy * t))^6, or 1 at t = 0.
    virtual float testFunc(kxGridSize pos, float time) const;
    void turnOnTile(kxGridSize pos);
    void turnOffTile(kxGridSize pos);
    // Shrinks the tile towards its centre by half a step times (1 - distance).
    virtual void transformTile(kxGridSize pos, float distance);
};

class KxFadeOutBLTiles : public KxFadeOutTRTiles {
public:
    using KxFadeOutTRTiles::KxFadeOutTRTiles;
    static KxRef<KxFadeOutBLTiles> actionWithSize(kxGridSize gridSize, float duration);

    KxRef<KxAction> copy() const override;
    // ((gx * (1 - t) + gy * (1 - t)) / (i + j))^6, or 1 for tile (0, 0).
    float testFunc(kxGridSize pos, float time) const override;
};

class KxFadeOutUpTiles : public KxFadeOutTRTiles {
public:
    using KxFadeOutTRTiles::KxFadeOutTRTiles;
    static KxRef<KxFadeOutUpTiles> actionWithSize(kxGridSize gridSize, float duration);

    KxRef<KxAction> copy() const override;
    // (j / (gy * t))^6, or 1 at t = 0.
    float testFunc(kxGridSize pos, float time) const override;
    // Shrinks the tile vertically only.
    void transformTile(kxGridSize pos, float distance) override;
};

class KxFadeOutDownTiles : public KxFadeOutUpTiles {
public:
    using KxFadeOutUpTiles::KxFadeOutUpTiles;
    static KxRef<KxFadeOutDownTiles> actionWithSize(kxGridSize gridSize, float duration);

    KxRef<KxAction> copy() const override;
    // ((gy * (1 - t)) / j)^6, or 1 for the bottom row.
    float testFunc(kxGridSize pos, float time) const override;
};
