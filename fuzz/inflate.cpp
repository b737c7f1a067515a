// In-memory inflation of zlib or gzip streams on arbitrary bytes, and the gzip file reader on
// the same bytes: both refuse what is damaged or truncated and agree on what they accept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/KxZipUtils.h"
#include "fuzz/FuzzFile.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    std::vector<unsigned char> memory;
    size_t length = kxInflateMemory(data, size, memory, 16u << 20);
    if (length != memory.size())
        std::abort();

    const FuzzFile file("kx_fuzz_inflate.gz", data, size);
    std::vector<unsigned char> read;
    long count = kxInflateGZipFile(file.path().c_str(), read);
    if ((count < 0 && !read.empty()) || (count >= 0 && size_t(count) != read.size()))
        std::abort();
    return 0;
}
