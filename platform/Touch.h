// One finger (or the mouse button) on the screen, from the moment it goes down until it is
// lifted or cancelled: the same object all along, so that handlers can follow it by identity.
// Locations are points of the portrait device view with the origin at its top left.
// The input source (TouchInput) changes it; tests play touches with the same calls.
#pragma once

#include <vector>

#include "KxGeometry.h"
#include "KxObject.h"
#include "KxRef.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch : public KxObject {
public:
    Touch(KxPoint location, double timestamp, int tapCount = 1)
        : location_(location), previousLocation_(location), timestamp_(timestamp), tapCount_(tapCount)
    {
    }

    KxPoint locationInView() const { return location_; }
    // Where the touch was before its last change (its start location while it begins).
    KxPoint previousLocationInView() const { return previousLocation_; }
    // Seconds on the run loop's clock at the last change.
    double timestamp() const { return timestamp_; }
    TouchPhase phase() const { return phase_; }
    // 1 for a single tap, 2 when it went down quickly again near the previous tap, and so on.
    int tapCount() const { return tapCount_; }

    void move(KxPoint location, double timestamp) { change(TouchPhase::Moved, location, timestamp); }
    void end(KxPoint location, double timestamp) { change(TouchPhase::Ended, location, timestamp); }
    void cancel(double timestamp) { change(TouchPhase::Cancelled, location_, timestamp); }

private:
    void change(TouchPhase phase, KxPoint location, double timestamp)
    {
        phase_ = phase;
        previousLocation_ = location_;
        location_ = location;
        timestamp_ = timestamp;
    }

    KxPoint location_;
    KxPoint previousLocation_;
    double timestamp_ = 0;
    TouchPhase phase_ = TouchPhase::Began;
    int tapCount_ = 1;
};

// The touches of one phase change, in the order they changed.
using TouchSet = std::vector<KxRef<Touch>>;

} // namespace platform
