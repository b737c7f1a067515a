/*
 * Twists the grid's vertices about a point. Every vertex is rebuilt from its original position at
 * each update, so the turns never pile up from frame to frame.
 */
#include "KxTwirl.h"

#include <cmath>

#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"

KxTwirl::KxTwirl(KxPoint position, int twirls, float amplitude, kxGridSize gridSize, float duration)
    : KxGrid3DAction(gridSize, duration), KxAmplitudeProperty(amplitude), twirls_(twirls)
{
    setPosition(position);
}

KxRef<KxTwirl> KxTwirl::actionWithPosition(KxPoint position, int twirls, float amplitude, kxGridSize gridSize,
                                           float duration)
{
    return kxMake<KxTwirl>(position, twirls, amplitude, gridSize, duration);
}

void KxTwirl::setPosition(KxPoint position)
{
    position_ = position;
    // The pixel twin uses kxContentScaleFactor as read at this call, and update turns the vertices
    // about it.
    positionInPixels_ = kxpMult(position, kxContentScaleFactor);
}

void KxTwirl::update(float t)
{
    KxPoint c = positionInPixels_;
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            kxVertex3F v = originalVertex({i, j});
            // Distance in cells from the grid middle, not from the position: in a 10 x 10 grid,
            // vertex (0, 0) is sqrt(50) ≈ 7.07 cells away.
            float r = kxpLength(kxp(float(i) - float(gridSize_.x) / 2, float(j) - float(gridSize_.y) / 2));
            // cos(pi / 2) is 0, so nothing turns at t = 0, and with a whole number of twirls the
            // angle is 0 again at t = 1.
            float a = r * cosf(kxGridPI / 2 + t * kxGridPI * float(twirls_) * 2) * 0.1f * scaledAmplitude();
            float dx = v.x - c.x, dy = v.y - c.y;
            // Rotates (dx, dy) by -a in the usual counter-clockwise sense, about the pixel centre
            // c.
            v.x = c.x + sinf(a) * dy + cosf(a) * dx;
            v.y = c.y + cosf(a) * dy - sinf(a) * dx;
            setVertex({i, j}, v);
        }
    }
}

KxRef<KxAction> KxTwirl::copy() const
{
    return actionWithPosition(position_, twirls_, amplitude_, gridSize_, duration_);
}
