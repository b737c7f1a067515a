// KxTwirl: the sheet twists about a point: every point turns about it by an angle that grows
// with the point's distance from the middle of the grid (in cells) and swings with
// cos(pi / 2 + t * pi * twirls * 2) * 0.1 * amplitude * amplitudeRate. The position is in
// points and kept with its pixel twin.
#pragma once

#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxGridAction.h"
#include "platform/KxGeometry.h"

class KxTwirl : public KxGrid3DAction, public KxAmplitudeProperty {
public:
    KxTwirl(KxPoint position, int twirls, float amplitude, kxGridSize gridSize, float duration);
    static KxRef<KxTwirl> actionWithPosition(KxPoint position, int twirls, float amplitude, kxGridSize gridSize,
                                             float duration);

    KxPoint position() const { return position_; }
    void setPosition(KxPoint position);

    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    KxPoint position_;
    KxPoint positionInPixels_;
    int twirls_ = 0;
};
