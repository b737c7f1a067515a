#include "TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "KxLog.h"

namespace platform {

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    const std::string pattern = (error ? std::filesystem::path("/tmp") : base) / (prefix + ".XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        path_ = name.data();
    else
        KXLOGERROR("Cannot make a temporary folder %s: %s", pattern.c_str(), std::strerror(errno));
}

TemporaryFolder::~TemporaryFolder()
{
    if (path_.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error)
        KXLOGERROR("Cannot remove the temporary folder %s: %s", path_.c_str(), error.message().c_str());
}

} // namespace platform
