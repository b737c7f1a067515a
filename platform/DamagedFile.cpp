#include "DamagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "KxLog.h"
#include "RunLoop.h"

namespace platform {

namespace {

std::mutex observerMutex;
std::function<void(const DamagedFile&)> damagedFileObserver;
// The damaged files that could not be moved, each told once.
std::set<std::string> leftInPlace;

// Renames path to aside unless aside names anything, a dangling link too. Some file systems
// cannot refuse to replace a name in the rename itself: there the name is looked at first.
bool renameUnlessTaken(const std::string& path, const std::string& aside)
{
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(path.c_str(), aside.c_str()) == 0;
}

std::string moveAside(const std::string& path, std::error_code& error)
{
    std::string aside = path + ".corrupt";
    for (int n = 2; !renameUnlessTaken(path, aside); ++n) {
        if (errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
        aside = path + ".corrupt." + std::to_string(n);
    }
    return aside;
}

// Tells the observer of the file on the main run loop's next turn.
void tell(DamagedFile file)
{
    std::function<void(const DamagedFile&)> observer;
    {
        std::lock_guard lock(observerMutex);
        observer = damagedFileObserver;
    }
    if (observer)
        RunLoop::mainRunLoop().post([observer = std::move(observer), file = std::move(file)] { observer(file); });
}

} // namespace

std::string keepDamagedFileAside(const std::string& path, DamagedFileKind kind, const std::string& reason)
{
    const std::string damage = reason.empty() ? " is damaged:" : " is damaged: " + reason + ";";
    std::error_code error;
    const std::string keptAs = moveAside(path, error);
    if (keptAs.empty()) {
        // Read again, it stays damaged: told once.
        {
            std::lock_guard lock(observerMutex);
            if (!leftInPlace.insert(path).second)
                return keptAs;
        }
        KXLOGERROR("%s%s it could not be kept aside (%s) and is left as it is", path.c_str(), damage.c_str(),
                   error.message().c_str());
    } else {
        KXLOGERROR("%s%s kept as %s", path.c_str(), damage.c_str(), keptAs.c_str());
    }
    tell({path, keptAs, kind, reason});
    return keptAs;
}

namespace {

// readPlayerFile, where use also says why it refuses the bytes: the reason, or why the file
// could not be read, goes with the file kept aside.
bool readOrKeepAside(const std::string& path, DamagedFileKind kind,
                     const std::function<bool(std::span<const uint8_t>, std::string& reason)>& use, size_t maxSize,
                     FileAccess access)
{
    // A folder that is not there (or is a plain file) holds no file: nothing to keep aside.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return false;
    std::string reason;
    const std::optional<std::vector<uint8_t>> bytes = readFile(path, maxSize, access, reason);
    if (bytes && use(*bytes, reason))
        return true;
    keepDamagedFileAside(path, kind, reason);
    return false;
}

} // namespace

bool readPlayerFile(const std::string& path, DamagedFileKind kind,
                    const std::function<bool(std::span<const uint8_t>)>& use, size_t maxSize,
                    FileAccess access)
{
    return readOrKeepAside(
        path, kind, [&use](std::span<const uint8_t> bytes, std::string&) { return use(bytes); }, maxSize, access);
}

KxValue readPlayerPropertyList(const std::string& path, DamagedFileKind kind,
                               const std::function<bool(const KxValue&)>& accepts)
{
    KxValue value;
    readOrKeepAside(
        path, kind,
        [&](std::span<const uint8_t> bytes, std::string& reason) {
            value = KxValue::fromPropertyList(bytes, reason);
            if (value.isNull())
                return false;
            if (accepts(value))
                return true;
            reason = "not the property list it should hold";
            value = KxValue();
            return false;
        },
        kMaxFileSize, FileAccess::Shared);
    return value;
}

void setDamagedFileObserver(std::function<void(const DamagedFile&)> observer)
{
    std::lock_guard lock(observerMutex);
    damagedFileObserver = std::move(observer);
}

} // namespace platform
