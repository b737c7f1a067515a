// A timer scheduled on a RunLoop (the platform's repeating timer). The run loop holds a
// reference while the timer is valid; invalidate() stops it for good and drops its callback.
#pragma once

#include <cstdint>
#include <functional>

#include "KxObject.h"

namespace platform {

class RunLoop;

class Timer : public KxObject {
public:
    using Callback = std::function<void(Timer&)>;

    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    bool isValid() const { return valid_; }
    // The time of the next firing on the run loop's clock.
    double fireDate() const { return start_ + interval_ * double(next_); }
    // Stops the timer for good and releases its callback (after the current call, when the
    // callback invalidates its own timer).
    void invalidate();

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, Callback callback, double start)
        : interval_(interval), repeats_(repeats), start_(start), callback_(std::move(callback))
    {
    }

    double interval_ = 0;
    bool repeats_ = false;
    bool valid_ = true;
    bool firing_ = false;
    double start_ = 0;
    // The index of the next firing counted from start_, so that the schedule never drifts.
    uint64_t next_ = 1;
    Callback callback_;
};

} // namespace platform
