#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Image;

// A smooth picture with every alpha level, including colour under alpha 0.
Image gradient(int width, int height, bool alpha)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t(128 + x - y),
                                     uint8_t((x + y * width) % 256)});
    return Image(width, height, std::move(rgba), alpha);
}

TEST(Image, PngKeepsStraightAlphaExactly)
{
    Image original = gradient(32, 16, true);
    Image back = Image::decode(original.encodePNG());
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back.hasAlpha());
    EXPECT_EQ(back.width(), 32);
    EXPECT_EQ(back.height(), 16);
    EXPECT_EQ(back.pixels(), original.pixels());
}

TEST(Image, OpaqueImagesHaveFullAlphaAndSaySo)
{
    Image original = gradient(8, 8, false);
    EXPECT_EQ(original.pixel(0, 0)[3], 255);
    Image png = Image::decode(original.encodePNG());
    EXPECT_FALSE(png.hasAlpha());
    EXPECT_EQ(png.pixels(), original.pixels());

    Image jpeg = Image::decode(gradient(64, 64, true).encodeJPEG(95));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_FALSE(jpeg.hasAlpha());
    Image reference = gradient(64, 64, false);
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(jpeg.pixel(x, y)[c], reference.pixel(x, y)[c], 8) << x << "," << y;
}

// A 2 x 1 PNG in another colour type, written by libpng itself.
std::vector<uint8_t> pngOf(png_uint_32 format, std::vector<uint8_t> samples)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = format;
    png_alloc_size_t size = 4096;
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST(Image, EveryPngColourTypeBecomesRgba)
{
    const struct {
        const char* name;
        png_uint_32 format;
        std::vector<uint8_t> samples;
        bool hasAlpha;
        std::vector<uint8_t> rgba;
    } cases[] = {
        {"gray", PNG_FORMAT_GRAY, {0, 200}, false, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"gray alpha", PNG_FORMAT_GA, {90, 0, 255, 128}, true, {90, 90, 90, 0, 255, 255, 255, 128}},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, false, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"bgra", PNG_FORMAT_BGRA, {1, 2, 3, 4, 5, 6, 7, 8}, true, {3, 2, 1, 4, 7, 6, 5, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = Image::decode(pngOf(c.format, c.samples));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
        EXPECT_EQ(image.pixels(), c.rgba);
    }
}

// The PNG signature and a header chunk claiming the given size, with a correct checksum.
std::vector<uint8_t> pngHeaderClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(uint8_t(v >> shift));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    uLong crc = crc32(0, chunk.data(), uInt(chunk.size()));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(crc >> shift));
    return bytes;
}

TEST(Image, BadBytesGiveANullImageAndAnError)
{
    std::vector<uint8_t> png = gradient(16, 16, true).encodePNG();
    std::vector<uint8_t> jpeg = gradient(16, 16, true).encodeJPEG();
    // The scan's last bytes gone, the end marker kept: the library would pad with grey.
    std::vector<uint8_t> shortScan(jpeg.begin(), jpeg.end() - 10);
    shortScan.insert(shortScan.end(), {0xff, 0xd9});
    std::vector<uint8_t> corruptPng = png;
    for (size_t i = 60; i < corruptPng.size() - 20; ++i)
        corruptPng[i] ^= 0x5a;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"junk", {'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"corrupt png data", corruptPng},
        {"jpeg marker only", {0xff, 0xd8, 0xff}},
        {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"jpeg scan cut short", shortScan},
        {"huge png", pngHeaderClaiming(100000, 100000)},
        {"too many pixels", pngHeaderClaiming(16384, 16384)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(Image::decode(c.bytes).isNull());
        EXPECT_FALSE(log.errors().empty());
    }

    LogCapture log;
    EXPECT_TRUE(Image(2, 2, std::vector<uint8_t>(15)).isNull());
    EXPECT_TRUE(Image().encodePNG().empty());
    EXPECT_TRUE(Image().encodeJPEG().empty());
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST(Image, ReadsAndWritesFiles)
{
    TempDir dir;
    Image original = gradient(20, 10, true);
    ASSERT_TRUE(original.writePNG(dir.file("a.png")));
    ASSERT_TRUE(original.writeJPEG(dir.file("a.jpg")));
    EXPECT_EQ(Image::fromFile(dir.file("a.png")).pixels(), original.pixels());
    EXPECT_EQ(Image::fromFile(dir.file("a.jpg")).width(), 20);

    LogCapture log;
    EXPECT_TRUE(Image::fromFile(dir.file("missing.png")).isNull());
    EXPECT_FALSE(original.writePNG(dir.file("no/folder.png")));
}

} // namespace
