// Thread: detached worker threads, the stand-in of starting a selector on a new thread. A
// detached thread runs its work once and ends; it hands results to the main thread by
// posting to the main run loop (RunLoop::post), never by touching main-thread state.
//
// The threads in flight are counted so that tests and the program's end can wait for them
// with a condition instead of sleeping. At the end the program stops them (stopDetachedThreads):
// none may still run while the exit handlers tear down the libraries they use.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

class Thread {
public:
    // Starts work on a new detached thread. Callable from any thread. False, with the reason
    // logged, when no thread could be made (the system has none to spare) or the threads are
    // being stopped: the work is then dropped unrun, on the calling thread.
    [[nodiscard]] static bool detachNewThread(std::function<void()> work);

    // The number of detached threads that have not finished their work.
    static size_t runningDetachedThreads();
    // Blocks until every detached thread, including any started meanwhile, has finished.
    static void waitForDetachedThreads();

    // Whether the threads are being stopped: long work on a detached thread (a transfer)
    // gives up as soon as it sees this.
    static bool stopRequested();
    // The program's end, on the main thread: asks the running work to give up, refuses new
    // threads and waits at most timeout seconds for those running. True when none is left;
    // the stop is then over, so that a later run in the same process can start threads.
    // False when some still run (the stop stays requested).
    static bool stopDetachedThreads(double timeout);

    // Tests: while set, no thread can be made, as when the system has none left (EAGAIN).
    static void setCreationFailsForTesting(bool fails);
};

} // namespace platform
