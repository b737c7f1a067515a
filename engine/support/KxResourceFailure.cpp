#include "KxResourceFailure.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
std::atomic<KxResourceFailureHandler> currentHandler{nullptr};
}

KxResourceFailureHandler kxSetResourceFailureHandler(KxResourceFailureHandler handler)
{
    return currentHandler.exchange(handler);
}

void kxReportUnusableResource(const std::string& path, KxLogCapture& loadErrors)
{
    const KxResourceFailureHandler handler = currentHandler.load();
    std::error_code error;
    // Whatever has the file's name is there, a folder, a pipe or a link to nothing too; only
    // a missing file is left to its loader.
    if (!handler || !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return;
    // The first error is the cause; those after it tell what failed in turn.
    const std::vector<std::string> errors = loadErrors.take();
    handler(path, errors.empty() ? "its load failed" : errors.front());
}
