// KxTexture2D: one OpenGL ES texture with what drawing needs to know about it: its GL name,
// its size in pixels (powers of two for image textures), the content size inside it, the
// texture coordinates of the content's far edges and whether colours are premultiplied.
// Made from raw pixels, from a decoded image (padded to powers of two and converted to the
// default pixel format) or from a PVR file. The texture owns its GL name.
// GL calls run on the thread whose context is current.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/KxPixelFormat.h"
#include "engine/support/KxTypes.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"

namespace platform {
class Image;
enum class TextAlignment;
}

class KxTexture2D : public KxObject {
public:
    KxTexture2D() = default;
    ~KxTexture2D() override;

    // Uploads `data` (rows packed, no padding) as level 0 with linear filtering. False when
    // a side is zero; a format outside 1 to 5 is a programmer error.
    bool initWithData(const void* data, KxTexture2DPixelFormat pixelFormat, uint32_t pixelsWide, uint32_t pixelsHigh,
                      KxSize contentSize);
    // Pads the image to powers of two (picture in the top-left corner, row 0 its top row) and
    // converts it to the default pixel format; an opaque image gets alpha 255. A mask becomes
    // A8 and an opaque image of fewer than 8 bits a component RGB565, whatever the default.
    // False for an empty image or one larger than the maximum texture size.
    bool initWithImage(const platform::Image& image);
    // Text drawn with a system font (family name, size in pixels) into a dimensions-sized
    // area, wrapped and aligned: an A8 texture whose alpha is the glyphs' coverage. False for
    // empty dimensions or when no font is installed.
    bool initWithString(const std::string& string, KxSize dimensions, platform::TextAlignment alignment,
                        const std::string& fontName, float fontSize);
    // One line, as large as it measures, centred.
    bool initWithString(const std::string& string, const std::string& fontName, float fontSize);
    // One level of PVRTC data; false when the GL cannot take PVRTC.
    bool initWithPVRTCData(const void* data, int level, int bpp, bool hasAlpha, int length);
    // A PVR file (plain, ".gz" or ".kxz") with all its levels; false when it cannot be read.
    bool initWithPVRFile(const std::string& path);

    // A texture keeps none of the pixels it was made from: its maker frees them after the
    // upload with releaseData; keepData hands the data back and keeps nothing.
    const void* keepData(const void* data, size_t length) const;
    template <typename Bytes> void releaseData(Bytes& data) const { Bytes().swap(data); }

    GLuint name() const { return name_; }
    uint32_t pixelsWide() const { return width_; }
    uint32_t pixelsHigh() const { return height_; }
    KxTexture2DPixelFormat pixelFormat() const { return format_; }
    KxSize contentSizeInPixels() const { return size_; }
    // In points.
    KxSize contentSize() const;
    float maxS() const { return maxS_; }
    void setMaxS(float s) { maxS_ = s; }
    float maxT() const { return maxT_; }
    void setMaxT(float t) { maxT_ = t; }
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }

    // Non-power-of-two textures must clamp to the edge in both directions.
    void setTexParameters(const kxTexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Power-of-two textures only.
    void generateMipmap();

    // Draw the content as one strip; the caller has texturing and the vertex and
    // texture-coordinate arrays on and the colour array off.
    void drawAtPoint(KxPoint point);
    void drawInRect(KxRect rect);

    std::string description() const;

    static KxTexture2DPixelFormat defaultAlphaPixelFormat();
    static void setDefaultAlphaPixelFormat(KxTexture2DPixelFormat format);
    // Whether textures made from PVR data from now on have premultiplied alpha.
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

private:
    void generateName();

    GLuint name_ = 0;
    KxSize size_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    KxTexture2DPixelFormat format_ = kKxTexture2DPixelFormat_Automatic;
    float maxS_ = 0;
    float maxT_ = 0;
    bool hasPremultipliedAlpha_ = false;
};

// The GL name of the texture; 0 for none, as no texture has.
inline GLuint kxTextureName(const KxTexture2D* texture)
{
    return texture ? texture->name() : 0;
}
