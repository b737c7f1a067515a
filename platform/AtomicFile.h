// Writing a whole file atomically: the bytes go to a temporary file in the same folder, which
// is flushed to disk and renamed over the target, and the folder itself is flushed. A crash
// at any moment leaves either the old file or the complete new one, never a mix; what a kill
// leaves besides is a hidden temporary file (".NAME.quorbit-tmp-XXXXXX"), which
// removeLeftoverTemporaryFiles clears away at the next start. The temporary file is made
// anew (never through a link planted under a name), readable and writable by the user only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// False (with a logged error) when the folder is missing or a write fails; the target is
// then untouched and no temporary file is left behind. A file whose writes keep failing is
// logged once, until one succeeds: the next failure is logged again.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Removes from the folder the temporary files of writes that never finished: only regular
// files (a link is left alone) named as writeFileAtomically names them, for a target name
// that isSavedFile accepts (the files the caller saves there; it is asked only about names
// that carry the temporary file's marker). Whatever else shares the folder stays. Returns
// how many went.
int removeLeftoverTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view)>& isSavedFile);

} // namespace platform
