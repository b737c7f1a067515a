// PNG through libpng's simplified interface, which handles every PNG colour type and reports
// errors without unwinding through our frames.
#include <png.h>

#include <cstring>

#include "ImageCodecs.h"
#include "KxLog.h"

namespace platform {

Image decodePNG(std::span<const uint8_t> bytes)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        KXLOGERROR("Image: bad PNG: %s", png.message);
        png_image_free(&png);
        return {};
    }
    if (!imageSizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        return {};
    }
    bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        KXLOGERROR("Image: bad PNG: %s", png.message);
        png_image_free(&png);
        return {};
    }
    return Image(int(png.width), int(png.height), std::move(pixels), hasAlpha);
}

std::vector<uint8_t> Image::encodePNG() const
{
    if (isNull()) {
        KXLOGERROR("Image: cannot encode a null image");
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width_);
    png.height = png_uint_32(height_);
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> opaque;
    const uint8_t* source = pixels_.data();
    if (!hasAlpha_) {
        png.format = PNG_FORMAT_RGB;
        opaque.reserve(size_t(width_) * height_ * 3);
        for (size_t i = 0; i < pixels_.size(); i += 4)
            opaque.insert(opaque.end(), &pixels_[i], &pixels_[i] + 3);
        source = opaque.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, source, 0, nullptr)) {
        KXLOGERROR("Image: cannot encode PNG: %s", png.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, source, 0, nullptr)) {
        KXLOGERROR("Image: cannot encode PNG: %s", png.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

} // namespace platform
