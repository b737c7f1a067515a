#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "KxLog.h"

namespace platform {

namespace {

// A temporary file is named "." + the target's name + this, the six "X" filled by mkostemp
// with letters and digits. The game's own name in it keeps the clean-up off other programs'
// and the user's files of a like shape.
constexpr std::string_view kTemporarySuffix = ".quorbit-tmp-XXXXXX";
constexpr size_t kRandomLength = 6;

// The files whose last write failed: a folder that cannot be written would otherwise log the
// same line at every save. Writes come from workers too.
std::mutex failedWritesMutex;
std::set<std::string> failedWrites;

// Logs the failure unless the file's last write failed too.
void reportFailure(const std::string& path, int error)
{
    {
        std::lock_guard lock(failedWritesMutex);
        if (!failedWrites.insert(path).second)
            return;
    }
    KXLOGERROR("Cannot write %s: %s", path.c_str(), std::strerror(error));
}

void forgetFailure(const std::string& path)
{
    std::lock_guard lock(failedWritesMutex);
    failedWrites.erase(path);
}

// The target's name when the name is one of the game's temporary files, else nothing.
std::optional<std::string_view> temporaryFileTarget(std::string_view name)
{
    const std::string_view marker = kTemporarySuffix.substr(0, kTemporarySuffix.size() - kRandomLength);
    if (name.size() < 2 + kTemporarySuffix.size() || name[0] != '.')
        return std::nullopt;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    if (name.substr(name.size() - kTemporarySuffix.size(), marker.size()) != marker ||
        !std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(uint8_t(c)) != 0; }))
        return std::nullopt;
    return name.substr(1, name.size() - 1 - kTemporarySuffix.size());
}

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    std::filesystem::path target(path);
    std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    std::string pattern = folder + "/." + target.filename().string() + std::string(kTemporarySuffix);
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');

    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        reportFailure(path, errno);
        return false;
    }
    // 0600 whatever the umask, which mkostemp's mode passes through.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        reportFailure(path, error);
        return false;
    }
    syncFolder(folder);
    forgetFailure(path);
    return true;
}

int removeLeftoverTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view)>& isSavedFile)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    DIR* listing = ::fdopendir(folderFd);
    if (!listing) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<std::string_view> target = temporaryFileTarget(entry->d_name);
        if (!target || !isSavedFile(*target))
            continue;
        // Looked at and removed by its name in the folder opened once: a link is never followed.
        struct stat status;
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        else
            KXLOGERROR("Cannot remove the unfinished write %s/%s: %s", folder.c_str(), entry->d_name,
                       std::strerror(errno));
    }
    ::closedir(listing);
    return removed;
}

} // namespace platform
