/*
 * Checks platform::Image decoding and encoding. PNG round trips must keep straight alpha exactly,
 * opaque images must report no alpha, and JPEG must stay close to its source. PNGs of every colour
 * type, bit depth and interlace, written directly with libpng, must decode to 8-bit RGBA with the
 * expected colour space and depth. Bad bytes, wrongly sized buffers and encoding a null image must
 * give null or empty results and log errors. Files are read and written in a temporary directory.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Image;

// A smooth picture with every alpha level, including colour under alpha 0.
Image gradient(int width, int height, bool alpha)
{
    // Red and green step by 4 per pixel, and alpha is (x + y * width) % 256. For example, 32 x 16
    // = 512 pixels run through all 256 alpha levels twice.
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
    // With alpha off, the constructor is expected to store 255 even though the gradient's alpha at
    // (0, 0) is 0.
    EXPECT_EQ(original.pixel(0, 0)[3], 255);
    Image png = Image::decode(original.encodePNG());
    EXPECT_FALSE(png.hasAlpha());
    EXPECT_EQ(png.pixels(), original.pixels());

    // A JPEG made from a source with alpha must decode opaque and stay within 8 of the opaque
    // gradient, sampled every 7th pixel each way.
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
    // The simplified libpng API needs a zeroed png_image with its version set before any call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = format;
    // A 4096-byte buffer is ample for a 2 x 1 image; the write call sets size to the bytes it
    // used, and the vector is cut to that.
    png_alloc_size_t size = 4096;
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, samples.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST(Image, EveryPngColourTypeBecomesRgba)
{
    // Grey is spread to equal RGB, and grey with alpha 0 keeps its colour 90 because alpha stays
    // straight. BGRA is reordered to RGBA, and only formats carrying alpha report it.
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

// A picture written by libpng's own writer, one sample a value (below 2^bitDepth), rows from
// the top; a palette picture's samples are indices.
struct PngPicture {
    const char* name;
    int bitDepth;
    int colorType;
    bool interlaced;
    // The colour space and component depth that decode is expected to report, which can differ
    // from the file's colour type and bit depth.
    Image::ColorSpace colorSpace;
    int bitsPerComponent;
    bool hasAlpha;
};

constexpr int kPictureWidth = 7;
constexpr int kPictureHeight = 5;

// Grey and palette pictures hold one sample per pixel.
int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// The palette: 16 colours, the first three see-through in steps.
std::vector<png_color> palette()
{
    // Colour i is (i * 16, 255 - i * 16, i * 7), so a wrong index changes all three channels.
    std::vector<png_color> colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back({png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 7)});
    return colors;
}
// The tRNS alphas apply to palette entries 0 to 2, and every other entry is opaque.
const std::vector<png_byte> kPaletteAlpha = {0, 100, 200};

// A different value for every position and channel, so that a misplaced row shows.
unsigned sampleAt(const PngPicture& p, int x, int y, int c)
{
    unsigned value = unsigned(x * 37 + y * 71 + c * 53 + 11);
    // The value is reduced modulo 2^depth, capped at 8 bits, and 16-bit values are multiplied by
    // 257 to fill both bytes. For example, (0, 0, 0) gives 11, which is 3 at 2 bits, 11 at 4 bits,
    // and 2827 at 16 bits.
    return value % (1u << std::min(p.bitDepth, 8)) * (p.bitDepth == 16 ? 257u : 1u);
}

std::vector<uint8_t> writePng(const PngPicture& p)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The write callback appends each block of output to the vector, and no flush function is
    // needed.
    png_set_write_fn(
        png, &bytes,
        [](png_structp png, png_bytep data, size_t size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, kPictureWidth, kPictureHeight, p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors = palette();
    if (p.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colors.data(), int(colors.size()));
        png_set_tRNS(png, info, kPaletteAlpha.data(), int(kPaletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    // With packing, each row holds one sample per byte and libpng packs them to the bit depth.
    if (p.bitDepth < 8)
        png_set_packing(png);
    int channels = channelsOf(p.colorType);
    int bytesPerSample = p.bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(kPictureHeight);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x)
            for (int c = 0; c < channels; ++c) {
                unsigned sample = sampleAt(p, x, y, c);
                // A 16-bit sample goes high byte first, as PNG stores it.
                if (bytesPerSample == 2)
                    rows[y].push_back(png_byte(sample >> 8));
                rows[y].push_back(png_byte(sample));
            }
        // The pointer is taken once row y is complete, and the row is not changed afterwards, so
        // it stays valid for png_write_image.
        rowPointers.push_back(rows[y].data());
    }
    // png_write_image makes the Adam7 passes itself when the header asks for interlacing.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// What the picture's pixel is as 8-bit RGBA.
std::vector<uint8_t> expectedPixel(const PngPicture& p, int x, int y)
{
    auto eight = [&](int c) {
        unsigned sample = sampleAt(p, x, y, c);
        // A 16-bit value divided by 257 returns the 8-bit value. Lower depths scale to 0 to 255,
        // so a 2-bit 3 gives 255 and a 1 gives 85.
        return uint8_t(p.bitDepth == 16 ? sample / 257 : sample * 255 / ((1u << p.bitDepth) - 1));
    };
    switch (p.colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return {eight(0), eight(0), eight(0), 255};
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return {eight(0), eight(0), eight(0), eight(1)};
    case PNG_COLOR_TYPE_RGB:
        return {eight(0), eight(1), eight(2), 255};
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return {eight(0), eight(1), eight(2), eight(3)};
    default: {
        // A palette sample is the index itself, always below 16 because the value was reduced to 4
        // bits.
        unsigned index = sampleAt(p, x, y, 0);
        png_color color = palette()[index];
        uint8_t alpha = index < kPaletteAlpha.size() ? kPaletteAlpha[index] : 255;
        return {color.red, color.green, color.blue, alpha};
    }
    }
}

TEST(Image, PngsOfEveryDepthAndInterlaceDecodeToTheirPixels)
{
    using Space = Image::ColorSpace;
    // The palette case must come out as 8-bit RGB with alpha taken from tRNS, while 2-bit grey
    // must keep a depth of 2.
    const PngPicture cases[] = {
        {"16-bit grey, interlaced", 16, PNG_COLOR_TYPE_GRAY, true, Space::Gray, 16, false},
        {"16-bit rgb, interlaced", 16, PNG_COLOR_TYPE_RGB, true, Space::RGB, 16, false},
        {"16-bit grey alpha, interlaced", 16, PNG_COLOR_TYPE_GRAY_ALPHA, true, Space::Gray, 16, true},
        {"16-bit rgba, interlaced", 16, PNG_COLOR_TYPE_RGB_ALPHA, true, Space::RGB, 16, true},
        {"16-bit rgba", 16, PNG_COLOR_TYPE_RGB_ALPHA, false, Space::RGB, 16, true},
        {"8-bit rgb, interlaced", 8, PNG_COLOR_TYPE_RGB, true, Space::RGB, 8, false},
        {"2-bit grey", 2, PNG_COLOR_TYPE_GRAY, false, Space::Gray, 2, false},
        {"4-bit palette with transparency, interlaced", 4, PNG_COLOR_TYPE_PALETTE, true, Space::RGB, 8, true},
    };
    for (const PngPicture& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = Image::decode(writePng(c));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), kPictureWidth);
        EXPECT_EQ(image.height(), kPictureHeight);
        EXPECT_EQ(image.colorSpace(), c.colorSpace);
        EXPECT_EQ(image.bitsPerComponent(), c.bitsPerComponent);
        EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                ASSERT_EQ(std::vector<uint8_t>(image.pixel(x, y), image.pixel(x, y) + 4), expectedPixel(c, x, y))
                    << "at " << x << "," << y;
    }
}

// The PNG signature and a header chunk claiming the given size, with a correct checksum.
std::vector<uint8_t> pngHeaderClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    // Width and height are written big-endian, as PNG requires.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(uint8_t(v >> shift));
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    // The CRC-32 covers the chunk type and data, so the header is valid and only the size it
    // claims can make decoding fail.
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
    // Flipping bits from byte 60 up to 20 bytes before the end leaves the start and the tail in
    // place but corrupts the data between them.
    for (size_t i = 60; i < corruptPng.size() - 20; ++i)
        corruptPng[i] ^= 0x5a;
    // The last two cases are bare headers. The first claims 100000 x 100000, and the second 16384
    // x 16384 = 268435456 pixels; both must be refused from the claimed size alone.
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
        // Each bad input must log at least one error as well as giving a null image.
        EXPECT_FALSE(log.errors().empty());
    }

    LogCapture log;
    // A 2 x 2 RGBA image needs 16 bytes, so 15 gives a null image. Three bytes are likewise fewer
    // than the mask's four pixels.
    EXPECT_TRUE(Image(2, 2, std::vector<uint8_t>(15)).isNull());
    EXPECT_TRUE(Image::mask(2, 2, std::vector<uint8_t>(3)).isNull());
    EXPECT_TRUE(Image().encodePNG().empty());
    EXPECT_TRUE(Image().encodeJPEG().empty());
    // Each of the four failures above must log exactly one error.
    EXPECT_EQ(log.errors().size(), 4u);
}

TEST(Image, ReadsAndWritesFiles)
{
    TempDir dir;
    Image original = gradient(20, 10, true);
    ASSERT_TRUE(original.writePNG(dir.file("a.png")));
    ASSERT_TRUE(original.writeJPEG(dir.file("a.jpg")));
    // The PNG reads back exactly, while the lossy JPEG is checked only for its width.
    EXPECT_EQ(Image::fromFile(dir.file("a.png")).pixels(), original.pixels());
    EXPECT_EQ(Image::fromFile(dir.file("a.jpg")).width(), 20);

    LogCapture log;
    EXPECT_TRUE(Image::fromFile(dir.file("missing.png")).isNull());
    // Writing into a folder that does not exist must fail rather than create the folder.
    EXPECT_FALSE(original.writePNG(dir.file("no/folder.png")));
}

} // namespace
