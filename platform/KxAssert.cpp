/*
 * Keeps the assert handler in an atomic so it can be swapped while other threads assert.
 * kxAssertFailed calls the current handler and then aborts anyway, so only a handler that throws
 * or ends the program keeps control.
 */
#include "KxAssert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<KxAssertHandler> currentHandler{kxAbortingAssertHandler};
}

KxAssertHandler kxSetAssertHandler(KxAssertHandler handler)
{
    // Passing null restores the aborting default.
    return currentHandler.exchange(handler ? handler : kxAbortingAssertHandler);
}

void kxAbortingAssertHandler(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", message, file, line);
    std::fflush(stderr);
    std::abort();
}

void kxThrowingAssertHandler(const char* message, const char*, int)
{
    throw KxAssertionError(message);
}

void kxAssertFailed(const char* message, const char* file, int line)
{
    currentHandler.load()(message, file, line);
    // A handler that returns would let the program run on past a broken invariant.
    kxAbortingAssertHandler(message, file, line);
}
