// The property-list benchmark: the project's reader and writer (KxValue) beside libplist's on
// the same lists, one operation per run, so that callgrind counts its instructions
// (--toggle-collect=*measured*) and the run's peak memory shows what it takes.
//
//   plist_bench progress PACK OUT  writes the level pack's progress file as the game makes
//                                  and writes it
//   plist_bench OPERATION FILE     one operation on the list in FILE; OPERATION is
//                                  project-read, libplist-read (the list's form told by its
//                                  header), project-write-xml, libplist-write-xml,
//                                  project-write-binary, libplist-write-binary or load (the
//                                  file read alone, the baseline of the memory figures)
#include <plist/plist.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/levels/ProgressFile.h"
#include "platform/KxValue.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes load(const std::string& path)
{
    // Read at its size, so that the file alone is what the baseline holds.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    Bytes bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!in)
        bytes.clear();
    return bytes;
}

bool isBinary(const Bytes& bytes)
{
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0;
}

// The measured operations: each does one thing and hands its result out, to be freed outside.
[[gnu::noinline]] KxValue measuredProjectRead(const Bytes& bytes)
{
    return KxValue::fromPropertyList(bytes);
}

[[gnu::noinline]] plist_t measuredLibplistRead(const Bytes& bytes)
{
    plist_t root = nullptr;
    auto* text = reinterpret_cast<const char*>(bytes.data());
    if (isBinary(bytes))
        plist_from_bin(text, uint32_t(bytes.size()), &root);
    else
        plist_from_xml(text, uint32_t(bytes.size()), &root);
    return root;
}

[[gnu::noinline]] Bytes measuredProjectWrite(const KxValue& value, KxValue::Format format)
{
    return value.toPropertyList(format);
}

[[gnu::noinline]] uint32_t measuredLibplistWrite(plist_t root, bool binary, char*& out)
{
    uint32_t length = 0;
    if (binary)
        plist_to_bin(root, &out, &length);
    else
        plist_to_xml(root, &out, &length);
    return length;
}

// The pack's progress file as the game makes it on first use, written as the game writes it.
int writeProgress(const std::string& packPath, const std::string& out)
{
    const KxValue pack = KxValue::fromPropertyList(load(packPath));
    if (pack.isNull())
        return 1;
    KxValue file = KxValue::Dictionary{};
    file.set("innerVersion", pack["info"]["version"].isNull() ? KxValue("") : pack["info"]["version"]);
    file.set("levels", progress::generate(pack["levels"]));
    return file.writeToFile(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "progress") == 0)
        return writeProgress(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plist_bench progress PACK OUT | plist_bench OPERATION FILE\n");
        return 2;
    }
    const std::string operation = argv[1];
    const Bytes bytes = load(argv[2]);
    if (bytes.empty())
        return 1;
    if (operation == "load")
        return 0;
    if (operation == "project-read") {
        const KxValue value = measuredProjectRead(bytes);
        return value.isNull() ? 1 : 0;
    }
    if (operation == "libplist-read") {
        plist_t root = measuredLibplistRead(bytes);
        plist_free(root);
        return root ? 0 : 1;
    }
    if (operation == "project-write-xml" || operation == "project-write-binary") {
        const KxValue value = KxValue::fromPropertyList(bytes);
        const bool binary = operation == "project-write-binary";
        const Bytes out = measuredProjectWrite(value, binary ? KxValue::Format::Binary : KxValue::Format::Xml);
        return out.empty() ? 1 : 0;
    }
    if (operation == "libplist-write-xml" || operation == "libplist-write-binary") {
        plist_t root = measuredLibplistRead(bytes);
        char* out = nullptr;
        const bool binary = operation == "libplist-write-binary";
        const uint32_t length = root ? measuredLibplistWrite(root, binary, out) : 0;
        if (binary)
            plist_to_bin_free(out);
        else
            plist_to_xml_free(out);
        plist_free(root);
        return length ? 0 : 1;
    }
    std::fprintf(stderr, "plist_bench: unknown operation %s\n", operation.c_str());
    return 2;
}
