// JPEG through libjpeg-turbo. The library reports fatal errors by calling error_exit, which
// here jumps back to the caller's setjmp; no object with a destructor is created between the
// setjmp and a possible jump, and the output buffer is reached through a pointer.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "ImageCodecs.h"
#include "KxLog.h"

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A stream or a scan that ends early is an error: the library would pad the rest of the
// picture with grey, and a few hundred bytes could stand for a picture of millions of
// pixels. Other warnings (stray bytes in a stream that still decodes) are not worth a line
// each.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        onError(info);
}

void installErrors(ErrorManager& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    errors.message[0] = '\0';
}

struct Decoded {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    int width = 0;
    int height = 0;
    bool gray = false;
};

// True on success; fills out. Kept free of objects with destructors.
bool decodeInto(std::span<const uint8_t> bytes, Decoded* out, ErrorManager* errors)
{
    jpeg_decompress_struct info;
    info.err = &errors->manager;
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&info);
        KXLOGERROR("Image: bad JPEG: %s", errors->message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    if (!imageSizeAcceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out->gray = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out->width = int(info.output_width);
    out->height = int(info.output_height);
    // Filled row by row rather than cleared up front: a stream that fails in its first rows
    // costs little, whatever size its header claims.
    out->row.resize(size_t(out->width) * 4);
    out->pixels.reserve(out->row.size() * size_t(out->height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            jpeg_destroy_decompress(&info);
            KXLOGERROR("Image: bad JPEG: a row could not be read");
            return false;
        }
        out->pixels.insert(out->pixels.end(), out->row.begin(), out->row.end());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeInto(const Image& image, int quality, unsigned char** buffer, unsigned long* size,
                ErrorManager* errors)
{
    jpeg_compress_struct info;
    info.err = &errors->manager;
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&info);
        KXLOGERROR("Image: cannot encode JPEG: %s", errors->message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.pixel(0, int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

Image decodeJPEG(std::span<const uint8_t> bytes)
{
    ErrorManager errors;
    installErrors(errors);
    Decoded decoded;
    if (!decodeInto(bytes, &decoded, &errors))
        return {};
    return Image(decoded.width, decoded.height, std::move(decoded.pixels), false,
                 decoded.gray ? Image::ColorSpace::Gray : Image::ColorSpace::RGB, 8);
}

std::vector<uint8_t> Image::encodeJPEG(int quality) const
{
    if (isNull()) {
        KXLOGERROR("Image: cannot encode a null image");
        return {};
    }
    ErrorManager errors;
    installErrors(errors);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = encodeInto(*this, quality, &buffer, &size, &errors);
    std::vector<uint8_t> bytes;
    if (ok)
        bytes.assign(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace platform
