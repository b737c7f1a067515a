/*
 * Checks kxUnpackPVRData against PVR files built by makePVR. It covers the mipmap chain found,
 * each level's size for several pixel types, the switch that admits BGRA8888, and the unsound
 * files it must refuse. levelSizes reads back the byte length of each level found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextureFixtures.h"
#include "engine/graphics/KxPVRData.h"

namespace {

std::vector<uint32_t> levelSizes(const KxPVRLayout& layout)
{
    std::vector<uint32_t> sizes;
    for (int i = 0; i < layout.numberOfMipmaps; ++i)
        sizes.push_back(layout.mipmaps[i].len);
    return sizes;
}

TEST(PVRData, WalksTheMipmapChainOfAnRGBA8888File)
{
    // 349,524 bytes is the whole chain at 4 bytes a pixel, from 256 x 256 down to 1 x 1: 262,144 +
    // 65,536 + ... + 4.
    KxBytes file = makePVR(256, 256, 0x12, KxBytes(349524));
    KxPVRLayout layout;
    ASSERT_TRUE(kxUnpackPVRData(file.data(), file.size(), false, layout));
    EXPECT_EQ(levelSizes(layout),
              (std::vector<uint32_t>{262144, 65536, 16384, 4096, 1024, 256, 64, 16, 4}));
    EXPECT_EQ(layout.width, 256u);
    EXPECT_EQ(layout.height, 256u);
    EXPECT_EQ(layout.tableFormatIndex, 2u);
    EXPECT_TRUE(layout.hasAlpha);
    // Level data starts right after a 52-byte header, and each level follows the one before it.
    EXPECT_EQ(layout.mipmaps[0].address, file.data() + 52);
    EXPECT_EQ(layout.mipmaps[1].address, file.data() + 52 + 262144);
}

TEST(PVRData, SizesLevelsByPixelType)
{
    // Each case gives a file's sides, pixel type and data length, then the expected level lengths
    // and format table index (row). Levels are read while data remains: for 0x10, 4 x 2 gives 16
    // bytes, then 4 for 2 x 1 and 2 for 1 x 1.
    struct Case {
        uint32_t width, height, type;
        size_t dataLength;
        std::vector<uint32_t> sizes;
        uint32_t row;
    } cases[] = {
        {8, 8, 0x19, 64, {32, 32}, 7},        // PVRTC 4 bpp: 8 x 8 and 4 x 4 both 2 x 2 blocks
        {16, 8, 0x18, 32, {32}, 6},           // PVRTC 2 bpp: 2 x 2 blocks of 8 bytes
        {4, 2, 0x10, 16 + 4 + 2, {16, 4, 2}, 0},
        {2, 2, 0x13, 8 + 2, {8, 2}, 3},
        {4, 4, 0x1B, 16, {16}, 9},
        {4, 4, 0x17, 32, {32}, 5},
    };
    for (auto& c : cases) {
        KxBytes file = makePVR(c.width, c.height, c.type, KxBytes(c.dataLength), 0);
        KxPVRLayout layout;
        ASSERT_TRUE(kxUnpackPVRData(file.data(), file.size(), false, layout)) << c.type;
        EXPECT_EQ(levelSizes(layout), c.sizes) << c.type;
        EXPECT_EQ(layout.tableFormatIndex, c.row);
        EXPECT_FALSE(layout.hasAlpha);
    }
}

TEST(PVRData, BGRA8888NeedsTheExtension)
{
    // 64 + 16 + 4 bytes are the 4 x 4, 2 x 2 and 1 x 1 levels at 4 bytes a pixel. The third
    // argument must be true for this type to be accepted.
    KxBytes file = makePVR(4, 4, 0x1A, KxBytes(64 + 16 + 4));
    KxPVRLayout layout;
    EXPECT_FALSE(kxUnpackPVRData(file.data(), file.size(), false, layout));
    EXPECT_TRUE(kxUnpackPVRData(file.data(), file.size(), true, layout));
    EXPECT_EQ(layout.numberOfMipmaps, 3);
}

TEST(PVRData, RefusesUnsoundFiles)
{
    KxBytes good = makePVR(4, 4, 0x12, KxBytes(64));
    KxBytes badTag = good;
    // Changes one byte of the tag so it no longer reads as a PVR tag.
    badTag[47] = '?';
    std::vector<std::pair<const char*, KxBytes>> cases = {
        {"width 300", makePVR(300, 4, 0x12, KxBytes(4800))},
        {"zero width", makePVR(0, 4, 0x12, KxBytes(64))},
        {"zero height", makePVR(4, 0, 0x12, KxBytes(64))},
        {"tag not PVR!", badTag},
        {"unknown pixel type", makePVR(4, 4, 0x14, KxBytes(64))},
        {"no data", makePVR(4, 4, 0x12, {})},
        {"data length beyond the file", makePVR(4, 4, 0x12, KxBytes(64), 0xFF, 65)},
        {"data length far beyond the file", makePVR(4, 4, 0x12, KxBytes(64), 0xFF, 0xFFFFFFF0)},
        {"level cut short", makePVR(4, 4, 0x12, KxBytes(60))},
        {"trailing bytes smaller than a level", makePVR(4, 4, 0x12, KxBytes(64 + 3))},
        {"huge sides", makePVR(0x80000000, 0x80000000, 0x12, KxBytes(64))},
        {"more than 15 levels", makePVR(1, 1, 0x1B, KxBytes(16))},
        {"header only", KxBytes(good.begin(), good.begin() + 51)},
    };
    for (auto& [what, file] : cases) {
        KxPVRLayout layout;
        // Every refusal must also leave the layout with no levels.
        EXPECT_FALSE(kxUnpackPVRData(file.data(), file.size(), true, layout)) << what;
        EXPECT_EQ(layout.numberOfMipmaps, 0) << what;
    }
    // A 1 x 1 level of this type takes one byte, so 15 bytes make exactly 15 levels and are
    // accepted. The 16 bytes in the earlier case are refused.
    KxBytes fifteen = makePVR(1, 1, 0x1B, KxBytes(15));
    KxPVRLayout layout;
    EXPECT_TRUE(kxUnpackPVRData(fifteen.data(), fifteen.size(), true, layout));
    EXPECT_EQ(layout.numberOfMipmaps, 15);
}

} // namespace
