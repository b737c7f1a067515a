/*
 * Maps resource names to files. A relative name is looked up in the main bundle. Then, at content
 * scale 2, a sibling file with "-hd" before its extensions is preferred when it exists, and
 * kxRemoveHDSuffixFromFile takes that suffix off again. Both directions use split(), so the suffix
 * goes in and comes out at the same place. Whole-file loading and file-URL decoding sit beside
 * them and do not depend on the scale.
 */
#include "KxFileUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "engine/support/KxContentScale.h"
#include "platform/Bundle.h"
#include "platform/KxAssert.h"
#include "platform/ReadFile.h"

namespace {

constexpr std::string_view kSuffix = "-hd";

struct SplitPath {
    std::string folder;  // up to and including the last "/", or ""
    std::string stem;    // the file name without its extensions
    std::string ext;     // "", ".png", or ".pvr.kxz" for a compressed file
};

// A dot at position 0 (".profile") belongs to the name, so such a file has no extension.
std::string extensionOf(const std::string& name)
{
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

// Example: "a/anim.pvr.kxz" splits into folder "a/", stem "anim" and ext ".pvr.kxz", while
// "a/level.png" gives "level" and ".png". Only one inner extension is taken.
SplitPath split(const std::string& path)
{
    SplitPath parts;
    size_t slash = path.rfind('/');
    parts.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    parts.stem = slash == std::string::npos ? path : path.substr(slash + 1);
    parts.ext = extensionOf(parts.stem);
    parts.stem.resize(parts.stem.size() - parts.ext.size());
    // Compressed files carry the extension of what they hold before their own.
    if (parts.ext == ".kxz" || parts.ext == ".gz") {
        std::string inner = extensionOf(parts.stem);
        parts.stem.resize(parts.stem.size() - inner.size());
        parts.ext = inner + parts.ext;
    }
    return parts;
}

// The comparison is exact, so any other scale, 1.5 for instance, keeps the plain names.
bool doubleResolution()
{
    return kxContentScaleFactor == 2.0f;
}

} // namespace

std::string KxFileUtils::fullPathFromRelativePath(const std::string& relPath)
{
    KXAssert(!relPath.empty(), "KxFileUtils: Invalid path");
    std::string path = relPath;
    // An absolute path skips the bundle. For "fonts/a.fnt" the bundle is asked for "a.fnt" in
    // folder "fonts", without the trailing slash that split keeps.
    if (path[0] != '/') {
        size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        std::string found = platform::Bundle::mainBundle().pathForResource(name, "", folder);
        if (!found.empty())
            path = found;
    }
    return getDoubleResolutionImage(path);
}

std::string KxFileUtils::getDoubleResolutionImage(const std::string& path)
{
    if (!doubleResolution())
        return path;
    SplitPath parts = split(path);
    // A "-hd" anywhere in the stem counts, not only at its end, so "my-hdr.png" never gets a
    // variant.
    if (parts.stem.find(kSuffix) != std::string::npos)
        return path;
    std::string candidate = parts.folder + parts.stem + std::string(kSuffix) + parts.ext;
    // With the error_code form nothing is thrown: a location that cannot be checked counts as
    // absent, and the plain path stays.
    std::error_code error;
    return std::filesystem::exists(candidate, error) ? candidate : path;
}

std::string kxRemoveHDSuffixFromFile(const std::string& path)
{
    if (!doubleResolution())
        return path;
    SplitPath parts = split(path);
    // A name that is nothing but the suffix has no plain name to give.
    if (!parts.stem.ends_with(kSuffix) || parts.stem.size() == kSuffix.size())
        return path;
    parts.stem.resize(parts.stem.size() - kSuffix.size());
    return parts.folder + parts.stem + parts.ext;
}

long kxLoadFileIntoMemory(const char* path, std::vector<unsigned char>& out)
{
    KXAssert(path, "Argument must be non-nil");
    out.clear();
    auto bytes = platform::readFile(path);
    if (!bytes)
        return -1;
    out = std::move(*bytes);
    return long(out.size());
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> kxFilePathFromURL(const std::string& url)
{
    constexpr std::string_view kScheme = "file://";
    // A NUL would end the path early when the file is opened, as "%00" would.
    if (url.find('\0') != std::string::npos)
        return std::nullopt;
    if (url.size() < kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        return std::nullopt;
    // The path starts at the first '/' after the scheme, which skips any host, and stops at '?' or
    // '#'.
    const size_t pathStart = url.find('/', kScheme.size());
    if (pathStart == std::string::npos)
        return std::nullopt;
    const size_t pathEnd = std::min(url.find('?', pathStart), url.find('#', pathStart));
    std::string path;
    for (size_t i = pathStart; i < std::min(pathEnd, url.size()); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // An escape needs two hex digits after '%'. A "%4" at the end or a "%G1" fails the whole
        // URL, "%20" adds a space, and "%00" is refused like a raw NUL.
        const int high = i + 2 < url.size() ? hexDigit(url[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(url[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        path += char(high * 16 + low);
        i += 2;
    }
    return path;
}
