// The "KXZ!" texture container on arbitrary bytes: a success hands out exactly the length
// its result claims.
#include <cstdint>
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
    platform::HugePageBuffer out;
    long length = kxInflateKXZData(data, size, out);
    if ((length < 0 && !out.empty()) || (length >= 0 && size_t(length) != out.size()))
        std::abort();
    return 0;
}
