// Clocks: the one source of "now" for the run loop and the frame timer, in seconds.
// SystemClock reads the monotonic clock; FakeClock only moves when told to, so that tests
// of timers, delayed calls and frames are deterministic and never sleep.
#pragma once

#include <atomic>
#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed origin; never goes backwards.
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
public:
    double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Starts at 0. Readable from any thread; moved by the test's thread only.
class FakeClock final : public Clock {
public:
    double now() const override { return now_.load(std::memory_order_relaxed); }
    void set(double seconds) { now_.store(seconds, std::memory_order_relaxed); }
    void advance(double seconds) { set(now() + seconds); }

private:
    std::atomic<double> now_{0};
};

} // namespace platform
