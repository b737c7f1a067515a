// Logging. KXLOG prints the system's own console texts to standard output as written;
// KXLOGERROR prints our diagnostics (refused files, failed loads) to standard error.
// Tests may install a sink to see what was logged.
#pragma once

#include <string>

enum class KxLogLevel { Info, Error };

using KxLogSink = void (*)(KxLogLevel level, const std::string& text);

// Installs a sink that receives every line (without its newline); null restores printing.
KxLogSink kxSetLogSink(KxLogSink sink);

void kxLog(KxLogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define KXLOG(...) kxLog(KxLogLevel::Info, __VA_ARGS__)
#define KXLOGERROR(...) kxLog(KxLogLevel::Error, __VA_ARGS__)
