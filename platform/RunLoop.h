// The main run loop: repeating timers, delayed one-shot calls cancellable by key, and a
// queue of work posted from any thread, all on one injectable clock.
//
// Events fire in due order (ties in the order they were scheduled). Posted work runs at the
// start of every turn. Whatever is scheduled while a turn dispatches runs on a later turn,
// even when it is already due. A repeating timer that falls behind fires once and then keeps
// its original cadence (it never bursts to catch up).
//
// Everything but post() and stop() is for the main thread only.
//
// Tests drive the loop on a FakeClock with runUntil()/runFor()/runOnce(), which move the
// clock from one due event to the next instead of sleeping.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "KxRef.h"
#include "Timer.h"

namespace platform {

class RunLoop {
public:
    // A null clock means the system's monotonic clock.
    explicit RunLoop(std::shared_ptr<Clock> clock = nullptr);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The application's loop, made on first use (on the main thread) with the system clock.
    static RunLoop& mainRunLoop();
    // Drops the main loop and everything scheduled on it, so that tests start clean.
    static void purgeMainRunLoop();

    const std::shared_ptr<Clock>& clock() const { return clock_; }
    // Replaces the clock; events already scheduled keep their due times.
    void setClock(std::shared_ptr<Clock> clock);
    double now() const { return clock_->now(); }

    // Schedules a timer that first fires one interval from now. Intervals below 0.1 ms are
    // taken as 0.1 ms. The returned reference is the caller's; the loop holds its own.
    KxRef<Timer> scheduleTimer(double interval, bool repeats, Timer::Callback callback);

    // Calls action once, delay seconds from now, unless cancelled first. target and selector
    // form the key for cancelling (selector may be empty); target is never dereferenced.
    void performSelector(const void* target, const std::string& selector,
                         std::function<void()> action, double afterDelay);
    // Cancels every pending delayed call of the target.
    void cancelPreviousPerformRequests(const void* target);
    // Cancels the target's pending delayed calls with this selector.
    void cancelPreviousPerformRequests(const void* target, const std::string& selector);

    // Queues work for the loop's next turn and wakes it. Callable from any thread.
    void post(std::function<void()> work);

    // Runs turns, sleeping until the next due event or posted work, until stop(). On a fake
    // clock the clock jumps to the next due event instead, and run() also returns when
    // nothing is left to wait for.
    void run();
    // Makes run() return after the current turn. Callable from any thread.
    void stop();

    // One turn: when nothing is due yet, waits for the next due event (a fake clock is moved
    // to it); then runs posted work and every event due. Returns false, without waiting, when
    // nothing is scheduled or posted.
    bool runOnce();
    // Fake clock only: fires everything due up to time, each at its own due time, then
    // leaves the clock at time (or later, if a callback moved it further).
    void runUntil(double time);
    void runFor(double seconds) { runUntil(now() + seconds); }

private:
    struct Key {
        double due = 0;
        uint64_t seq = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Event {
        KxRef<Timer> timer;
        std::function<void()> action;
        const void* target = nullptr;
        std::string selector;
    };

    void insert(double due, Event event);
    std::optional<double> nextDue();
    bool hasPosted();
    void runPosted();
    void dispatchDue();
    void fire(Event& event, double due);
    // Waits until the next due time or posted work or stop(); false when nothing can come.
    bool waitForWork(bool forever);
    FakeClock* fakeClock() const;

    std::shared_ptr<Clock> clock_;
    std::map<Key, Event> events_;
    uint64_t nextSeq_ = 0;

    std::mutex postedMutex_;
    std::condition_variable wake_;
    std::vector<std::function<void()>> posted_;
    std::atomic<bool> stopRequested_{false};
};

} // namespace platform
