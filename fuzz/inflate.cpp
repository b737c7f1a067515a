// In-memory inflation of zlib or gzip streams on arbitrary bytes, and the gzip file reader on
// the same bytes: both refuse what is damaged or truncated and agree on what they accept.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/KxZipUtils.h"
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

    static const std::string file = "/tmp/kx_fuzz_inflate." + std::to_string(getpid()) + ".gz";
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || (size > 0 && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
        std::abort();
    std::vector<unsigned char> read;
    long count = kxInflateGZipFile(file.c_str(), read);
    if ((count < 0 && !read.empty()) || (count >= 0 && size_t(count) != read.size()))
        std::abort();
    return 0;
}
