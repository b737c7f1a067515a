// The PVR header reader on arbitrary bytes: every level it records lies inside the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/graphics/KxPVRData.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    KxPVRLayout layout;
    if (!kxUnpackPVRData(data, size, size % 2 == 0, layout))
        return 0;
    if (layout.numberOfMipmaps < 1 || layout.numberOfMipmaps > 15)
        std::abort();
    for (int i = 0; i < layout.numberOfMipmaps; ++i) {
        const KxPVRMipmap& level = layout.mipmaps[i];
        if (level.len == 0 || level.address < data + 52 || level.address + level.len > data + size)
            std::abort();
    }
    return 0;
}
