#include "Screenshot.h"

#include <cstring>

namespace platform {

Image screenshot(const Surface& surface)
{
    const int portraitWidth = surface.width();
    const int portraitHeight = surface.height();
    const std::vector<uint8_t> portrait = surface.readPixels();
    std::vector<uint8_t> landscape(portrait.size());
    // Landscape pixel (x, y) is portrait pixel (W - 1 - y, x), both from the top left.
    for (int y = 0; y < portraitWidth; ++y)
        for (int x = 0; x < portraitHeight; ++x)
            std::memcpy(&landscape[(size_t(y) * portraitHeight + x) * 4],
                        &portrait[(size_t(x) * portraitWidth + (portraitWidth - 1 - y)) * 4], 4);
    return Image(portraitHeight, portraitWidth, std::move(landscape));
}

} // namespace platform
