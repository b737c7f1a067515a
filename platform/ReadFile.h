// Reading a whole file into memory, for every loader of outside files. Refuses (with a logged
// error and no result) a path holding a NUL byte, and what is missing, unreadable, not a
// regular file (a folder, a pipe, a device: refused without waiting on it) or larger than the
// cap, so a loader never sees a partial file and never blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The largest file a loader accepts by default: far above any texture or list we ship.
inline constexpr size_t kMaxFileSize = size_t(256) << 20;
// The largest file a loader accepts, and so the largest list a writer makes: kMaxFileSize
// unless a test has set another, to show at a small size what happens past it (0 sets
// kMaxFileSize back).
size_t maxFileSize();
void setMaxFileSize(size_t bytes);

// Whose file a reader takes: any regular file the path leads to, or only a private one, where
// a secret is kept: a regular file named by the path itself (never reached through a link),
// owned by this user, mode 0600.
enum class FileAccess { Shared, Private };

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize = maxFileSize(),
                                             FileAccess access = FileAccess::Shared);
// The same, logging nothing: why a file is refused, in a few words without the path, goes to
// why, for a caller that tells it with more.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize, FileAccess access,
                                             std::string& why);

// The file opened for reading (the caller closes it) and its size, for a loader that reads
// it piece by piece; -1 when readFile would refuse it for anything but its size.
int openRegularFile(const std::string& path, uint64_t& size, FileAccess access = FileAccess::Shared);

// Why readFile would refuse the file at path for anything but its size, in a few words without
// the path ("not a regular file (a pipe)", "a link to nothing", "Permission denied"); empty
// when it would read it.
std::string whyUnreadable(const std::string& path);

// Tests count the files these readers open: the observer gets the path of every file opened
// here (readFile, openRegularFile and whyUnreadable alike), on the opening thread. Null: none.
// Returns the observer it replaces.
using FileOpenObserver = void (*)(const std::string& path);
FileOpenObserver setFileOpenObserver(FileOpenObserver observer);

} // namespace platform
