// KxWaves: waves across the sheet in its plane: with `vertical` every point's x sways with its
// y, then with `horizontal` its y sways with the new x, each by
// sin(t * pi * waves * 2 + coordinate * 0.01) * amplitude * amplitudeRate.
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"

class KxWaves : public KxGrid3DAction, public KxAmplitudeProperty {
public:
    KxWaves(int waves, float amplitude, bool horizontal, bool vertical, kxGridSize gridSize, float duration);
    static KxRef<KxWaves> actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical,
                                          kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int waves_ = 0;
    bool vertical_ = false;
    bool horizontal_ = false;
};
