#include "ReadFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "KxLog.h"

namespace platform {

namespace {

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

int openRegularFile(const std::string& path, uint64_t& size)
{
    if (path.find('\0') != std::string::npos) {
        KXLOGERROR("Cannot open %s: the path holds a NUL byte", path.c_str());
        return -1;
    }
    // Non-blocking, so that opening a pipe does not wait for a writer.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        KXLOGERROR("Cannot open %s: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        KXLOGERROR("Cannot read %s: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        KXLOGERROR("Cannot read %s: not a regular file", path.c_str());
        return -1;
    }
    size = uint64_t(info.st_size);
    return std::exchange(file.fd, -1);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize)
{
    uint64_t size = 0;
    Fd file{openRegularFile(path, size)};
    if (file.fd < 0)
        return std::nullopt;
    if (size > maxSize) {
        KXLOGERROR("Cannot read %s: %llu bytes is more than the limit of %zu", path.c_str(), (unsigned long long)size,
                   maxSize);
        return std::nullopt;
    }

    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            KXLOGERROR("Cannot read %s: %s", path.c_str(), std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) {
            KXLOGERROR("Cannot read %s: the file shrank while it was read", path.c_str());
            return std::nullopt;
        }
        done += size_t(n);
    }
    return bytes;
}

} // namespace platform
