/*
 * Runs a single-threaded event loop over an ordered map of timers and delayed calls keyed by due
 * time and sequence number, plus a mutex-guarded queue of work posted from other threads. Each
 * turn waits in waitForWork, runs posted work, then fires due events through dispatchDue and fire,
 * which reinserts repeating timers after their callback. On a FakeClock nothing sleeps: the clock
 * is set forward to the next due time. Invalidated timers stay in the map until nextDue meets them
 * at the front and drops them.
 */
#include "RunLoop.h"

#include <algorithm>
#include <cmath>

#include "KxAssert.h"
#include "KxNeverDestroyed.h"

namespace platform {

namespace {

constexpr double kMinimumInterval = 0.0001;

// The first call creates the empty slot; mainRunLoop fills it and purgeMainRunLoop empties it.
std::unique_ptr<RunLoop>& mainLoopSlot()
{
    static KxNeverDestroyed<std::unique_ptr<RunLoop>> loop;
    return loop.get();
}

} // namespace

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

RunLoop::~RunLoop()
{
    // Invalidates timers still scheduled so that references callers got from scheduleTimer report
    // them invalid once the loop is gone.
    for (auto& [key, event] : events_)
        if (event.timer)
            event.timer->invalidate();
}

RunLoop& RunLoop::mainRunLoop()
{
    auto& loop = mainLoopSlot();
    // After purgeMainRunLoop the next call makes a fresh loop with the system clock.
    if (!loop)
        loop = std::make_unique<RunLoop>();
    return *loop;
}

void RunLoop::purgeMainRunLoop()
{
    mainLoopSlot().reset();
}

void RunLoop::setClock(std::shared_ptr<Clock> clock)
{
    KXAssert(clock, "RunLoop needs a clock");
    clock_ = std::move(clock);
}

KxRef<Timer> RunLoop::scheduleTimer(double interval, bool repeats, Timer::Callback callback)
{
    KXAssert(callback, "Timer needs a callback");
    // Example: an interval of 0 or -5 becomes 0.0001 seconds.
    interval = std::max(interval, kMinimumInterval);
    auto timer = KxRef<Timer>::adopt(new Timer(interval, repeats, std::move(callback), now()));
    insert(timer->fireDate(), Event{timer, nullptr, nullptr, {}});
    return timer;
}

void RunLoop::performSelector(const void* target, const std::string& selector,
                              std::function<void()> action, double afterDelay)
{
    KXAssert(action, "Delayed call needs an action");
    // A negative delay counts as 0, so the call is due now, yet if scheduled while a turn
    // dispatches it still waits for the next turn.
    insert(now() + std::max(afterDelay, 0.0), Event{nullptr, std::move(action), target, selector});
}

void RunLoop::cancelPreviousPerformRequests(const void* target)
{
    // Only delayed calls match, never timers; every pending call of the target goes, whatever its
    // selector.
    std::erase_if(events_, [&](const auto& entry) {
        return !entry.second.timer && entry.second.target == target;
    });
}

void RunLoop::cancelPreviousPerformRequests(const void* target, const std::string& selector)
{
    std::erase_if(events_, [&](const auto& entry) {
        const Event& e = entry.second;
        return !e.timer && e.target == target && e.selector == selector;
    });
}

void RunLoop::post(std::function<void()> work)
{
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(postedMutex_);
        // Set under the mutex so a waiter that has just checked its predicate cannot miss the
        // wake-up.
        stopRequested_ = true;
    }
    wake_.notify_one();
}

void RunLoop::run()
{
    // Clears any earlier stop, so a stop() made before run() has no effect.
    stopRequested_ = false;
    while (!stopRequested_) {
        // False only on a fake clock with nothing posted, stopped or scheduled.
        if (!waitForWork(true))
            return;
        runPosted();
        dispatchDue();
    }
}

bool RunLoop::runOnce()
{
    if (!waitForWork(false))
        return false;
    runPosted();
    dispatchDue();
    return true;
}

void RunLoop::runUntil(double time)
{
    FakeClock* fake = fakeClock();
    KXAssert(fake, "runUntil needs a fake clock");
    for (;;) {
        runPosted();
        std::optional<double> due = nextDue();
        // Events due exactly at time still fire; the loop ends at the first one later.
        if (!due || *due > time)
            break;
        // The clock only moves forward, so an overdue event fires at the current time.
        if (*due > fake->now())
            fake->set(*due);
        dispatchDue();
    }
    if (fake->now() < time)
        fake->set(time);
    runPosted();
}

void RunLoop::insert(double due, Event event)
{
    // nextSeq_ makes each key unique and orders events with equal due times by scheduling order.
    events_.emplace(Key{due, nextSeq_++}, std::move(event));
}

std::optional<double> RunLoop::nextDue()
{
    while (!events_.empty()) {
        auto first = events_.begin();
        if (!first->second.timer || first->second.timer->isValid())
            return first->first.due;
        events_.erase(first);
    }
    return std::nullopt;
}

bool RunLoop::hasPosted()
{
    std::lock_guard lock(postedMutex_);
    return !posted_.empty();
}

void RunLoop::runPosted()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // Swapped out under the lock so the work runs unlocked; work it posts waits for the next
        // turn.
        work.swap(posted_);
    }
    for (auto& w : work)
        w();
}

void RunLoop::dispatchDue()
{
    // Only what was scheduled before this turn began fires in it.
    const uint64_t limit = nextSeq_;
    for (;;) {
        const double current = now();
        auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& entry) {
            // The map is ordered by due then seq, so this stops at the first due event from before
            // the turn, or at the first event not yet due, after which none is due; example: with
            // limit 5, an event (due 1.0, seq 7) added by a callback is skipped even at time 2.0.
            return entry.first.due > current || entry.first.seq < limit;
        });
        if (it == events_.end() || it->first.due > current)
            return;
        // Moved out and erased before firing so a callback that cancels or schedules changes the
        // map without touching this event.
        Event event = std::move(it->second);
        double due = it->first.due;
        events_.erase(it);
        fire(event, due);
    }
}

void RunLoop::fire(Event& event, double due)
{
    if (!event.timer) {
        event.action();
        return;
    }
    KxRef<Timer> timer = std::move(event.timer);
    // A timer invalidated after it was queued is dropped without a callback.
    if (!timer->isValid())
        return;
    // Skip every firing the loop missed so that a late timer fires once, then on its cadence.
    const double behind = std::floor((std::max(now(), due) - timer->start_) / timer->interval_);
    // Example: start 0, interval 1, now 3.5 gives behind 3, so next_ becomes at least 4 however
    // many firings were missed.
    timer->next_ = std::max(timer->next_ + 1, uint64_t(std::max(behind, 0.0)) + 1);
    timer->firing_ = true;
    timer->callback_(*timer);
    timer->firing_ = false;
    // A repeating timer its callback invalidated is not reinserted; a one-shot timer is
    // invalidated after its only firing.
    if (timer->repeats_ && timer->isValid())
        insert(timer->fireDate(), Event{timer, nullptr, nullptr, {}});
    else
        timer->invalidate();
}

bool RunLoop::waitForWork(bool forever)
{
    std::optional<double> due = nextDue();
    // With a fake clock the clock jumps to the next due time instead of sleeping.
    if (FakeClock* fake = fakeClock()) {
        if (hasPosted() || stopRequested_)
            return true;
        if (!due)
            return false;
        if (*due > fake->now())
            fake->set(*due);
        return true;
    }
    std::unique_lock lock(postedMutex_);
    // Lets runOnce return at once when nothing is scheduled or posted.
    if (!forever && !due && posted_.empty())
        return false;
    auto ready = [&] { return !posted_.empty() || stopRequested_; };
    if (!due) {
        wake_.wait(lock, ready);
        return true;
    }
    const double wait = *due - now();
    // Wakes at the due time, or earlier on posted work or stop(); a due time already passed needs
    // no wait.
    if (wait > 0)
        wake_.wait_for(lock, std::chrono::duration<double>(wait), ready);
    return true;
}

FakeClock* RunLoop::fakeClock() const
{
    // Null for any other clock, which makes waitForWork sleep for real.
    return dynamic_cast<FakeClock*>(clock_.get());
}

} // namespace platform
