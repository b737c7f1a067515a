#include "TemporaryFolder.h"

#include <fcntl.h>
#include <limits.h>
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
// marked in use, and marked free before the folder goes.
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

// Removes name (under the folder parent) and, when it is a folder, all in it; only
// async-signal-safe calls and the stack.
void removeTreeOnSignal(int parent, const char* name, int depth)
{
    if (unlinkat(parent, name, 0) == 0 || errno != EISDIR || depth >= TemporaryFolder::kMaxDepthRemovedOnSignal)
        return;
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    // Entries removed while the folder is read may move others past the reading point: it is
    // read again from the start until a reading finds nothing left (a few times at most: an
    // entry that cannot be removed stays).
    bool found = true;
    for (int reading = 0; found && reading < 4 && lseek(folder, 0, SEEK_SET) == 0; ++reading) {
        found = false;
        alignas(KernelDirent) char buffer[1024];
        long length = 0;
        while ((length = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
            for (long at = 0; at < length;) {
                const auto* entry = reinterpret_cast<const KernelDirent*>(buffer + at);
                if (!isDotOrDotDot(entry->name)) {
                    found = true;
                    removeTreeOnSignal(folder, entry->name, depth + 1);
                }
                at += entry->length;
            }
        }
        if (length < 0)
            break;
    }
    close(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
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
    if (mkdtemp(name.data())) {
        path_ = name.data();
        slot_ = claimSignalSlot(path_);
    } else {
        KXLOGERROR("Cannot make a temporary folder %s: %s", pattern.c_str(), std::strerror(errno));
    }
}

TemporaryFolder::~TemporaryFolder()
{
    if (path_.empty())
        return;
    if (slot_ >= 0)
        signalSlots[slot_].state.store(kFree);
    std::error_code error;
    if (std::filesystem::remove_all(path_, error) == static_cast<std::uintmax_t>(-1)) {
        openUp(path_);
        error.clear();
        std::filesystem::remove_all(path_, error);
    }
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
