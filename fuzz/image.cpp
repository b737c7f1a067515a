// PNG and JPEG decoding. A decoded image is whole (four bytes a pixel) and within the size
// limits, and encodes again as PNG that decodes to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Image.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    platform::Image image = platform::Image::decode(std::span(data, size));
    if (image.isNull())
        return 0;
    if (image.width() > platform::Image::kMaxSide || image.height() > platform::Image::kMaxSide ||
        image.pixels().size() != size_t(image.width()) * size_t(image.height()) * 4)
        std::abort();
    if (image.pixels().size() <= (size_t(1) << 20)) {
        platform::Image again = platform::Image::decode(image.encodePNG());
        if (again.pixels() != image.pixels() || again.hasAlpha() != image.hasAlpha())
            std::abort();
    }
    return 0;
}
