// Where the portrait device picture appears in a landscape window. The game draws
// landscape-left into the portrait framebuffer, so the picture is shown turned a quarter turn
// (the game upright), scaled to fit the window with its aspect ratio kept and centred between
// black bars. Works in whatever unit the window size is given in (drawable pixels for
// drawing, window coordinates for the mouse).
#pragma once

#include "KxGeometry.h"

namespace platform {

class Presentation {
public:
    // deviceSize: the portrait view in points (320 x 480).
    Presentation(KxSize windowSize, KxSize deviceSize);

    KxSize windowSize() const { return window_; }
    // The picture inside the window, top-left origin.
    KxRect pictureRect() const { return picture_; }
    bool contains(KxPoint windowPoint) const { return KxRectContainsPoint(picture_, windowPoint); }
    // A window point (top-left origin) as a point of the portrait view (top-left origin),
    // clamped to the view.
    KxPoint viewPoint(KxPoint windowPoint) const;

private:
    KxSize window_;
    KxSize device_;
    KxRect picture_;
};

} // namespace platform
