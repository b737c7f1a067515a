// TGA reading of arbitrary bytes: a refused picture has no pixels, a read one exactly
// width x height x bytes per pixel.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/tilemaps/KxTGAlib.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    std::unique_ptr<sImageTGA> info = tgaLoadBuffer(data, size);
    if (!info)
        std::abort();
    size_t expected = size_t(info->width) * size_t(info->height) * (info->bitsPerPixel / 8);
    if (info->status == kTGAOk ? info->pixels.size() != expected || info->rowsFromTop != 0 : !info->pixels.empty())
        std::abort();
    return 0;
}
