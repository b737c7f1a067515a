/*
 * Follows one touch at a time, from the left mouse button or from one finger. handle maps event
 * coordinates to view points through the presentation. It begins a touch only when none is in
 * progress and the point lies on the picture, and it takes moves and ends only from the same
 * source and finger. begin counts repeated taps against the last touch that ended. send records
 * that tap, clears the touch on end or cancel, then offers the touch to the Overlay and, unless
 * the Overlay takes it, to the delegate.
 */
#include "TouchInput.h"

#include <cmath>

#include <SDL_touch.h>

#include "Overlay.h"

namespace platform {

bool TouchInput::handle(const SDL_Event& event, const Presentation& presentation, double timestamp)
{
    const KxSize window = presentation.windowSize();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& e = event.button;
        // Fingers arrive as finger events; their mouse copies are left out.
        if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT)
            return true;
        const KxPoint point{float(e.x), float(e.y)};
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (!touch_ && presentation.contains(point))
                begin(Source::Mouse, 0, presentation.viewPoint(point), timestamp);
        } else if (source_ == Source::Mouse) {
            touch_->end(presentation.viewPoint(point), timestamp);
            send(TouchPhase::Ended, timestamp);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& e = event.motion;
        if (e.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse) {
            const KxPoint location = presentation.viewPoint({float(e.x), float(e.y)});
            // A motion that maps to the point the touch already has sends no Moved phase.
            if (!(location == touch_->locationInView())) {
                touch_->move(location, timestamp);
                send(TouchPhase::Moved, timestamp);
            }
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& e = event.tfinger;
        // Finger coordinates are fractions of the window, scaled here to window units: x 0.5 in an
        // 800-wide window gives 400.
        const KxPoint point{e.x * window.width, e.y * window.height};
        if (event.type == SDL_FINGERDOWN) {
            if (!touch_ && presentation.contains(point))
                begin(Source::Finger, e.fingerId, presentation.viewPoint(point), timestamp);
            return true;
        }
        if (source_ != Source::Finger || e.fingerId != finger_)
            return true;
        const KxPoint location = presentation.viewPoint(point);
        if (event.type == SDL_FINGERUP) {
            touch_->end(location, timestamp);
            send(TouchPhase::Ended, timestamp);
        } else if (!(location == touch_->locationInView())) {
            touch_->move(location, timestamp);
            send(TouchPhase::Moved, timestamp);
        }
        return true;
    }
    default:
        return false;
    }
}

void TouchInput::cancel(double timestamp)
{
    if (!touch_)
        return;
    touch_->cancel(timestamp);
    // A cancelled touch breaks the run of taps, so the next touch gets tap count 1.
    lastTapCount_ = 0;
    send(TouchPhase::Cancelled, timestamp);
}

void TouchInput::begin(Source source, SDL_FingerID finger, KxPoint location, double timestamp)
{
    // Example: the last tap ended at 2.0 s at (100, 100). A touch at 2.3 s at (110, 105) is 0.3 s
    // and about 11.2 points away, so it repeats. lastTapEnd_ starts at -1e9, so the first touch
    // never repeats.
    const bool repeated = timestamp - lastTapEnd_ <= kTapInterval &&
                          std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= kTapDistance;
    const int taps = repeated && lastTapCount_ > 0 ? lastTapCount_ + 1 : 1;
    touch_ = kxMake<Touch>(location, timestamp, taps);
    source_ = source;
    finger_ = finger;
    send(TouchPhase::Began, timestamp);
}

void TouchInput::send(TouchPhase phase, double timestamp)
{
    // Keeps the touch alive after touch_ is cleared below, for the Overlay and the delegate.
    KxRef<Touch> touch = touch_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        if (phase == TouchPhase::Ended) {
            lastTapEnd_ = timestamp;
            lastTapLocation_ = touch->locationInView();
            lastTapCount_ = touch->tapCount();
        }
        // Cleared before any handler runs, so current() is null during Ended and Cancelled and a
        // handler may begin a new touch.
        touch_ = nullptr;
        source_ = Source::None;
    }
    // Views over the scene (alerts) are asked first.
    if (Overlay::shared().handleTouch(phase, touch->locationInView()))
        return;
    if (!delegate_)
        return;
    const TouchSet touches{touch};
    const Event event{timestamp, touches};
    switch (phase) {
    case TouchPhase::Began:
        delegate_->touchesBegan(touches, event);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        delegate_->touchesMoved(touches, event);
        break;
    case TouchPhase::Ended:
        delegate_->touchesEnded(touches, event);
        break;
    case TouchPhase::Cancelled:
        delegate_->touchesCancelled(touches, event);
        break;
    }
}

} // namespace platform
