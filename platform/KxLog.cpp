/*
 * Formats each message once, then routes it: error lines go to the innermost capture on the
 * calling thread, otherwise to the installed sink, otherwise to standard output or standard error.
 * Captures chain per thread through outer_.
 */
#include "KxLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace {
std::atomic<KxLogSink> currentSink{nullptr};
thread_local KxLogCapture* innermostCapture = nullptr;
} // namespace

KxLogSink kxSetLogSink(KxLogSink sink)
{
    return currentSink.exchange(sink);
}

void kxLog(KxLogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures on a copy because a va_list cannot be reused after vsnprintf has walked it. A
    // length of zero or an error leaves the text empty.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(size_t(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), size_t(length));
    }
    va_end(args);

    if (level == KxLogLevel::Error && innermostCapture) {
        innermostCapture->lines_.push_back(std::move(text));
        return;
    }
    if (KxLogSink sink = currentSink.load()) {
        sink(level, text);
        return;
    }
    FILE* out = level == KxLogLevel::Error ? stderr : stdout;
    std::fprintf(out, "%s\n", text.c_str());
    std::fflush(out);
}

KxLogCapture::KxLogCapture() : outer_(innermostCapture)
{
    innermostCapture = this;
}

KxLogCapture::~KxLogCapture()
{
    // Restored before the lines are logged again, so they reach the outer capture or the sink
    // rather than coming back to this one.
    innermostCapture = outer_;
    for (const std::string& line : lines_)
        kxLog(KxLogLevel::Error, "%s", line.c_str());
}

std::vector<std::string> KxLogCapture::take()
{
    return std::exchange(lines_, {});
}
