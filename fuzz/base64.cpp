// Base64 decoding of arbitrary text: never more than three bytes for every four characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/KxBase64.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    std::vector<unsigned char> out;
    size_t length = base64Decode(data, size, out);
    if (length != out.size() || length > size / 4 * 3 + 2)
        std::abort();
    return 0;
}
