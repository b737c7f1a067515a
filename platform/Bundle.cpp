/*
 * Resolves resources against one folder path that each Bundle holds. Lookups join a sub-folder and
 * a name, refuse any result that climbs out, and check that the file exists; listing scans only
 * the folder's top level. missingContents reads the list that the resource tool writes, checks
 * each named entry without following links, and reports the first problem in one line.
 * unusableContent and missingContents both name the folder through describeFolder.
 */
#include "Bundle.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "KxLog.h"
#include "ReadFile.h"

namespace platform {

namespace {

// The most a contents file needs: a few hundred short names.
constexpr size_t kMaxContentsSize = size_t(1) << 20;

// True for a path that could leave the folder it is joined to: an absolute one, which replaces the
// folder when joined with "/", or one with any ".." part, even one that comes back, such as
// "a/../b".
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
    // Made on the first call, with the folder the environment names at that moment; a later change
    // of the variable needs setResourcePath.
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
    // A name that is itself absolute, such as "/etc/x", makes the join give that absolute path,
    // which climbsOut then refuses.
    std::filesystem::path relative = std::filesystem::path(directory) / file;
    if (climbsOut(relative)) {
        KXLOGERROR("Resource %s is outside the resources folder", relative.c_str());
        return {};
    }
    std::filesystem::path full = std::filesystem::path(resourcePath_) / relative;
    std::error_code error;
    // An error during the check, such as a folder that cannot be searched, counts as no resource.
    if (!std::filesystem::exists(full, error))
        return {};
    return full.lexically_normal().string();
}

std::vector<std::string> Bundle::pathsForResourcesOfType(std::string_view type) const
{
    std::vector<std::string> paths;
    std::error_code error;
    const std::string extension = "." + std::string(type);
    // When the folder cannot be opened, the iterator starts at its end and sets error, so the
    // result is an empty list rather than a throw.
    for (const auto& entry : std::filesystem::directory_iterator(resourcePath_, error))
        if (entry.is_regular_file(error) && entry.path().extension() == extension)
            paths.push_back(entry.path().lexically_normal().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Bundle::describeFolder() const
{
    const char* fromEnvironment = std::getenv("QUORBIT_RESOURCES");
    return resourcePath_ + (fromEnvironment && resourcePath_ == fromEnvironment ? " (named by QUORBIT_RESOURCES)" : "");
}

std::string Bundle::unusableContent(const std::string& path, const std::string& reason) const
{
    // Both paths are normalised first, so "./" or "a/../" parts do not matter. A path with no
    // relative form, or one whose relative form has a ".." part, lies outside and gives an empty
    // line. Example: folder "/r" and path "/r/sfx/a.wav" give "sfx/a.wav".
    const std::filesystem::path relative =
        std::filesystem::path(path).lexically_normal().lexically_relative(std::filesystem::path(resourcePath_).lexically_normal());
    if (relative.empty() || climbsOut(relative))
        return {};
    const std::string name = relative.string();
    std::string why = reason;
    // Each copy of the full path in the reason becomes the name; the search resumes after the
    // inserted name, so a name that contains the path is not replaced again.
    for (size_t at = why.find(path); at != std::string::npos; at = why.find(path, at + name.size()))
        why.replace(at, path.size(), name);
    return "the resource \"" + name + "\" in " + describeFolder() + " cannot be used: " + why;
}

std::string Bundle::missingContents() const
{
    const std::string where = describeFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(resourcePath_, error))
        return "no resources folder at " + where;
    const std::filesystem::path listPath = std::filesystem::path(resourcePath_) / kContentsFile;
    const std::optional<std::vector<uint8_t>> list = std::filesystem::is_regular_file(listPath, error)
                                                         ? readFile(listPath.string(), kMaxContentsSize)
                                                         : std::nullopt;
    if (!list)
        return "no game resources in " + where + ": its list \"" + kContentsFile + "\" is missing";

    std::vector<std::string> missing;
    std::string unusable;
    size_t start = 0;
    const std::string text(list->begin(), list->end());
    // Lines are split on "\n" alone and empty lines are skipped; the last line needs no line end.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string name = text.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        const std::filesystem::path path = std::filesystem::path(resourcePath_) / name;
        // symlink_status looks at the link itself, so a link to nothing counts as present and goes
        // on to whyUnreadable instead of the missing list.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            missing.push_back(name);
            continue;
        }
        // Looked at without waiting on it: a pipe or a device in a file's place is not opened.
        const std::string why = unusable.empty() ? whyUnreadable(path.string()) : std::string();
        // whyUnreadable runs only until one file is found unusable, so at most one is reported,
        // while missing files go on being counted.
        if (!why.empty())
            unusable = unusableContent(path.string(), why);
    }
    if (missing.empty())
        return unusable;
    if (missing.size() == 1)
        return "the resource \"" + missing[0] + "\" is missing from " + where;
    // Missing files outrank an unusable one: with three missing, the line names the first one
    // listed and adds "and 2 more".
    return "the resource \"" + missing[0] + "\" and " + std::to_string(missing.size() - 1) + " more are missing from " +
           where;
}

} // namespace platform
