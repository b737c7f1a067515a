/*
 * Builds and draws OpenGL ES textures. Each init path ends by recording the pixel size, the
 * content size and maxS_ and maxT_, the texture coordinates of the content's far edges.
 * initWithImage pads a decoded image to powers of two, fixes its alpha, converts it and passes it
 * to initWithData, which gets a GL name through generateName and uploads level 0. The default
 * image pixel format and whether PVR data counts as premultiplied are file-wide settings read when
 * each texture is made, so changing them affects only later textures. Drawing binds the texture
 * and points the caller's enabled client arrays at local coordinate arrays.
 */
#include "KxTexture2D.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/graphics/KxTexturePVR.h"
#include "engine/support/KxConfiguration.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDrawCalls.h"
#include "engine/support/KxPointExtension.h"
#include "platform/GLExtensions.h"
#include "platform/HugePages.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

namespace {

// Read by initWithImage as the starting format of each image; changed only through
// setDefaultAlphaPixelFormat.
KxTexture2DPixelFormat defaultAlphaPixelFormat_ = kKxTexture2DPixelFormat_Default;
// Copied into hasPremultipliedAlpha_ by both PVR init paths at the moment they run.
bool PVRHaveAlphaPremultiplied_ = false;

// True when x already equals kxNextPOT(x).
bool isPOT(uint32_t x)
{
    return x == kxNextPOT(x);
}

} // namespace

// A name of 0 means none was generated or taken over, so nothing is deleted.
KxTexture2D::~KxTexture2D()
{
    if (name_)
        glDeleteTextures(1, &name_);
}

// An existing name is reused, so a second init uploads into the same texture. Binding comes first
// because the parameter and upload calls that follow act on the bound texture. New textures start
// with linear filtering and edge clamping.
void KxTexture2D::generateName()
{
    if (!name_)
        glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    setAntiAliasTexParameters();
}

bool KxTexture2D::initWithData(const void* data, KxTexture2DPixelFormat pixelFormat, uint32_t pixelsWide,
                               uint32_t pixelsHigh, KxSize contentSize)
{
    KxGLPixelFormat gl = kxGLPixelFormat(pixelFormat);
    // A format with no GL mapping reports zero bytes per pixel.
    KXAssert(gl.bytesPerPixel != 0, "");
    if (pixelsWide == 0 || pixelsHigh == 0) {
        KXLOGERROR("Texture2D: refusing a texture of %ux%u pixels", pixelsWide, pixelsHigh);
        return false;
    }
    // glTexImage2D acts on the bound texture, and generateName binds it.
    generateName();
    // Rows are packed: 1- and 2-byte pixels may leave rows shorter than the default 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The internal format is passed the same as the external format, as OpenGL ES 1 requires.
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(gl.format), GLsizei(pixelsWide), GLsizei(pixelsHigh), 0, gl.format, gl.type,
                 data);
    size_ = contentSize;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    format_ = pixelFormat;
    // Example: 100 content pixels in a 128-wide texture give maxS_ 0.78125, so drawing stops at
    // the content's edge and never shows the padding.
    maxS_ = contentSize.width / float(pixelsWide);
    maxT_ = contentSize.height / float(pixelsHigh);
    // Raw data counts as not premultiplied; initWithImage sets the flag again after a successful
    // upload.
    hasPremultipliedAlpha_ = false;
    return true;
}

bool KxTexture2D::initWithImage(const platform::Image& image)
{
    // Negative sides are clamped to 0 so the empty check below catches them.
    uint32_t imageWidth = uint32_t(std::max(image.width(), 0));
    uint32_t imageHeight = uint32_t(std::max(image.height(), 0));
    if (image.isNull() || imageWidth == 0 || imageHeight == 0) {
        KXLOGERROR("Texture2D: the image is empty");
        return false;
    }
    // Example: a 300x200 image gets a 512x256 texture.
    uint32_t width = kxNextPOT(imageWidth);
    uint32_t height = kxNextPOT(imageHeight);
    uint32_t maxSize = uint32_t(std::max(KxConfiguration::sharedConfiguration()->maxTextureSize(), 0));
    // A zero from kxNextPOT is refused along with sides above the configured maximum; a negative
    // maximum counts as 0 and refuses every image.
    if (width == 0 || height == 0 || width > maxSize || height > maxSize) {
        KXLOGERROR("Texture2D: a %ux%u image is larger than the maximum texture size %u", imageWidth, imageHeight,
                   maxSize);
        return false;
    }
    // A mask is coverage only, and an opaque picture of few bits loses nothing in 16 bits,
    // whatever the default.
    KxTexture2DPixelFormat format = defaultAlphaPixelFormat_;
    // No colour space marks a mask, so only coverage is kept.
    if (image.colorSpace() == platform::Image::ColorSpace::None)
        format = kKxTexture2DPixelFormat_A8;
    else if (!image.hasAlpha() && image.bitsPerComponent() < 8)
        format = kKxTexture2DPixelFormat_RGB565;
    else
        KXAssert(kxGLPixelFormat(format).bytesPerPixel != 0, "Invalid pixel format");
    // Premultiplication is applied only for the three formats listed; other formats get the
    // colours unchanged.
    bool hasAlpha = image.hasAlpha();
    bool premultiply = hasAlpha && (format == kKxTexture2DPixelFormat_RGBA8888 ||
                                    format == kKxTexture2DPixelFormat_RGBA4444 ||
                                    format == kKxTexture2DPixelFormat_RGB5A1);

    // The picture in the top-left corner of the padded buffer, row 0 its top row, the padding
    // transparent black. A loading buffer: huge pages of its own once it is large, not cleared
    // first, since every byte of it is written here.
    const size_t rowLength = size_t(width) * 4;
    // Source rows are read as tightly packed 4-byte pixels.
    const size_t imageRowLength = size_t(imageWidth) * 4;
    platform::HugePageBuffer padded(rowLength * height);
    const uint8_t* source = image.pixels().data();
    for (uint32_t y = 0; y < imageHeight; ++y) {
        uint8_t* row = padded.data() + size_t(y) * rowLength;
        std::memcpy(row, source + size_t(y) * imageRowLength, imageRowLength);
        // The right-hand padding of each row is zeroed here; the rows below the picture are zeroed
        // after the loop.
        std::memset(row + imageRowLength, 0, rowLength - imageRowLength);
        for (uint32_t x = 0; x < imageWidth; ++x) {
            uint8_t* p = row + 4 * x;
            // Opaque images get alpha 255 so any alpha-keeping format sees them as fully opaque.
            if (!hasAlpha)
                p[3] = 255;
            else if (premultiply && p[3] != 255) // an opaque pixel is premultiplied as it is
                for (int c = 0; c < 3; ++c)
                    p[c] = uint8_t((p[c] * p[3] + 127) / 255);
        }
    }
    // Zeroes the rows below the picture; none when the image height is already a power of two.
    std::memset(padded.data() + size_t(imageHeight) * rowLength, 0, size_t(height - imageHeight) * rowLength);
    // The unpadded image size, so maxS_ and maxT_ cover the picture only.
    const KxSize contentSize{float(imageWidth), float(imageHeight)};
    bool uploaded = false;
    if (format == kKxTexture2DPixelFormat_RGBA8888) {
        // Goes up as it stands: no copy.
        uploaded = initWithData(padded.data(), format, width, height, contentSize);
        // Freed once GL has copied it, whether the upload succeeded or not.
        releaseData(padded);
    } else {
        // Converts the whole padded area, padding included, from RGBA8888 to the target format.
        const std::vector<uint8_t> packed = kxConvertRGBA8888(padded.data(), size_t(width) * height, format);
        // Only the converted pixels are uploaded.
        releaseData(padded);
        uploaded = initWithData(packed.data(), format, width, height, contentSize);
    }
    if (!uploaded)
        return false;
    // Set after initWithData, which resets it to false.
    hasPremultipliedAlpha_ = premultiply;
    return true;
}

// Nothing is kept, so the caller stays owner of data and must keep it alive as long as it needs
// it.
const void* KxTexture2D::keepData(const void* data, size_t) const
{
    return data;
}

bool KxTexture2D::initWithPVRTCData(const void* data, int level, int bpp, bool hasAlpha, int length)
{
    if (!KxConfiguration::sharedConfiguration()->supportsPVRTC()) {
        KXLOGERROR("Texture2D: PVRTC textures are not supported by this GL");
        return false;
    }
    // A non-positive side is refused before a GL name is generated.
    if (length <= 0)
        return false;
    generateName();
    // Bytes of a square level: length × length × bpp / 8, computed in 64 bits, with a floor of 32;
    // e.g. 8x8 at 2 bpp gives 16, raised to 32.
    GLsizei size = std::max<GLsizei>(GLsizei(int64_t(length) * length * bpp / 8), 32);
    // Any bpp other than 4 is uploaded as 2 bpp.
    GLenum format = hasAlpha ? (bpp == 4 ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG)
                             : (bpp == 4 ? GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
    glCompressedTexImage2D(GL_TEXTURE_2D, level, format, length, length, 0, size, data);
    size_ = KxSize{float(length), float(length)};
    width_ = height_ = uint32_t(length);
    // PVR data fills the whole texture, so there is no padding to skip.
    maxS_ = maxT_ = 1;
    hasPremultipliedAlpha_ = PVRHaveAlphaPremultiplied_;
    return true;
}

bool KxTexture2D::initWithPVRFile(const std::string& path)
{
    KxRef<KxTexturePVR> pvr = KxTexturePVR::pvrTextureWithContentsOfFile(path);
    if (!pvr)
        return false;
    // Marked retained before the name is taken over, since this texture's destructor deletes it.
    pvr->setRetainName(true);
    name_ = pvr->name();
    width_ = pvr->width();
    height_ = pvr->height();
    size_ = KxSize{float(width_), float(height_)};
    maxS_ = maxT_ = 1;
    hasPremultipliedAlpha_ = PVRHaveAlphaPremultiplied_;
    // Rebinds name_ and resets filtering to linear, overriding what the PVR load set.
    setAntiAliasTexParameters();
    return true;
}

KxSize KxTexture2D::contentSize() const
{
    // Divides the pixel size by the content scale factor; e.g. 200 pixels at factor 2 are 100
    // points.
    return KxSize{size_.width / kxContentScaleFactor, size_.height / kxContentScaleFactor};
}

void KxTexture2D::setTexParameters(const kxTexParams& params)
{
    // Either both sides are powers of two or both wrap modes clamp to the edge.
    KXAssert((isPOT(width_) && isPOT(height_)) || (params.wrapS == GL_CLAMP_TO_EDGE && params.wrapT == GL_CLAMP_TO_EDGE),
             "GL_CLAMP_TO_EDGE should be used in NPOT textures");
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
}

void KxTexture2D::setAntiAliasTexParameters()
{
    setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void KxTexture2D::setAliasTexParameters()
{
    setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void KxTexture2D::generateMipmap()
{
    KXAssert(isPOT(width_) && isPOT(height_), "Mimpap texture only works in POT textures");
    glBindTexture(GL_TEXTURE_2D, name_);
    // The OES extension entry point; it acts on the texture bound just before.
    glGenerateMipmapOES(GL_TEXTURE_2D);
}

void KxTexture2D::drawAtPoint(KxPoint point)
{
    // Corners in strip order bottom-left, bottom-right, top-left, top-right; t is maxT_ at the
    // bottom, so image row 0, stored at t = 0, appears at the top.
    GLfloat coordinates[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    // Equal to the content size in pixels, since maxS_ and maxT_ are the content size over the
    // pixel size.
    float w = float(width_) * maxS_;
    float h = float(height_) * maxT_;
    GLfloat vertices[] = {point.x,     point.y,     0, point.x + w, point.y,     0,
                          point.x,     point.y + h, 0, point.x + w, point.y + h, 0};
    glBindTexture(GL_TEXTURE_2D, name_);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    kxDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void KxTexture2D::drawInRect(KxRect rect)
{
    GLfloat coordinates[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    float x = rect.origin.x;
    float y = rect.origin.y;
    float w = rect.size.width;
    float h = rect.size.height;
    // Two components per vertex, so glVertexPointer below takes size 2, where drawAtPoint uses 3.
    GLfloat vertices[] = {x, y, x + w, y, x, y + h, x + w, y + h};
    glBindTexture(GL_TEXTURE_2D, name_);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    kxDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

std::string KxTexture2D::description() const
{
    char text[160];
    // Only the low 32 bits of the address are printed.
    std::snprintf(text, sizeof text, "<%s = %08X | Name = %i | Dimensions = %ix%i | Coordinates = (%.2f, %.2f)>",
                  "KxTexture2D", unsigned(uintptr_t(this)), int(name_), int(width_), int(height_), maxS_, maxT_);
    return text;
}

KxTexture2DPixelFormat KxTexture2D::defaultAlphaPixelFormat()
{
    return defaultAlphaPixelFormat_;
}

// Only images loaded afterwards take the new format.
void KxTexture2D::setDefaultAlphaPixelFormat(KxTexture2DPixelFormat format)
{
    defaultAlphaPixelFormat_ = format;
}

void KxTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    PVRHaveAlphaPremultiplied_ = haveAlphaPremultiplied;
}
