// The pixel formats a texture can be uploaded in, their GL formats, and the conversion of
// RGBA8888 pixels into the packed 16-bit formats (high bits of each channel, no rounding).
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

enum KxTexture2DPixelFormat : int32_t {
    kKxTexture2DPixelFormat_Automatic = 0,
    kKxTexture2DPixelFormat_RGBA8888 = 1,
    kKxTexture2DPixelFormat_RGB565 = 2,
    kKxTexture2DPixelFormat_A8 = 3,
    kKxTexture2DPixelFormat_RGBA4444 = 4,
    kKxTexture2DPixelFormat_RGB5A1 = 5,
    kKxTexture2DPixelFormat_Default = kKxTexture2DPixelFormat_RGBA8888,
};

struct KxGLPixelFormat {
    GLenum format = 0;  // also the internal format
    GLenum type = 0;
    uint32_t bytesPerPixel = 0;
};

// The GL upload of a format; bytesPerPixel 0 for a value outside 1 to 5.
KxGLPixelFormat kxGLPixelFormat(KxTexture2DPixelFormat format);

uint16_t kxPackRGB565(uint8_t r, uint8_t g, uint8_t b);
uint16_t kxPackRGBA4444(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
uint16_t kxPackRGB5A1(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Converts `count` RGBA8888 pixels into `format` (RGBA8888 is copied, A8 keeps alpha); the
// result holds count x bytesPerPixel bytes, 16-bit values in native byte order.
std::vector<uint8_t> kxConvertRGBA8888(const uint8_t* rgba, size_t count, KxTexture2DPixelFormat format);
