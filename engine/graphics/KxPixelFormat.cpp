/*
 * Maps each texture pixel format to the GL format, type and byte width used to upload it, and
 * converts runs of RGBA8888 pixels into those formats. kxConvertRGBA8888 sizes its output from
 * kxGLPixelFormat. It then copies the pixels, keeps only their alpha bytes, or packs each pixel
 * into a 16-bit value with one of the three pack functions. Those functions keep the top bits of
 * each channel and drop the rest.
 */
#include "KxPixelFormat.h"

#include <cstring>

KxGLPixelFormat kxGLPixelFormat(KxTexture2DPixelFormat format)
{
    switch (format) {
    case kKxTexture2DPixelFormat_RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case kKxTexture2DPixelFormat_RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
    case kKxTexture2DPixelFormat_A8: return {GL_ALPHA, GL_UNSIGNED_BYTE, 1};
    case kKxTexture2DPixelFormat_RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2};
    case kKxTexture2DPixelFormat_RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2};
    default: return {};
    }
}

uint16_t kxPackRGB565(uint8_t r, uint8_t g, uint8_t b)
{
    // Example: r 255, g 128, b 64 give 31 << 11 (0xF800), 32 << 5 (0x400) and 8, so the result is
    // 0xFC08.
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

uint16_t kxPackRGBA4444(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint16_t((r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | (a >> 4));
}

uint16_t kxPackRGB5A1(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Green keeps five bits here, not six, and alpha keeps one: any a of 128 or more sets the
    // lowest bit.
    return uint16_t((r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a >> 7));
}

std::vector<uint8_t> kxConvertRGBA8888(const uint8_t* rgba, size_t count, KxTexture2DPixelFormat format)
{
    // For Automatic or any value outside 1 to 5 the byte width is 0, so the vector is empty and
    // the loop below writes nothing.
    std::vector<uint8_t> out(count * kxGLPixelFormat(format).bytesPerPixel);
    if (format == kKxTexture2DPixelFormat_RGBA8888) {
        std::memcpy(out.data(), rgba, out.size());
        return out;
    }
    if (format == kKxTexture2DPixelFormat_A8) {
        for (size_t i = 0; i < count; ++i)
            out[i] = rgba[4 * i + 3];
        return out;
    }
    // The three remaining formats are all 2 bytes wide, so out holds exactly count 16-bit slots.
    auto* packed = reinterpret_cast<uint16_t*>(out.data());
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba + 4 * i;
        switch (format) {
        case kKxTexture2DPixelFormat_RGB565: packed[i] = kxPackRGB565(p[0], p[1], p[2]); break;
        case kKxTexture2DPixelFormat_RGBA4444: packed[i] = kxPackRGBA4444(p[0], p[1], p[2], p[3]); break;
        case kKxTexture2DPixelFormat_RGB5A1: packed[i] = kxPackRGB5A1(p[0], p[1], p[2], p[3]); break;
        default: break;
        }
    }
    return out;
}
