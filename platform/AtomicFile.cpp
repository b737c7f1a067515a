#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "KxLog.h"

namespace platform {

namespace {

// A temporary file is named "." + the target's name + this, the six "X" filled by mkostemp
// with letters and digits.
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";
constexpr size_t kRandomLength = 6;

bool isTemporaryName(std::string_view name)
{
    const std::string_view marker = kTemporarySuffix.substr(0, kTemporarySuffix.size() - kRandomLength);
    if (name.size() < 2 + kTemporarySuffix.size() || name[0] != '.')
        return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    return name.substr(name.size() - kTemporarySuffix.size(), marker.size()) == marker &&
           std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(uint8_t(c)) != 0; });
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
        KXLOGERROR("Cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        KXLOGERROR("Cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    syncFolder(folder);
    return true;
}

int removeLeftoverTemporaryFiles(const std::string& folder)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !isTemporaryName(entry.path().filename().string()))
            continue;
        if (std::filesystem::remove(entry.path(), error))
            ++removed;
        else
            KXLOGERROR("Cannot remove the unfinished write %s: %s", entry.path().c_str(), error.message().c_str());
    }
    return removed;
}

} // namespace platform
