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
    if (!handler || !std::filesystem::is_regular_file(path, error))
        return;
    // The first error is the cause; those after it tell what failed in turn.
    const std::vector<std::string> errors = loadErrors.take();
    handler(path, errors.empty() ? "its load failed" : errors.front());
}
