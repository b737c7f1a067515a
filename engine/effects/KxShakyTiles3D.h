// KxShakyTiles3D: every tile's corners jump by new random offsets of up to `range` pixels each
// frame (x of the four corners, then y, then z with shakeZ). KxShatteredTiles3D does the same
// once, on its first update, and leaves the tiles where they flew.
#pragma once

#include "engine/effects/KxGridAction.h"

class KxShakyTiles3D : public KxTiledGrid3DAction {
public:
    // Asserts a range of at least 1.
    KxShakyTiles3D(int range, bool shakeZ, kxGridSize gridSize, float duration);
    static KxRef<KxShakyTiles3D> actionWithRange(int range, bool shakeZ, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int randrange_ = 0;
    bool shakeZ_ = false;
};

class KxShatteredTiles3D : public KxTiledGrid3DAction {
public:
    // Asserts a range of at least 1.
    KxShatteredTiles3D(int range, bool shatterZ, kxGridSize gridSize, float duration);
    static KxRef<KxShatteredTiles3D> actionWithRange(int range, bool shatterZ, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int randrange_ = 0;
    bool once_ = false;
    bool shatterZ_ = false;
};
