// KxWavesTiles3D: the tiles bob in depth, each kept flat: a tile's four corners all get
// z = sin(t * pi * waves * 2 + (x + y) * 0.01) * amplitude * amplitudeRate, from its base
// bottom-left corner (x, y).
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"

class KxWavesTiles3D : public KxTiledGrid3DAction, public KxAmplitudeProperty {
public:
    KxWavesTiles3D(int waves, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxWavesTiles3D> actionWithWaves(int waves, float amplitude, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int waves_ = 0;
};
