#include "Bundle.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "KxLog.h"

namespace platform {

namespace {

bool climbsOut(const std::filesystem::path& relative)
{
    if (relative.is_absolute())
        return true;
    for (const auto& part : relative)
        if (part == "..")
            return true;
    return false;
}

} // namespace

Bundle& Bundle::mainBundle()
{
    static Bundle bundle(defaultResourcePath());
    return bundle;
}

std::string Bundle::defaultResourcePath()
{
    const char* fromEnvironment = std::getenv("QUORBIT_RESOURCES");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return KX_DEFAULT_RESOURCES;
}

std::string Bundle::pathForResource(std::string_view name, std::string_view type,
                                    std::string_view directory) const
{
    if (name.empty())
        return {};
    std::string file(name);
    if (!type.empty())
        file.append(".").append(type);
    std::filesystem::path relative = std::filesystem::path(directory) / file;
    if (climbsOut(relative)) {
        KXLOGERROR("Resource %s is outside the resources folder", relative.c_str());
        return {};
    }
    std::filesystem::path full = std::filesystem::path(resourcePath_) / relative;
    std::error_code error;
    if (!std::filesystem::exists(full, error))
        return {};
    return full.lexically_normal().string();
}

std::vector<std::string> Bundle::pathsForResourcesOfType(std::string_view type) const
{
    std::vector<std::string> paths;
    std::error_code error;
    const std::string extension = "." + std::string(type);
    for (const auto& entry : std::filesystem::directory_iterator(resourcePath_, error))
        if (entry.is_regular_file(error) && entry.path().extension() == extension)
            paths.push_back(entry.path().lexically_normal().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace platform
