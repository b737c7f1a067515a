// Writing a whole file atomically: the bytes go to a temporary file in the same folder, which
// is flushed to disk and renamed over the target, and the folder itself is flushed. A crash
// at any moment leaves either the old file or the complete new one, never a mix.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// False (with a logged error) when the folder is missing or a write fails; the target is
// then untouched and no temporary file is left behind.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

} // namespace platform
