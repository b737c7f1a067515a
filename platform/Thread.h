// Thread: detached worker threads, the stand-in of starting a selector on a new thread. A
// detached thread runs its work once and ends; it hands results to the main thread by
// posting to the main run loop (RunLoop::post), never by touching main-thread state.
//
// The threads in flight are counted so that tests (and an orderly shutdown) can wait for
// them with a condition instead of sleeping.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

class Thread {
public:
    // Starts work on a new detached thread. Callable from any thread.
    static void detachNewThread(std::function<void()> work);

    // The number of detached threads that have not finished their work.
    static size_t runningDetachedThreads();
    // Blocks until every detached thread, including any started meanwhile, has finished.
    static void waitForDetachedThreads();
};

} // namespace platform
