#include "DamagedFile.h"

#include <filesystem>

namespace platform {

std::string keepDamagedFileAside(const std::string& path, std::error_code& error)
{
    std::string aside = path + ".corrupt";
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    if (!error)
        std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
}

} // namespace platform
