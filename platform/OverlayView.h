// OverlayView: a view drawn over the game's scene, the stand-in of a toolkit view above the
// engine's view (alerts, and other views made of plain drawing). Its frame is in the
// landscape screen's points (480 x 320, origin top left, y downwards), as OverlayCanvas.
//
// A view shown in the Overlay draws after the scene every frame and is asked first about
// each touch: a view that claims a touch gets all of it (began to ended or cancelled) and
// the engine's touch dispatcher none of it. A modal view claims every touch.
//
// Main thread only.
#pragma once

#include "KxGeometry.h"
#include "KxObject.h"
#include "OverlayCanvas.h"
#include "Touch.h"

namespace platform {

class OverlayView : public KxObject {
public:
    KxRect frame() const { return frame_; }
    void setFrame(KxRect frame) { frame_ = frame; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Shown in the overlay (hidden or not).
    bool isInOverlay() const { return inOverlay_; }

    virtual void draw(OverlayCanvas&) {}
    // Whether the view takes a touch beginning at point: by default a shown view takes the
    // touches inside its frame, a modal one every touch.
    virtual bool claimsTouch(KxPoint point) const;
    virtual bool isModal() const { return false; }
    virtual void touch(TouchPhase, KxPoint) {}

private:
    friend class Overlay;
    KxRect frame_;
    bool hidden_ = false;
    bool inOverlay_ = false;
};

} // namespace platform
