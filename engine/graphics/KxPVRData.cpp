/*
 * Checks a PVR texture file held in memory and splits its data into mipmap levels. After a header
 * of kKxPVRHeaderLength bytes, read as little-endian words, the levels follow one another from the
 * largest, each halving both sides. On success, layout holds the size, the alpha flag, the format
 * table row and each level's pointer and byte length. On any refusal the reason is logged and
 * layout is left empty. The level pointers point into data, so the buffer must outlive the layout.
 */
#include "KxPVRData.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cstring>

#include "platform/KxLog.h"

// Rows are matched on their first field against the header's pixel type, and the matching row's
// index becomes tableFormatIndex; the last flag is set only on the two PVRTC rows.
const KxPVRPixelFormat kKxPVRPixelFormats[10] = {
    {0x10, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false},
    {0x11, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false},
    {0x12, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false},
    {0x13, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false},
    {0x16, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false},
    {0x17, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false},
    {0x18, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true},
    {0x19, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true},
    {0x1A, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false},
    {0x1B, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false},
};

namespace {

constexpr uint32_t kPVRTC2 = 0x18;
constexpr uint32_t kPVRTC4 = 0x19;
constexpr uint32_t kBGRA8888 = 0x1A;
// Levels a file may hold; one slot of the table stays free.
constexpr int kMaxLevels = KX_PVRMIPMAP_MAX - 1;

uint32_t word(const unsigned char* data, size_t offset)
{
    const unsigned char* p = data + offset;
    // Little-endian: the bytes 01 00 00 00 read as 1.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool isPowerOfTwo(uint32_t x)
{
    return x != 0 && (x & (x - 1)) == 0;
}

// Byte size of one level: PVRTC counts blocks (at least 2 x 2), the others whole pixels.
// Every pixel type but PVRTC has at least 8 bits a pixel.
uint64_t levelSize(uint32_t pixelType, uint32_t bitsPerPixel, uint32_t w, uint32_t h)
{
    // PVRTC4 blocks cover 4 x 4 pixels and PVRTC2 blocks cover 8 x 4, each block 8 bytes here (16
    // * 4 / 8 or 32 * 2 / 8). A 64 x 64 PVRTC4 level is 16 * 8 * 16 = 2048 bytes, and a PVRTC4
    // level under 8 x 8 still counts 2 x 2 blocks, 32 bytes.
    if (pixelType == kPVRTC4 || pixelType == kPVRTC2) {
        uint64_t blockSize = pixelType == kPVRTC4 ? 16 : 32;
        uint64_t across = std::max<uint64_t>(pixelType == kPVRTC4 ? w / 4 : w / 8, 2);
        uint64_t down = std::max<uint64_t>(h / 4, 2);
        return across * (blockSize * bitsPerPixel / 8) * down;
    }
    // Sides up to 2^31 could overflow the product; such a level is far larger than any file.
    uint64_t pixels = uint64_t(w) * h;
    // UINT64_MAX is larger than any data that can remain, so the caller refuses such a level.
    if (pixels > UINT32_MAX)
        return UINT64_MAX;
    // For example, 64 x 64 pixels at 16 bits is 8192 bytes.
    return pixels * bitsPerPixel / 8;
}

bool refuse(const char* why)
{
    KXLOGERROR("TexturePVR: %s", why);
    return false;
}

} // namespace

bool kxUnpackPVRData(const unsigned char* data, size_t length, bool supportsBGRA8888, KxPVRLayout& layout)
{
    layout = KxPVRLayout{};
    // Checking length first keeps every fixed-offset header read inside the buffer.
    if (!data || length < kKxPVRHeaderLength)
        return refuse("file shorter than the PVR header");
    if (std::memcmp(data + 44, "PVR!", 4) != 0)
        return refuse("not a PVR file (bad tag)");
    uint32_t height = word(data, 4);
    uint32_t width = word(data, 8);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height))
        return refuse("width and height must be powers of two");
    uint32_t pixelType = word(data, 16) & 0xFF;
    uint32_t row = 0;
    while (row < std::size(kKxPVRPixelFormats) && kKxPVRPixelFormats[row].pixelType != pixelType)
        ++row;
    if (row == std::size(kKxPVRPixelFormats))
        return refuse("unknown pixel type");
    // BGRA8888 files are refused unless the caller says the GL supports that format.
    if (pixelType == kBGRA8888 && !supportsBGRA8888)
        return refuse("BGRA8888 is not supported by this GL");
    uint64_t dataLength = word(data, 20);
    if (dataLength == 0)
        return refuse("no level data");
    // length is at least the header size here, so the subtraction cannot wrap; any bytes after
    // dataLength are ignored.
    if (dataLength > length - kKxPVRHeaderLength)
        return refuse("data length exceeds the file");

    layout.width = width;
    layout.height = height;
    layout.hasAlpha = word(data, 40) != 0;
    layout.tableFormatIndex = row;
    uint32_t bitsPerPixel = kKxPVRPixelFormats[row].bitsPerPixel;
    uint64_t offset = 0;
    uint32_t w = width;
    uint32_t h = height;
    // Levels are taken until the data is used up exactly. An 8 x 4 image at 32 bits gives 128, 32,
    // 8 and 4 bytes (8 x 4, 4 x 2, 2 x 1, 1 x 1); further data after 1 x 1 keeps adding 1 x 1
    // levels until the table limit.
    while (offset < dataLength) {
        if (layout.numberOfMipmaps == kMaxLevels) {
            layout = KxPVRLayout{};
            return refuse("more than 15 mipmap levels");
        }
        uint64_t size = levelSize(pixelType, bitsPerPixel, w, h);
        // offset stays below dataLength inside the loop, so this subtraction cannot wrap.
        if (size > dataLength - offset) {
            layout = KxPVRLayout{};
            return refuse("a mipmap level runs past the data");
        }
        layout.mipmaps[layout.numberOfMipmaps++] = {data + kKxPVRHeaderLength + offset, uint32_t(size)};
        offset += size;
        // Sides halve but never drop below 1.
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    return true;
}
