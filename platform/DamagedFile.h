// Keeping a damaged file of the player's (settings, progress): it is moved aside under its
// own name with ".corrupt" added (".corrupt.2", ".corrupt.3" and on when that name is taken),
// never over another file, so that a new file can be made in its place and nothing is lost.
#pragma once

#include <string>
#include <system_error>

namespace platform {

// The path the file now has; empty, with the error, when it could not be moved.
std::string keepDamagedFileAside(const std::string& path, std::error_code& error);

} // namespace platform
