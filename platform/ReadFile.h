// Reading a whole file into memory, for every loader of outside files. Refuses (with a logged
// error and no result) what is missing, unreadable, not a regular file (a folder, a pipe) or
// larger than the cap, so a loader never sees a partial file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The largest file a loader accepts by default: far above any texture or list we ship.
inline constexpr size_t kMaxFileSize = size_t(256) << 20;

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxSize = kMaxFileSize);

} // namespace platform
