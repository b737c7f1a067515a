// Bundle: the application's resources folder and the lookup of a resource in it by name,
// type and sub-folder (what the game and the engine ask of the main bundle).
//
// The main bundle's folder is $QUORBIT_RESOURCES when set, else the build tree's "resources"
// folder compiled in. Lookups stay inside the folder: a name or folder with a ".." part is
// refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Bundle {
public:
    explicit Bundle(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}

    // The application's name in its information dictionary ("CFBundleName"): how the maker's
    // server tells this application's entries from other applications'.
    static constexpr const char* kBundleName = "Quorbit";
    // The application's version in its information dictionary ("CFBundleVersion").
    static constexpr const char* kBundleVersion = "1.0";

    // The application's bundle. Main thread only.
    static Bundle& mainBundle();
    // The folder the main bundle starts with: $QUORBIT_RESOURCES, else the compiled-in one.
    static std::string defaultResourcePath();

    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

    // The full path of resource "name.type" (just "name" when type is empty) inside the
    // sub-folder directory (empty: the resources folder itself), or "" when there is none.
    std::string pathForResource(std::string_view name, std::string_view type,
                                std::string_view directory = {}) const;

    // The full paths of the files "*.type" directly in the resources folder, sorted by name.
    std::vector<std::string> pathsForResourcesOfType(std::string_view type) const;

    // The file in which the tool that makes the resources folder lists every file it made,
    // one name a line.
    static constexpr const char* kContentsFile = "resources.list";
    // Whether the folder holds everything its contents file lists, each a regular file it can
    // read: empty when it does, else one line that says what is missing and in which folder it
    // was looked for, or, when nothing is, which file cannot be used and why (a folder, a
    // pipe, a device or a link to nothing in its place, or a file it may not read).
    std::string missingContents() const;
    // One line that says the file at path, one of the folder's, cannot be used and why; empty
    // when path lies outside the folder. The line names the folder once: the path, where
    // the reason repeats it, becomes the file's name within the folder.
    std::string unusableContent(const std::string& path, const std::string& reason) const;

private:
    // The folder, and whether QUORBIT_RESOURCES named it.
    std::string describeFolder() const;

    std::string resourcePath_;
};

} // namespace platform
