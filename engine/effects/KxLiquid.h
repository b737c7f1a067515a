// KxLiquid: the inside of the sheet sways like liquid; x and y of every interior point move by
// sin(t * pi * waves * 2 + coordinate * 0.01) * amplitude * amplitudeRate, the border stays.
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"

class KxLiquid : public KxGrid3DAction, public KxAmplitudeProperty {
public:
    KxLiquid(int waves, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxLiquid> actionWithWaves(int waves, float amplitude, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int waves_ = 0;
};
