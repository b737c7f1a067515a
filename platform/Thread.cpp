/*
 * A process-wide Tracker counts the detached threads under its mutex. The count rises before a
 * thread exists and falls in finished once the thread's work and captures are gone, so waiting on
 * idle returns only when no thread still runs work. stopDetachedThreads sets stopping:
 * detachNewThread then refuses and running work can see it through stopRequested. stopping is
 * cleared only when the count reached zero within the timeout.
 */
#include "Thread.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "KxLog.h"

namespace platform {

namespace {

struct Tracker {
    std::mutex mutex;
    std::condition_variable idle;
    size_t running = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> creationFails{false};
};

// Never destroyed: a detached thread that did not stop in time may still finish while the
// program exits.
Tracker& tracker()
{
    static Tracker* instance = new Tracker;
    return *instance;
}

void finished(Tracker& t)
{
    std::lock_guard lock(t.mutex);
    if (--t.running == 0)
        t.idle.notify_all();
}

} // namespace

bool Thread::detachNewThread(std::function<void()> work)
{
    Tracker& t = tracker();
    {
        std::lock_guard lock(t.mutex);
        if (t.stopping) {
            KXLOGERROR("Thread: not started, the threads are being stopped");
            return false;
        }
        // Counted before the thread starts, so a waiter cannot see zero between the start and the
        // thread's own count.
        ++t.running;
    }
    try {
        if (t.creationFails)
            throw std::system_error(EAGAIN, std::generic_category(), "no thread to spare");
        std::thread([work = std::move(work), &t]() mutable {
            work();
            // What the work holds goes before the thread counts as finished.
            work = nullptr;
            finished(t);
        }).detach();
    } catch (const std::system_error& error) {
        KXLOGERROR("Thread: cannot start a thread: %s", error.what());
        // Gives back the count taken above, waking the waiters when it was the last.
        finished(t);
        return false;
    }
    return true;
}

size_t Thread::runningDetachedThreads()
{
    Tracker& t = tracker();
    std::lock_guard lock(t.mutex);
    return t.running;
}

void Thread::waitForDetachedThreads()
{
    Tracker& t = tracker();
    std::unique_lock lock(t.mutex);
    // The predicate is checked again on each wakeup, so a thread started meanwhile is waited for
    // too.
    t.idle.wait(lock, [&] { return t.running == 0; });
}

bool Thread::stopRequested()
{
    return tracker().stopping;
}

bool Thread::stopDetachedThreads(double timeout)
{
    Tracker& t = tracker();
    std::unique_lock lock(t.mutex);
    t.stopping = true;
    const bool done =
        t.idle.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return t.running == 0; });
    if (done)
        t.stopping = false;
    return done;
}

void Thread::setCreationFailsForTesting(bool fails)
{
    tracker().creationFails = fails;
}

} // namespace platform
