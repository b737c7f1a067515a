/*
 * Checks packing of 8-bit RGBA into 16-bit formats by keeping each channel's high bits, and
 * conversion of whole RGBA8888 buffers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/KxPixelFormat.h"

namespace {

TEST(PixelFormat, PacksTheHighBitsOfEachChannel)
{
    EXPECT_EQ(kxPackRGBA4444(255, 128, 0, 255), 0xF80F);
    EXPECT_EQ(kxPackRGB565(255, 128, 0), 0xFC00);
    // 255, 128 and 0 keep five bits each (11111, 10000, 00000) and alpha keeps its top bit, giving
    // 0xFC01. Inputs 7 and 127 lose every bit.
    EXPECT_EQ(kxPackRGB5A1(255, 128, 0, 255), 0xFC01);
    EXPECT_EQ(kxPackRGB5A1(7, 7, 7, 127), 0x0000);
}

TEST(PixelFormat, ConvertsWholeBuffers)
{
    std::vector<uint8_t> rgba{255, 128, 0, 255, 1, 2, 3, 40};
    auto packed = [](const std::vector<uint8_t>& bytes) {
        return std::vector<uint16_t>(reinterpret_cast<const uint16_t*>(bytes.data()),
                                     reinterpret_cast<const uint16_t*>(bytes.data() + bytes.size()));
    };
    EXPECT_EQ(packed(kxConvertRGBA8888(rgba.data(), 2, kKxTexture2DPixelFormat_RGBA4444)),
              (std::vector<uint16_t>{0xF80F, 0x0002}));
    EXPECT_EQ(kxConvertRGBA8888(rgba.data(), 2, kKxTexture2DPixelFormat_A8), (std::vector<uint8_t>{255, 40}));
    EXPECT_EQ(kxConvertRGBA8888(rgba.data(), 2, kKxTexture2DPixelFormat_RGBA8888), rgba);
}

} // namespace
