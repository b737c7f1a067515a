/*
 * Default touch claim: hidden views never claim, modal views always claim.
 */
#include "OverlayView.h"

namespace platform {

bool OverlayView::claimsTouch(KxPoint point) const
{
    return !hidden_ && (isModal() || KxRectContainsPoint(frame_, point));
}

} // namespace platform
