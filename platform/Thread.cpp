#include "Thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

struct Tracker {
    std::mutex mutex;
    std::condition_variable idle;
    size_t running = 0;
};

// Never destroyed: a detached thread may still finish while the program exits.
Tracker& tracker()
{
    static Tracker* instance = new Tracker;
    return *instance;
}

} // namespace

void Thread::detachNewThread(std::function<void()> work)
{
    Tracker& t = tracker();
    {
        std::lock_guard lock(t.mutex);
        ++t.running;
    }
    std::thread([work = std::move(work), &t]() mutable {
        work();
        // What the work holds goes before the thread counts as finished.
        work = nullptr;
        std::lock_guard lock(t.mutex);
        if (--t.running == 0)
            t.idle.notify_all();
    }).detach();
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
    t.idle.wait(lock, [&] { return t.running == 0; });
}

} // namespace platform
