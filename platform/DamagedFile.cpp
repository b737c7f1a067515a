#include "DamagedFile.h"

#include <filesystem>
#include <mutex>

#include "KxLog.h"
#include "RunLoop.h"

namespace platform {

namespace {

std::mutex observerMutex;
std::function<void(const DamagedFile&)> damagedFileObserver;

std::string moveAside(const std::string& path, std::error_code& error)
{
    std::string aside = path + ".corrupt";
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    if (!error)
        std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
}

} // namespace

std::string keepDamagedFileAside(const std::string& path, DamagedFileKind kind)
{
    std::error_code error;
    const std::string keptAs = moveAside(path, error);
    if (keptAs.empty()) {
        KXLOGERROR("%s is damaged and could not be kept aside (%s); it is left as it is", path.c_str(),
                   error.message().c_str());
        return keptAs;
    }
    KXLOGERROR("%s is damaged: kept as %s", path.c_str(), keptAs.c_str());
    std::function<void(const DamagedFile&)> observer;
    {
        std::lock_guard lock(observerMutex);
        observer = damagedFileObserver;
    }
    if (observer)
        RunLoop::mainRunLoop().post([observer = std::move(observer), file = DamagedFile{path, keptAs, kind}] {
            observer(file);
        });
    return keptAs;
}

bool readPlayerFile(const std::string& path, DamagedFileKind kind,
                    const std::function<bool(std::span<const uint8_t>)>& use, size_t maxSize)
{
    // A folder that is not there (or is a plain file) holds no file: nothing to keep aside.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    const std::optional<std::vector<uint8_t>> bytes = readFile(path, maxSize);
    if (bytes && use(*bytes))
        return true;
    keepDamagedFileAside(path, kind);
    return false;
}

KxValue readPlayerPropertyList(const std::string& path, DamagedFileKind kind,
                               const std::function<bool(const KxValue&)>& accepts)
{
    KxValue value;
    readPlayerFile(path, kind, [&](std::span<const uint8_t> bytes) {
        value = KxValue::fromPropertyList(bytes);
        if (accepts(value))
            return true;
        value = KxValue();
        return false;
    });
    return value;
}

void setDamagedFileObserver(std::function<void(const DamagedFile&)> observer)
{
    std::lock_guard lock(observerMutex);
    damagedFileObserver = std::move(observer);
}

} // namespace platform
