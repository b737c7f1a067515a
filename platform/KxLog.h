// Logging. KXLOG prints the system's own console texts to standard output as written;
// KXLOGERROR prints our diagnostics (refused files, failed loads) to standard error.
// Tests may install a sink to see what was logged. A loader can hold its error lines back
// (KxLogCapture) to give them as the reason of one report when its load fails.
#pragma once

#include <string>
#include <vector>

enum class KxLogLevel { Info, Error };

using KxLogSink = void (*)(KxLogLevel level, const std::string& text);

// Installs a sink that receives every line (without its newline); null restores printing.
KxLogSink kxSetLogSink(KxLogSink sink);

void kxLog(KxLogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define KXLOG(...) kxLog(KxLogLevel::Info, __VA_ARGS__)
#define KXLOGERROR(...) kxLog(KxLogLevel::Error, __VA_ARGS__)

// Holds the error lines logged on this thread while it lives instead of logging them. The
// lines not taken are logged when it ends (held by the capture around it, if any).
class KxLogCapture {
public:
    KxLogCapture();
    ~KxLogCapture();
    KxLogCapture(const KxLogCapture&) = delete;
    KxLogCapture& operator=(const KxLogCapture&) = delete;

    // The lines held so far, first logged first; they are then forgotten.
    std::vector<std::string> take();

private:
    friend void kxLog(KxLogLevel level, const char* format, ...);

    KxLogCapture* outer_;
    std::vector<std::string> lines_;
};
