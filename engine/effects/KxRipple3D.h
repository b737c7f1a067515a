// KxRipple3D: circular waves in depth around a point, within a radius: a point at distance r
// rises by sin(t * pi * waves * 2 + q * 0.1) * amplitude * amplitudeRate * (q / radius)^2,
// q = radius - r; points at or beyond the radius stay as they are. The position is in points
// and kept with its pixel twin; the radius in pixels.
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"
#include "platform/KxGeometry.h"

class KxRipple3D : public KxGrid3DAction, public KxAmplitudeProperty {
public:
    KxRipple3D(KxPoint position, float radius, int waves, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxRipple3D> actionWithPosition(KxPoint position, float radius, int waves, float amplitude,
                                                kxGridSize gridSize, float duration);

    KxPoint position() const { return position_; }
    void setPosition(KxPoint position);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    KxPoint position_;
    KxPoint positionInPixels_;
    float radius_ = 0;
    int waves_ = 0;
};
