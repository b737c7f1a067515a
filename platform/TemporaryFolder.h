// TemporaryFolder: a fresh folder of its own under the system's temporary folder ($TMPDIR, else
// /tmp), named after a prefix, removed with everything in it when the object goes (folders
// inside that were made read-only included). From the moment it is made until it is gone it
// is listed for removeAllOnSignal().
#pragma once

#include <string>

namespace platform {

class TemporaryFolder {
public:
    // Empty path() when it could not be made (logged).
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

    // Removes the folders of the temporary folders alive now, with only async-signal-safe
    // calls: for a process about to end on a signal, whose destructors will not run. The
    // first kMaxRemovedOnSignal folders alive at once are covered. What cannot go is left
    // where it is, with the folders holding it, and the rest goes: an entry it may not
    // remove, and what lies deeper than kMaxDepthRemovedOnSignal folders inside (a folder at
    // that depth goes only when empty). Each entry is visited about once, so that it ends
    // at once whatever the tree holds.
    static constexpr int kMaxRemovedOnSignal = 8;
    static constexpr int kMaxDepthRemovedOnSignal = 16;
    static void removeAllOnSignal() noexcept;

private:
    std::string path_;
    // Where the folder is listed for removeAllOnSignal(), or -1.
    int slot_ = -1;
};

} // namespace platform
