// Image: a decoded picture as RGBA8 pixels (straight alpha, rows top to bottom), the stand-in
// of the platform's image decoding and PNG/JPEG encoding. PNG through libpng, JPEG through
// libjpeg-turbo. An image without an alpha channel says so (hasAlpha() false) and carries
// alpha 255 everywhere. It also tells what its source was: the colour space (grey or RGB; none
// for a mask, which is coverage only) and the bits per colour component (a PNG's bit depth;
// 8 for a palette's colours and for JPEG), whatever the 8-bit pixels it holds.
//
// Each image made has an identity of its own, kept by its copies (they show the same picture):
// what the platform's image address is to a cache of pictures.
//
// Bytes that are not a whole, valid PNG or JPEG, or a picture larger than kMaxSide on a side
// or kMaxPixels in all, give a null image and a logged error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Image {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    enum class ColorSpace { None, Gray, RGB };

    Image() = default;
    // rgba holds width * height * 4 bytes; a size that does not match gives a null image.
    Image(int width, int height, std::vector<uint8_t> rgba, bool hasAlpha = true,
          ColorSpace colorSpace = ColorSpace::RGB, int bitsPerComponent = 8);
    // A mask: one coverage byte a pixel, held as the alpha of black pixels.
    static Image mask(int width, int height, const std::vector<uint8_t>& coverage);

    static Image decode(std::span<const uint8_t> bytes);
    static Image fromFile(const std::string& path);

    bool isNull() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    ColorSpace colorSpace() const { return colorSpace_; }
    int bitsPerComponent() const { return bitsPerComponent_; }
    uint32_t identity() const { return identity_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The four bytes of the pixel at (x, y), y counted from the top.
    const uint8_t* pixel(int x, int y) const { return pixels_.data() + (size_t(y) * width_ + x) * 4; }

    // Empty on failure (logged). PNG keeps alpha only when hasAlpha(); JPEG has none.
    std::vector<uint8_t> encodePNG() const;
    std::vector<uint8_t> encodeJPEG(int quality = 90) const;
    // Written atomically; false on failure (logged).
    bool writePNG(const std::string& path) const;
    bool writeJPEG(const std::string& path, int quality = 90) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    ColorSpace colorSpace_ = ColorSpace::RGB;
    int bitsPerComponent_ = 8;
    uint32_t identity_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace platform
