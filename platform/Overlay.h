// Overlay: the views over the game's scene (the toolkit's window above the engine's view).
// The application draws it into every finished frame before the frame is shown, and
// TouchInput offers it each touch before the engine gets it; views later in the list are
// on top, draw last and are asked first.
//
// The overlay holds (retains) each view while it is shown. Main thread only.
#pragma once

#include <vector>

#include "KxRef.h"
#include "OverlayView.h"
#include "Surface.h"
#include "Touch.h"

namespace platform {

class Overlay {
public:
    static Overlay& shared();
    // Removes every view, so that tests start clean.
    static void purgeShared();

    // On top of the others; a view already shown moves to the top.
    void addView(OverlayView* view);
    void removeView(OverlayView* view);
    const std::vector<KxRef<OverlayView>>& views() const { return views_; }

    // Draws the shown views over the picture in the surface (bound first); nothing to do
    // without views.
    void draw(Surface& surface);

    // A touch of the portrait device view (TouchInput's points). True when a view takes it:
    // then the engine must not get it. A touch that began elsewhere stays elsewhere.
    bool handleTouch(TouchPhase phase, KxPoint viewPoint);

    // A point of the portrait device view (top-left origin) on the landscape screen.
    static KxPoint screenPoint(KxPoint viewPoint);

private:
    std::vector<KxRef<OverlayView>> views_;
    // The view that took the touch in progress.
    KxRef<OverlayView> touchOwner_;
};

} // namespace platform
