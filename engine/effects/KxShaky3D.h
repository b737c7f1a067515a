// KxShaky3D: every point of the sheet jumps by a new random offset of up to `range` pixels
// each frame, in x and y and, with shakeZ, in z (the progress is not used).
#pragma once

#include "engine/effects/KxGridAction.h"

class KxShaky3D : public KxGrid3DAction {
public:
    // Asserts a range of at least 1.
    KxShaky3D(int range, bool shakeZ, kxGridSize gridSize, float duration);
    static KxRef<KxShaky3D> actionWithRange(int range, bool shakeZ, kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int randrange_ = 0;
    bool shakeZ_ = false;
};
