// The PVR version 2 file layout: a 52-byte little-endian header, then the mipmap levels,
// level 0 first. kxUnpackPVRData checks a file held in memory and cuts it into levels
// without touching GL, so it can be tested and fuzzed on its own.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>

inline constexpr int KX_PVRMIPMAP_MAX = 16;
inline constexpr size_t kKxPVRHeaderLength = 52;

struct KxPVRMipmap {
    const unsigned char* address = nullptr;
    uint32_t len = 0;
};

// One row of the pixel-type table.
struct KxPVRPixelFormat {
    uint32_t pixelType = 0;
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    uint32_t bitsPerPixel = 0;
    bool compressed = false;
};

// The table, in the order in which it is searched.
extern const KxPVRPixelFormat kKxPVRPixelFormats[10];

inline constexpr uint32_t kKxPVRTableIndexNone = 0xFFFFFFFF;

// What a valid header describes; the level addresses point into the unpacked buffer.
struct KxPVRLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    uint32_t tableFormatIndex = kKxPVRTableIndexNone;
    int numberOfMipmaps = 0;
    KxPVRMipmap mipmaps[KX_PVRMIPMAP_MAX];
};

// True when `data` is a PVR file whose header is sound and whose data holds every level in
// full; BGRA8888 files are refused unless the GL supports them. Bad files are logged.
bool kxUnpackPVRData(const unsigned char* data, size_t length, bool supportsBGRA8888, KxPVRLayout& layout);
