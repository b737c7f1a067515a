/*
 * Wraps a platform::TemporaryFolder, throws when it got no path, and joins file names onto that
 * path.
 */
#include "TempDir.h"

#include <stdexcept>

TempDir::TempDir()
{
    if (folder_.path().empty())
        throw std::runtime_error("cannot make a temporary folder");
}

std::string TempDir::file(const std::string& name) const
{
    return path() + "/" + name;
}
