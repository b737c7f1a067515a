// Whole-file loading and the "-hd" path rules. The input is written to a file and loaded back
// whole; it is also taken as a path, whose "-hd" suffix removal may only ever drop those
// three characters, and never leaves nothing of a path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/KxContentScale.h"
#include "engine/support/KxFileUtils.h"
#include "fuzz/FuzzFile.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    const FuzzFile file("kx_fuzz_file_loading", data, size);
    std::vector<unsigned char> loaded;
    long length = kxLoadFileIntoMemory(file.path().c_str(), loaded);
    if (length != long(size) || loaded != std::vector<unsigned char>(data, data + size))
        std::abort();

    std::string path(reinterpret_cast<const char*>(data), size);
    kxContentScaleFactor = 2;
    std::string plain = kxRemoveHDSuffixFromFile(path);
    if (plain != path && (plain.size() + 3 != path.size() || path.find("-hd") == std::string::npos))
        std::abort();
    if (plain.empty() != path.empty())
        std::abort();
    if (KxFileUtils::getDoubleResolutionImage(path).size() < path.size())
        std::abort();
    kxContentScaleFactor = 1;
    if (kxRemoveHDSuffixFromFile(path) != path)
        std::abort();
    return 0;
}
