// Text textures: the string is rasterised by the platform into an 8-bit coverage bitmap,
// padded to powers of two and uploaded as A8.
#include <cstring>
#include <vector>

#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxPointExtension.h"
#include "platform/FontRasterizer.h"
#include "platform/KxLog.h"

bool KxTexture2D::initWithString(const std::string& string, KxSize dimensions, platform::TextAlignment alignment,
                                 const std::string& fontName, float fontSize)
{
    // The negated test also refuses NaN sides; the cap of 65536 keeps the power-of-two rounding
    // and the buffer size bounded.
    if (!(dimensions.width >= 1 && dimensions.height >= 1) || dimensions.width > 65536 ||
        dimensions.height > 65536) {
        KXLOGERROR("Texture2D: no text texture of %.1fx%.1f", dimensions.width, dimensions.height);
        return false;
    }
    platform::FontRasterizer& fonts = platform::FontRasterizer::shared();
    // A font name that resolves to no file is refused before anything is rendered.
    if (fonts.resolve(fontName).file.empty()) {
        KXLOGERROR("Texture2D: no font for \"%s\"", fontName.c_str());
        return false;
    }
    // Sides are truncated to whole pixels, then rounded up to powers of two; e.g. 100.7x20 gives
    // 128x32.
    uint32_t width = kxNextPOT(uint32_t(dimensions.width));
    uint32_t height = kxNextPOT(uint32_t(dimensions.height));
    platform::AlphaBitmap bitmap = fonts.render(string, fontName, fontSize, int(dimensions.width),
                                                int(dimensions.height), alignment);
    std::vector<uint8_t> padded(size_t(width) * height, 0);
    // The rendered bitmap may differ in size from the requested area; only the part that fits is
    // copied, and the rest keeps zero coverage.
    int rows = std::min(bitmap.height, int(height));
    int columns = std::min(bitmap.width, int(width));
    for (int y = 0; y < rows; ++y)
        std::memcpy(&padded[size_t(y) * width], &bitmap.alpha[size_t(y) * size_t(bitmap.width)], size_t(columns));
    // The content size is the requested dimensions, not the bitmap's size.
    return initWithData(padded.data(), kKxTexture2DPixelFormat_A8, width, height, dimensions);
}

// Uses whatever size the string measures at; a measure below 1 on either side is refused by the
// other overload.
bool KxTexture2D::initWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    KxSize size = platform::FontRasterizer::shared().measure(string, fontName, fontSize);
    return initWithString(string, size, platform::TextAlignment::Center, fontName, fontSize);
}
