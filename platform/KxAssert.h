// Assertions for programmer errors. The handler aborts in the program and throws
// KxAssertionError in tests, so a test can check that misuse is refused.
// Data from files, the network or the user never reaches an assertion.
#pragma once

#include <stdexcept>
#include <string>

struct KxAssertionError : std::logic_error {
    using std::logic_error::logic_error;
};

using KxAssertHandler = void (*)(const char* message, const char* file, int line);

// Installs a handler and returns the previous one. The default prints and aborts.
KxAssertHandler kxSetAssertHandler(KxAssertHandler handler);
// Prints the message and aborts.
[[noreturn]] void kxAbortingAssertHandler(const char* message, const char* file, int line);
// Throws KxAssertionError carrying the message.
[[noreturn]] void kxThrowingAssertHandler(const char* message, const char* file, int line);

void kxAssertFailed(const char* message, const char* file, int line);

#define KXAssert(cond, message)                                 \
    do {                                                        \
        if (!(cond))                                            \
            kxAssertFailed((message), __FILE__, __LINE__);      \
    } while (0)
