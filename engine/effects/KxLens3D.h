// KxLens3D: a lens over the sheet: points within the radius of the lens's centre rise in depth
// the nearer they are to it (by R * lensEffect, R = ((radius - r) / radius)^lensEffect * radius).
// The shape is computed once per position change (the lens is "dirty" after a move), not
// every frame. The position is in points and kept with its pixel twin; the radius in pixels.
#pragma once

#include "engine/effects/KxGridAction.h"
#include "platform/KxGeometry.h"

class KxLens3D : public KxGrid3DAction {
public:
    KxLens3D(KxPoint position, float radius, kxGridSize gridSize, float duration);
    static KxRef<KxLens3D> actionWithPosition(KxPoint position, float radius, kxGridSize gridSize, float duration);

    KxPoint position() const { return position_; }
    // A position equal to the current one changes nothing; another marks the lens dirty.
    void setPosition(KxPoint position);
    float lensEffect() const { return lensEffect_; }
    // Does not mark the lens dirty.
    void setLensEffect(float lensEffect) { lensEffect_ = lensEffect; }
    bool dirty() const { return dirty_; }

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    KxPoint position_;
    KxPoint positionInPixels_;
    float radius_ = 0;
    float lensEffect_ = 0;
    bool dirty_ = false;
};
