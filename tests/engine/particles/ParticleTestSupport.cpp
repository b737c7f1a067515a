/*
 * Builds the soft white dot as RGBA pixels and uploads it as an RGBA8888 texture the size of the
 * image.
 */
#include "ParticleTestSupport.h"

#include <algorithm>
#include <cmath>

platform::Image softDotImage(int side)
{
    std::vector<uint8_t> rgba;
    const float centre = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The distance of the pixel centre from the image centre, in radii. For side 32 the
            // centre is 16, and pixel (15, 15) gives hypot(-0.5, -0.5) / 16 ≈ 0.044.
            float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            float alpha = std::clamp(1 - d, 0.0f, 1.0f);
            // Squaring the alpha steepens the fall-off: d = 0.5 gives 0.25 * 255 ≈ 64. The colour
            // channels stay 255, so the alpha is not premultiplied.
            rgba.insert(rgba.end(), {255, 255, 255, uint8_t(std::lround(alpha * alpha * 255))});
        }
    }
    return platform::Image(side, side, std::move(rgba));
}

KxRef<KxTexture2D> softDotTexture(int side)
{
    const platform::Image image = softDotImage(side);
    auto texture = kxMake<KxTexture2D>();
    texture->initWithData(image.pixels().data(), kKxTexture2DPixelFormat_RGBA8888, uint32_t(side), uint32_t(side),
                          KxSizeMake(float(side), float(side)));
    return texture;
}
