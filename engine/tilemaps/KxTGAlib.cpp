/*
 * Decodes TGA pictures from memory or from a file into a pixel buffer, with red and blue swapped
 * in 24- and 32-bit pixels and the rows ending bottom first. tgaLoadBuffer checks the header and
 * checks that the remaining bytes can hold the picture before it sizes the buffer. It then hands
 * the buffer to the raw or the run-length reader, and both pull bytes through the bounds-checked
 * reader. Top-first images are flipped last. On failure the record comes back with a status code
 * and no pixels.
 */
#include "KxTGAlib.h"

#include <algorithm>
#include <cstring>

#include "platform/KxLog.h"
#include "platform/ReadFile.h"

namespace {

constexpr size_t kHeaderLength = 18;
// A run-length packet of one byte and one pixel stands for at most this many pixels.
constexpr int64_t kMaxPixelsPerPacket = 128;

size_t bytesPerPixel(const sImageTGA& info)
{
    // The depth check in tgaLoadBuffer allows only 8, 16, 24 or 32 bits, so this value is 1 to 4.
    return info.bitsPerPixel / 8;
}

void swapRedAndBlue(uint8_t* pixel, size_t bytes)
{
    // 8- and 16-bit pixels are copied unchanged.
    if (bytes >= 3)
        std::swap(pixel[0], pixel[2]);
}

std::unique_ptr<sImageTGA> failed(std::unique_ptr<sImageTGA> info, int32_t status, const char* reason)
{
    KXLOGERROR("TGA: %s", reason);
    info->status = status;
    info->pixels.clear();
    info->pixels.shrink_to_fit();
    return info;
}

} // namespace

bool KxTGAReader::read(void* out, size_t count)
{
    // A read past the end fails without moving offset, so a short file is caught at the first read
    // that overruns.
    if (count > remaining())
        return false;
    // Returning before memcpy keeps an empty read away from the data pointer.
    if (count == 0)
        return true;
    std::memcpy(out, data + offset, count);
    offset += count;
    return true;
}

bool tgaLoadHeader(KxTGAReader& reader, sImageTGA& info)
{
    uint8_t header[kHeaderLength];
    if (!reader.read(header, sizeof header))
        return false;
    info.imageType = header[2];
    // Width and height are little-endian 16-bit fields read as signed, so values above 32767 come
    // out negative and are refused later.
    info.width = int16_t(uint16_t(header[12] | header[13] << 8));
    info.height = int16_t(uint16_t(header[14] | header[15] << 8));
    info.bitsPerPixel = header[16];
    // Bit 5 of the descriptor byte marks rows stored top first.
    info.rowsFromTop = (header[17] & 0x20) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(KxTGAReader& reader, sImageTGA& info)
{
    size_t bytes = bytesPerPixel(info);
    if (!reader.read(info.pixels.data(), info.pixels.size()))
        return false;
    if (bytes >= 3)
        for (size_t i = 0; i + bytes <= info.pixels.size(); i += bytes)
            swapRedAndBlue(info.pixels.data() + i, bytes);
    return true;
}

bool tgaLoadRLEImageData(KxTGAReader& reader, sImageTGA& info)
{
    size_t bytes = bytesPerPixel(info);
    size_t total = size_t(info.width) * size_t(info.height);
    uint8_t pixel[4] = {};
    unsigned left = 0;
    bool run = false;
    // A packet byte's top bit marks a run of one repeated pixel, and its low seven bits count the
    // pixels after the first. So 0x83 gives four copies of one pixel, and 0x03 gives four literal
    // pixels read one by one.
    for (size_t i = 0; i < total; ++i) {
        if (left > 0) {
            --left;
            if (!run) {
                if (!reader.read(pixel, bytes))
                    return false;
                swapRedAndBlue(pixel, bytes);
            }
        } else {
            uint8_t packet = 0;
            if (!reader.read(&packet, 1))
                return false;
            run = (packet & 0x80) != 0;
            left = packet & 0x7F;
            if (!reader.read(pixel, bytes))
                return false;
            swapRedAndBlue(pixel, bytes);
        }
        std::memcpy(info.pixels.data() + i * bytes, pixel, bytes);
    }
    // A packet that promises pixels past the last one leaves left nonzero, which fails the load.
    return left == 0;
}

void tgaFlipImage(sImageTGA& info)
{
    size_t row = size_t(info.width) * bytesPerPixel(info);
    std::vector<uint8_t> buffer(row);
    // Rows are swapped pairwise from the ends inward, so with an odd height the middle row stays.
    // row > 0 skips width 0.
    for (int y = 0; row > 0 && y < info.height / 2; ++y) {
        uint8_t* a = info.pixels.data() + size_t(y) * row;
        uint8_t* b = info.pixels.data() + size_t(info.height - 1 - y) * row;
        std::memcpy(buffer.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, buffer.data(), row);
    }
    // Cleared so the record describes the bottom-first order the buffer now has.
    info.rowsFromTop = 0;
}

std::unique_ptr<sImageTGA> tgaLoadBuffer(const uint8_t* data, size_t length)
{
    auto info = std::make_unique<sImageTGA>();
    KxTGAReader reader{data, length, 0};
    if (!tgaLoadHeader(reader, *info))
        return failed(std::move(info), kTGAErrorReadingFile, "the header is cut short");
    if (info->imageType == 1)
        return failed(std::move(info), kTGAErrorIndexedColor, "colour-mapped images are not supported");
    // Only types 2, 3 and 10 reach the readers, and only type 10 is run-length.
    if (info->imageType != 2 && info->imageType != 3 && info->imageType != 10)
        return failed(std::move(info), kTGAErrorCompressedFile, "unsupported image type");
    if (info->bitsPerPixel % 8 != 0 || info->bitsPerPixel < 8 || info->bitsPerPixel > 32)
        return failed(std::move(info), kTGAErrorCompressedFile, "unsupported pixel depth");
    if (info->width < 0 || info->height < 0)
        return failed(std::move(info), kTGAErrorReadingFile, "negative picture size");
    int64_t pixels = int64_t(info->width) * info->height;
    size_t bytes = bytesPerPixel(*info);
    // The file must be able to hold the picture: raw data byte for byte, run-length data at
    // one packet byte and one pixel for every 128 pixels.
    int64_t needed = info->imageType == 10 ? (pixels + kMaxPixelsPerPacket - 1) / kMaxPixelsPerPacket * int64_t(1 + bytes)
                                           : pixels * int64_t(bytes);
    // For example, a 256×256 24-bit picture needs 196,608 bytes raw, or at least 512 packets of 4
    // bytes (2,048) run-length. kTGAMaxPixels also caps the buffer.
    if (pixels > kTGAMaxPixels || needed > int64_t(reader.remaining()))
        return failed(std::move(info), kTGAErrorReadingFile, "the pixel data is cut short or too large");
    // Sized once here: both readers write into it by index and never grow it.
    info->pixels.resize(size_t(pixels) * bytes);
    bool ok = info->imageType == 10 ? tgaLoadRLEImageData(reader, *info) : tgaLoadImageData(reader, *info);
    if (!ok)
        return failed(std::move(info), kTGAErrorReadingFile, "the pixel data is cut short or a packet runs past the last pixel");
    info->status = kTGAOk;
    // The flip runs only after a successful decode, on a complete buffer.
    if (info->rowsFromTop)
        tgaFlipImage(*info);
    return info;
}

std::unique_ptr<sImageTGA> tgaLoad(const std::string& path)
{
    // When the file cannot be read, a fresh record gets kTGAErrorFileOpen and no decode is
    // attempted.
    std::optional<std::vector<uint8_t>> bytes = platform::readFile(path);
    if (!bytes) {
        KXLOGERROR("TGA: cannot open %s", path.c_str());
        auto info = std::make_unique<sImageTGA>();
        info->status = kTGAErrorFileOpen;
        return info;
    }
    return tgaLoadBuffer(bytes->data(), bytes->size());
}
