/*
 * Opens and reads whole files for loaders, refusing anything but a regular file without blocking
 * on it. openChecked does every check and open for readFile, openRegularFile and whyUnreadable: it
 * stats the path, calls the test observer, opens with flags that never wait, and stats the open
 * file again. The size limit and the observer are process-wide atomics that tests may change while
 * other threads read.
 */
#include "ReadFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "KxLog.h"
#include "ReadableSize.h"

namespace platform {

namespace {

std::atomic<size_t> fileSizeLimit{kMaxFileSize};

// Closes the descriptor on every return path; a caller keeps it by exchanging fd out.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What a file that is no regular file is, for the reader.
const char* notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return "not a regular file (a folder)";
    if (S_ISFIFO(mode))
        return "not a regular file (a pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "not a regular file (a device)";
    if (S_ISLNK(mode))
        return "not a regular file (a link)";
    return "not a regular file";
}

std::atomic<FileOpenObserver> openObserver{nullptr};

// The file opened for reading and its size, or -1 and why not. Only a regular file is opened:
// opening a pipe would wait for a writer, and a device may act on being opened. The open
// itself does not wait either, should the file be swapped for a pipe in between.
int openChecked(const std::string& path, FileAccess access, uint64_t& size, std::string& why)
{
    // c_str would cut the path at the NUL and name another file.
    if (path.find('\0') != std::string::npos) {
        why = "the path holds a NUL byte";
        return -1;
    }
    const bool isPrivate = access == FileAccess::Private;
    struct stat info {};
    // A private read uses lstat, so a link is seen as a link and refused; a shared read follows
    // it.
    if ((isPrivate ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info)) != 0) {
        // errno is saved before the second lstat can change it.
        const int error = errno;
        // ENOENT while lstat still finds the entry means the path is a link whose target is
        // missing.
        why = error == ENOENT && ::lstat(path.c_str(), &info) == 0 ? "a link to nothing" : std::strerror(error);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        why = notRegular(info.st_mode);
        return -1;
    }
    // Only paths that passed the first checks reach the observer, and it runs even when the open
    // then fails.
    if (const FileOpenObserver observer = openObserver.load())
        observer(path);
    // O_NONBLOCK keeps the open from waiting should the file have been swapped for a pipe since
    // stat, and O_NOFOLLOW makes a private open refuse a link swapped in.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (isPrivate ? O_NOFOLLOW : 0))};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        why = std::strerror(errno);
        return -1;
    }
    // Checked again on the opened descriptor, which catches a swap between stat and open.
    if (!S_ISREG(info.st_mode)) {
        why = notRegular(info.st_mode);
        return -1;
    }
    // 07777 takes in the setuid, setgid and sticky bits, so any of them, or any group or other
    // bit, refuses the file.
    if (isPrivate && (info.st_uid != ::geteuid() || (info.st_mode & 07777) != 0600)) {
        char owner[96];
        std::snprintf(owner, sizeof owner, "not a private file of this user's (owner %u, mode %04o)",
                      unsigned(info.st_uid), unsigned(info.st_mode & 07777));
        why = owner;
        return -1;
    }
    size = uint64_t(info.st_size);
    // Hands the descriptor over so Fd's destructor does not close it.
    return std::exchange(file.fd, -1);
}

} // namespace

size_t maxFileSize()
{
    return fileSizeLimit;
}

void setMaxFileSize(size_t bytes)
{
    // 0 restores the default limit.
    fileSizeLimit = bytes ? bytes : kMaxFileSize;
}

FileOpenObserver setFileOpenObserver(FileOpenObserver observer)
{
    return openObserver.exchange(observer);
}

int openRegularFile(const std::string& path, uint64_t& size, FileAccess access)
{
    std::string why;
    const int fd = openChecked(path, access, size, why);
    if (fd < 0)
        KXLOGERROR("Cannot read %s: %s", path.c_str(), why.c_str());
    return fd;
}

std::string whyUnreadable(const std::string& path)
{
    uint64_t size = 0;
    std::string why;
    // The file is opened only to check it and closed on return; the observer still sees the open.
    Fd file{openChecked(path, FileAccess::Shared, size, why)};
    return why;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize, FileAccess access)
{
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = readFile(path, maxSize, access, why);
    if (!bytes)
        KXLOGERROR("Cannot read %s: %s", path.c_str(), why.c_str());
    return bytes;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize, FileAccess access,
                                             std::string& why)
{
    uint64_t size = 0;
    Fd file{openChecked(path, access, size, why)};
    if (file.fd < 0)
        return std::nullopt;
    // Checked before allocating, so an oversized file costs no memory.
    if (size > maxSize) {
        why = readableSize(size) + " is more than the limit of " + readableSize(maxSize);
        return std::nullopt;
    }

    // The size taken at opening; if the file grows afterwards, only that many bytes are read.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        // End of file before size bytes were read.
        if (n == 0) {
            why = "the file shrank while it was read";
            return std::nullopt;
        }
        done += size_t(n);
    }
    return bytes;
}

} // namespace platform
