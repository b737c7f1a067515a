// PNG through libpng's sequential reader: every colour type, bit depth and interlace comes out
// as 8-bit RGBA rows, colour values as stored (gamma and colour-profile chunks are not
// applied), 16-bit samples rounded to 8 bits. libpng reports errors by longjmp: the two
// functions that set the jump point hold no object with a destructor, and the buffers they
// fill are made by their caller.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "ImageCodecs.h"
#include "KxLog.h"

namespace platform {

namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
    char message[256] = "";
};

void readBytes(png_structp png, png_bytep out, size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->offset)
        png_error(png, "the data ends early");
    std::memcpy(out, source->bytes.data() + source->offset, count);
    source->offset += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool hasAlpha = false;
};

// Reads up to the pixels and sets libpng up to hand out 8-bit RGBA rows. False on an error.
bool readHeader(png_structp png, png_infop info, Header* header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->colorType = png_get_color_type(png, info);
    header->hasAlpha = (header->colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // Palette to RGB, grey below 8 bits to 8, a transparent colour to an alpha channel.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(header->width) * 4)
        png_error(png, "unexpected row size");
    return true;
}

bool readPixels(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

Image::ColorSpace colorSpaceOf(int colorType)
{
    return (colorType & PNG_COLOR_MASK_COLOR) ? Image::ColorSpace::RGB : Image::ColorSpace::Gray;
}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, &info, nullptr); }
};

} // namespace

Image decodePNG(std::span<const uint8_t> bytes)
{
    Source source{bytes};
    ReadStruct reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    reader.info = reader.png ? png_create_info_struct(reader.png) : nullptr;
    if (!reader.info) {
        KXLOGERROR("Image: cannot start a PNG reader");
        return {};
    }
    png_set_read_fn(reader.png, &source, readBytes);
    Header header;
    if (!readHeader(reader.png, reader.info, &header)) {
        KXLOGERROR("Image: bad PNG: %s", source.message);
        return {};
    }
    if (!imageSizeAcceptable(header.width, header.height))
        return {};
    std::vector<uint8_t> pixels(size_t(header.width) * header.height * 4);
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y)
        rows[y] = pixels.data() + size_t(y) * header.width * 4;
    if (!readPixels(reader.png, rows.data())) {
        KXLOGERROR("Image: bad PNG: %s", source.message);
        return {};
    }
    // A palette's colours are 8-bit whatever the size of its indices.
    int bits = header.colorType == PNG_COLOR_TYPE_PALETTE ? 8 : header.bitDepth;
    return Image(int(header.width), int(header.height), std::move(pixels), header.hasAlpha,
                 colorSpaceOf(header.colorType), bits);
}

std::vector<uint8_t> Image::encodePNG() const
{
    if (isNull()) {
        KXLOGERROR("Image: cannot encode a null image");
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width_);
    png.height = png_uint_32(height_);
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> opaque;
    const uint8_t* source = pixels_.data();
    if (!hasAlpha_) {
        png.format = PNG_FORMAT_RGB;
        opaque.reserve(size_t(width_) * height_ * 3);
        for (size_t i = 0; i < pixels_.size(); i += 4)
            opaque.insert(opaque.end(), &pixels_[i], &pixels_[i] + 3);
        source = opaque.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, source, 0, nullptr)) {
        KXLOGERROR("Image: cannot encode PNG: %s", png.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, source, 0, nullptr)) {
        KXLOGERROR("Image: cannot encode PNG: %s", png.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

} // namespace platform
