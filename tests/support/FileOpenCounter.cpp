/*
 * Keeps one process-wide count per path behind a mutex; the constructor clears it and installs
 * count as the file open observer, and the destructor restores the observer it replaced.
 */
#include "FileOpenCounter.h"

#include <map>
#include <mutex>

namespace {

std::mutex countsMutex;
std::map<std::string, int> counts;

void count(const std::string& path)
{
    // Openings may be reported from any thread, hence the lock.
    std::lock_guard lock(countsMutex);
    ++counts[path];
}

} // namespace

FileOpenCounter::FileOpenCounter()
{
    {
        std::lock_guard lock(countsMutex);
        counts.clear();
    }
    previous_ = platform::setFileOpenObserver(count);
}

FileOpenCounter::~FileOpenCounter()
{
    platform::setFileOpenObserver(previous_);
}

int FileOpenCounter::opens(const std::string& path) const
{
    std::lock_guard lock(countsMutex);
    const auto found = counts.find(path);
    return found == counts.end() ? 0 : found->second;
}
