/*
 * Builds, decodes and writes Image values. Every path that makes an image ends in the checking
 * constructor, which stamps a fresh identity from a shared counter and sets alpha to 255 when
 * there is none. decode picks the codec by the leading signature bytes. fromFile reads the file
 * and then decodes it. The write functions encode and then write atomically, and they fail on an
 * empty encoding.
 */
#include "Image.h"

#include <algorithm>
#include <atomic>

#include "AtomicFile.h"
#include "ImageCodecs.h"
#include "KxLog.h"
#include "ReadFile.h"

namespace platform {

namespace {

// The counter starts at 1, so 0, the identity of a default-made null image, never names a real
// picture.
std::atomic<uint32_t> nextIdentity{1};

} // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha, ColorSpace colorSpace,
             int bitsPerComponent)
{
    // For example, 2 x 3 pixels needs 24 bytes. On a mismatch every field keeps its default, so
    // isNull() is true and the identity stays 0.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        KXLOGERROR("Image: %d x %d pixels do not match %zu bytes", width, height, rgba.size());
        return;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    colorSpace_ = colorSpace;
    bitsPerComponent_ = bitsPerComponent;
    // Relaxed ordering is enough, because only the uniqueness of the number matters.
    identity_ = nextIdentity.fetch_add(1, std::memory_order_relaxed);
    pixels_ = std::move(rgba);
    if (!hasAlpha_)
        for (size_t i = 3; i < pixels_.size(); i += 4)
            pixels_[i] = 255;
}

Image Image::mask(int width, int height, const std::vector<uint8_t>& coverage)
{
    if (width <= 0 || height <= 0 || coverage.size() != size_t(width) * size_t(height)) {
        KXLOGERROR("Image: a %d x %d mask does not match %zu bytes", width, height, coverage.size());
        return {};
    }
    std::vector<uint8_t> rgba(coverage.size() * 4, 0);
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4 + 3] = coverage[i];
    return Image(width, height, std::move(rgba), true, ColorSpace::None, 8);
}

Image Image::decode(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::equal(pngSignature, pngSignature + 8, bytes.begin()))
        return decodePNG(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return decodeJPEG(bytes);
    KXLOGERROR("Image: %zu bytes are neither PNG nor JPEG", bytes.size());
    return {};
}

Image Image::fromFile(const std::string& path)
{
    auto bytes = readFile(path);
    if (!bytes)
        return {};
    Image image = decode(*bytes);
    if (image.isNull())
        KXLOGERROR("Image: cannot decode %s", path.c_str());
    return image;
}

bool Image::writePNG(const std::string& path) const
{
    std::vector<uint8_t> bytes = encodePNG();
    return !bytes.empty() && writeFileAtomically(path, bytes);
}

bool Image::writeJPEG(const std::string& path, int quality) const
{
    std::vector<uint8_t> bytes = encodeJPEG(quality);
    return !bytes.empty() && writeFileAtomically(path, bytes);
}

bool imageSizeAcceptable(int64_t width, int64_t height)
{
    // The product is taken in 64 bits. 16384 x 16384 passes the side test, yet it exceeds
    // kMaxPixels.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide ||
        width * height > Image::kMaxPixels) {
        KXLOGERROR("Image: %lld x %lld pixels is out of range", (long long)width, (long long)height);
        return false;
    }
    return true;
}

} // namespace platform
