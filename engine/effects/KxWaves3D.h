// KxWaves3D: waves running diagonally over the sheet in depth: every point's z rises and
// falls by sin(t * pi * waves * 2 + (x + y) * 0.01) * amplitude * amplitudeRate.
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"

class KxWaves3D : public KxGrid3DAction, public KxAmplitudeProperty {
public:
    KxWaves3D(int waves, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxWaves3D> actionWithWaves(int waves, float amplitude, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int waves_ = 0;
};
