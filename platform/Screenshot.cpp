#include "Screenshot.h"

#include <cstring>

namespace platform {

Image screenshot(const Surface& surface)
{
    const int portraitWidth = surface.width();
    const int portraitHeight = surface.height();
    const std::vector<uint8_t> portrait = surface.readPixels();
    std::vector<uint8_t> landscape(portrait.size());
    // Landscape pixel (x, y) is portrait pixel (W - 1 - y, x), both from the top left. The
    // window shows the colours alone: the alpha that blending left behind (under a dimmed
    // box, for one) is not part of the picture.
    for (int y = 0; y < portraitWidth; ++y)
        for (int x = 0; x < portraitHeight; ++x) {
            uint8_t* pixel = &landscape[(size_t(y) * portraitHeight + x) * 4];
            std::memcpy(pixel, &portrait[(size_t(x) * portraitWidth + (portraitWidth - 1 - y)) * 4], 3);
            pixel[3] = 255;
        }
    return Image(portraitHeight, portraitWidth, std::move(landscape));
}

} // namespace platform
