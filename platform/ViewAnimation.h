// ViewAnimation: the stand-in of the toolkit's view animations. A value goes from one number
// to another over a duration, in steps driven by a timer of the main run loop (so views
// animate while the engine's director is paused, and tests drive them with the fake clock);
// the step function hears each value, the last one exactly the end value, then the
// completion runs. Ending or replacing the animation object stops it without its completion.
// Main thread only.
#pragma once

#include <functional>

#include "KxObject.h"
#include "KxRef.h"
#include "Timer.h"

namespace platform {

class ViewAnimation : public KxObject {
public:
    // Steps per second.
    static constexpr double kRate = 60;

    // Starts at once with the first value; a duration of 0 or less ends at once.
    static KxRef<ViewAnimation> animate(float from, float to, double duration, std::function<void(float)> step,
                                        std::function<void()> completion = {});
    ~ViewAnimation() override;

    // Stops it where it is; the completion does not run.
    void stop();
    bool running() const { return timer_ != nullptr; }

private:
    void advance();

    float from_ = 0;
    float to_ = 0;
    double duration_ = 0;
    double start_ = 0;
    std::function<void(float)> step_;
    std::function<void()> completion_;
    KxRef<Timer> timer_;
};

} // namespace platform
