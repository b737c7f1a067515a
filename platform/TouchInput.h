// Turns SDL mouse and finger events into touches for the touch delegate. One touch at a time
// (the window does not take multiple touches): the left mouse button or the first finger;
// others are ignored until it ends. A touch must begin on the picture (not on the black
// bars); once begun, its moves are clamped to the view. The views over the scene (Overlay)
// are offered each touch first; a touch one of them takes never reaches the delegate.
#pragma once

#include <SDL_events.h>

#include "KxGeometry.h"
#include "Presentation.h"
#include "Touch.h"
#include "TouchDelegate.h"

namespace platform {

class TouchInput {
public:
    // A second touch beginning within this time (seconds) of the last one ending and within
    // this distance (points) of it counts as a repeated tap.
    static constexpr double kTapInterval = 0.35;
    static constexpr float kTapDistance = 20;

    // The delegate is not owned; null drops touches.
    void setDelegate(TouchDelegate* delegate) { delegate_ = delegate; }
    TouchDelegate* delegate() const { return delegate_; }

    // Handles a mouse button, mouse motion or finger event; false for any other event.
    // presentation: the window in the units of the event's coordinates (window coordinates).
    bool handle(const SDL_Event& event, const Presentation& presentation, double timestamp);
    // Cancels the touch in progress, if any (focus lost, window hidden).
    void cancel(double timestamp);

    // The touch in progress, or null.
    Touch* current() const { return touch_.get(); }

private:
    enum class Source { None, Mouse, Finger };

    void begin(Source source, SDL_FingerID finger, KxPoint location, double timestamp);
    void send(TouchPhase phase, double timestamp);

    TouchDelegate* delegate_ = nullptr;
    KxRef<Touch> touch_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    KxPoint lastTapLocation_;
    double lastTapEnd_ = -1e9;
    int lastTapCount_ = 0;
};

} // namespace platform
