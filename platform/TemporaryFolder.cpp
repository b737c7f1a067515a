#include "TemporaryFolder.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "KxLog.h"

namespace platform {

namespace {

// The folders alive, as a signal handler can read them: a slot's path is written before it is
// marked in use, and marked free once the folder is gone (a signal while it goes finishes the
// removal).
struct SignalSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};
enum : int { kFree = 0, kClaimed = 1, kInUse = 2 };
SignalSlot signalSlots[TemporaryFolder::kMaxRemovedOnSignal];
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots");

int claimSignalSlot(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < TemporaryFolder::kMaxRemovedOnSignal; ++i) {
        int expected = kFree;
        if (signalSlots[i].state.compare_exchange_strong(expected, kClaimed)) {
            std::memcpy(signalSlots[i].path, path.c_str(), path.size() + 1);
            signalSlots[i].state.store(kInUse);
            return i;
        }
    }
    return -1;
}

// The raw directory entry the kernel hands out (getdents64), read without the C library's
// directory streams, which allocate.
struct KernelDirent {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls visit(name) for each entry of the open folder but "." and "..", read from its start in
// a buffer on the stack; false when it cannot be read.
template <typename Visit>
bool forEachEntryOnSignal(int folder, Visit visit)
{
    if (lseek(folder, 0, SEEK_SET) != 0)
        return false;
    alignas(KernelDirent) char buffer[1024];
    long length = 0;
    while ((length = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const KernelDirent*>(buffer + at);
            if (!isDotOrDotDot(entry->name))
                visit(entry->name);
            at += entry->length;
        }
    }
    return length == 0;
}

bool removeTreeOnSignal(int parent, const char* name, int depth);

// Removes what it can of the open folder's entries. Some file systems may move an entry past
// the reading point, unseen, as others go: the folder is read again only when a reading removed
// something and more entries are there than it left. Where nothing moves each entry is visited
// once (what could not go is never tried again), so the work grows with the entries, never as
// a power of the depth.
void emptyFolderOnSignal(int folder, int depth)
{
    constexpr int kMaxReadings = 4;
    for (int reading = 0; reading < kMaxReadings; ++reading) {
        long removed = 0;
        long left = 0;
        const bool readable = forEachEntryOnSignal(folder, [&](const char* name) {
            if (removeTreeOnSignal(folder, name, depth + 1))
                ++removed;
            else
                ++left;
        });
        long present = 0;
        if (!readable || removed == 0 || !forEachEntryOnSignal(folder, [&](const char*) { ++present; }) ||
            present <= left)
            return;
    }
}

// Removes name (under the folder parent) and, when it is a folder, all in it that it can, to
// the depth limit (a folder there goes only when empty); true when it is gone. Only
// async-signal-safe calls and the stack.
bool removeTreeOnSignal(int parent, const char* name, int depth)
{
    if (unlinkat(parent, name, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR)
        return false;
    if (depth < TemporaryFolder::kMaxDepthRemovedOnSignal) {
        const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            emptyFolderOnSignal(folder, depth);
            close(folder);
        }
    }
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

// Gives the owner every right on the folder and the folders in it, so that what was made
// read-only inside can go too.
void openUp(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_directory(error) && !entry->is_symlink(error))
            openUp(entry->path());
}

} // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    const std::string pattern = (error ? std::filesystem::path("/tmp") : base) / (prefix + ".XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // No signal on this thread between the folder's making and its listing.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    if (mkdtemp(name.data())) {
        path_ = name.data();
        slot_ = claimSignalSlot(path_);
    }
    const int makeError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (path_.empty())
        KXLOGERROR("Cannot make a temporary folder %s: %s", pattern.c_str(), std::strerror(makeError));
}

TemporaryFolder::~TemporaryFolder()
{
    if (path_.empty())
        return;
    std::error_code error;
    if (std::filesystem::remove_all(path_, error) == static_cast<std::uintmax_t>(-1)) {
        openUp(path_);
        error.clear();
        std::filesystem::remove_all(path_, error);
    }
    if (slot_ >= 0)
        signalSlots[slot_].state.store(kFree);
    if (error)
        KXLOGERROR("Cannot remove the temporary folder %s: %s", path_.c_str(), error.message().c_str());
}

void TemporaryFolder::removeAllOnSignal() noexcept
{
    const int savedErrno = errno;
    for (SignalSlot& slot : signalSlots)
        if (slot.state.load() == kInUse)
            removeTreeOnSignal(AT_FDCWD, slot.path, 0);
    errno = savedErrno;
}

} // namespace platform
