// The TGA reader: uncompressed true-colour (type 2) and greyscale (type 3) images and
// run-length-encoded true-colour images (type 10), 1 to 4 bytes a pixel, read whole into
// memory with their rows from the bottom of the picture up and colour bytes in red, green,
// blue (, alpha) order. The image ID and colour map fields are not skipped (files are expected
// to have neither).
//
// A load never stops the program: every failure is a status in the returned record (logged),
// and the pixels are empty unless the status is kTGAOk. Pictures are refused before anything
// is allocated when their sizes are negative, exceed kTGAMaxPixels, or need more bytes than
// the file can hold; pixel data that ends early, and run-length packets that reach past the
// last pixel, are read errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum : int32_t {
    kTGAOk = 0,
    kTGAErrorFileOpen = 1,
    kTGAErrorReadingFile = 2,
    kTGAErrorIndexedColor = 3,
    kTGAErrorMemory = 4,
    kTGAErrorCompressedFile = 5,
};

inline constexpr int64_t kTGAMaxPixels = int64_t(1) << 26;

struct sImageTGA {
    int32_t status = kTGAOk;
    uint8_t imageType = 0;
    uint8_t bitsPerPixel = 0;
    int16_t width = 0;
    int16_t height = 0;
    // width x height x bitsPerPixel / 8 bytes, rows from the bottom up.
    std::vector<uint8_t> pixels;
    // 1 while the rows are still in the file's top-down order.
    int32_t rowsFromTop = 0;
};

// The bytes of a TGA file being read, with the read position.
struct KxTGAReader {
    const uint8_t* data = nullptr;
    size_t length = 0;
    size_t offset = 0;

    bool read(void* out, size_t count);
    size_t remaining() const { return length - offset; }
};

// Reads the file. Null only when the record cannot be allocated.
std::unique_ptr<sImageTGA> tgaLoad(const std::string& path);
// The same for a file held in memory.
std::unique_ptr<sImageTGA> tgaLoadBuffer(const uint8_t* data, size_t length);

// The steps of a load: each returns false on a read error.
bool tgaLoadHeader(KxTGAReader& reader, sImageTGA& info);
bool tgaLoadImageData(KxTGAReader& reader, sImageTGA& info);
bool tgaLoadRLEImageData(KxTGAReader& reader, sImageTGA& info);
// Reverses the order of the rows; rowsFromTop becomes 0.
void tgaFlipImage(sImageTGA& info);
