// KxFlipX3D turns the node over about its vertical axis, KxFlipY3D about its horizontal axis,
// over a 1 x 1 sheet: at t = 1 the picture shows from behind (mirrored).
#pragma once

#include <array>

#include "engine/effects/KxGridAction.h"

class KxFlipX3D : public KxGrid3DAction {
public:
    explicit KxFlipX3D(float duration);
    // Throws "FlipX3D" / "Grid size must be (1,1)" for any other size.
    KxFlipX3D(kxGridSize gridSize, float duration);
    static KxRef<KxFlipX3D> actionWithDuration(float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

protected:
    // Turns the sheet over along one axis (x or y of the vertices): the `near` corners swing
    // over to the far side, the `far` ones come towards it.
    void turn(float t, float kxVertex3F::*axis, std::array<kxGridSize, 2> near, std::array<kxGridSize, 2> far);
};

class KxFlipY3D : public KxFlipX3D {
public:
    using KxFlipX3D::KxFlipX3D;
    static KxRef<KxFlipY3D> actionWithDuration(float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;
};
