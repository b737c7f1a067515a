// KxJumpTiles3D: the tiles jump in depth like a chequerboard: tiles with i + j even rise by
// sin(t * pi * jumps * 2) * A, the others by sin(pi * (t * jumps * 2 + 1)) * A, in opposite
// phase (A = amplitude * amplitudeRate).
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"

class KxJumpTiles3D : public KxTiledGrid3DAction, public KxAmplitudeProperty {
public:
    KxJumpTiles3D(int jumps, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxJumpTiles3D> actionWithJumps(int jumps, float amplitude, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int jumps_ = 0;
};
