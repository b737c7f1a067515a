// Keeping a damaged file of the player's (settings, progress, a stand-in's state, a cache, the
// device's identifier, the secret key): a file that is there but cannot be read or used is
// moved aside under its own name with ".corrupt" added (".corrupt.2", ".corrupt.3" and on when
// that name is taken by anything, a dangling link too), never over another file, so that a new
// file can be made in its place and nothing is lost. Each file kept aside is logged and handed
// to the observer the application sets (the game tells the player), once, on the main run
// loop's next turn, whatever thread found it; so is, once however often it is read, a damaged
// file that cannot be moved (in a read-only folder), which is left where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "KxValue.h"
#include "ReadFile.h"

namespace platform {

// What the file held, which says what starts again without it. A diagnostic file (a crash
// record) is the maker's, not the player's: the game does not tell the player of it.
enum class DamagedFileKind { Settings, Progress, Diagnostic, Other };

struct DamagedFile {
    // Where the file was, and where it is kept now (in the same folder): keptAs is empty when
    // the file could not be moved and is left where it was.
    std::string path;
    std::string keptAs;
    DamagedFileKind kind = DamagedFileKind::Other;
    // Why it could not be read, in a few words, as the log line that names the file says;
    // empty when its reader did not tell.
    std::string reason;
};

// The path the file now has; empty when it could not be moved: it is left as it is.
std::string keepDamagedFileAside(const std::string& path, DamagedFileKind kind, const std::string& reason = {});

// Reads the player's file at path (at most maxSize bytes, as access allows: ReadFile) and hands
// its bytes to use, which answers whether it could use them. False at once when there is no
// file; a file that is there (a link to nothing too) but cannot be read, or whose bytes use
// refuses, is kept aside first (with why it could not be read, when it could not).
bool readPlayerFile(const std::string& path, DamagedFileKind kind,
                    const std::function<bool(std::span<const uint8_t>)>& use, size_t maxSize = maxFileSize(),
                    FileAccess access = FileAccess::Shared);

// The property list in the player's file at path when accepts takes it; null otherwise (a file
// that is there is then kept aside, as readPlayerFile does, with why it was refused).
KxValue readPlayerPropertyList(const std::string& path, DamagedFileKind kind,
                               const std::function<bool(const KxValue&)>& accepts);

// Who hears of each file kept aside from now on; empty: nobody (it is only logged).
void setDamagedFileObserver(std::function<void(const DamagedFile&)> observer);

} // namespace platform
