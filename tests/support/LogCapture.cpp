/*
 * Routes every logged line into one of two process-wide lists, errors and everything else, through
 * a sink that the constructor installs and the destructor swaps back. The lists live outside any
 * instance, so every query method reads that shared state.
 */
#include "LogCapture.h"

#include <algorithm>
#include <mutex>

namespace {

// Lines may come from worker threads too.
std::mutex recordMutex;

std::vector<std::string> errorLines;
std::vector<std::string> infoLines;

void record(KxLogLevel level, const std::string& text)
{
    std::lock_guard lock(recordMutex);
    (level == KxLogLevel::Error ? errorLines : infoLines).push_back(text);
}

} // namespace

LogCapture::LogCapture()
{
    // Clearing before installing the sink drops lines kept from an earlier capture, because the
    // lists outlive each instance.
    clear();
    previous_ = kxSetLogSink(record);
}

LogCapture::~LogCapture()
{
    kxSetLogSink(previous_);
}

const std::vector<std::string>& LogCapture::errors() const { return errorLines; }
const std::vector<std::string>& LogCapture::infos() const { return infoLines; }

bool LogCapture::hasError(const std::string& text) const
{
    return errorsWith(text) != 0;
}

size_t LogCapture::errorsWith(const std::string& text) const
{
    // Counts substring matches, so an empty text matches every error line, and one line counts
    // once however often the text recurs in it.
    return size_t(std::count_if(errorLines.begin(), errorLines.end(),
                                [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogCapture::clear()
{
    errorLines.clear();
    infoLines.clear();
}
