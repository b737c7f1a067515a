// File services of the engine: a resource name becomes a full path in the main bundle, the
// double-resolution ("-hd") variant of a file is chosen on a double-resolution screen (content
// scale exactly 2), the suffix is taken off again for cache keys, and whole files are loaded.
//
// "-hd" goes just before the extension, or before both extensions of a compressed file
// ("anim-hd.pvr.kxz", "level-hd.plist.gz").
#pragma once

#include <optional>
#include <string>
#include <vector>

class KxFileUtils {
public:
    // A relative path is looked up in the main bundle (last component by name, the rest as
    // the folder); one the bundle does not know is kept as given. Then the "-hd" variant is
    // chosen when there is one. An empty path is refused (an assertion).
    static std::string fullPathFromRelativePath(const std::string& relPath);
    // At content scale 2, the path's "-hd" variant when that file exists; else the path.
    // A name that already holds "-hd" is returned as it is.
    static std::string getDoubleResolutionImage(const std::string& path);
};

// At content scale 2, the path without the "-hd" suffix of its file name; else the path.
// Only the suffix goes: "a-hd-hd.png" gives "a-hd.png" and "my-hdr.png" stays; a file name
// that is nothing but the suffix ("-hd", "-hd.png") stays too, so a path never comes out empty.
std::string kxRemoveHDSuffixFromFile(const std::string& path);

// Reads the whole file into out and returns its length, or -1 with out empty when the file
// is missing, unreadable, not a regular file or larger than the loader's cap (logged).
long kxLoadFileIntoMemory(const char* path, std::vector<unsigned char>& out);

// The path a "file:" URL names (scheme in any case, "%XX" escapes decoded, the host left
// aside); nothing for any other URL, or for a file URL with a bad escape, a NUL byte (raw or
// "%00") or no path.
std::optional<std::string> kxFilePathFromURL(const std::string& url);
