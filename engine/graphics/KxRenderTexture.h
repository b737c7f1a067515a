// KxRenderTexture: an off-screen drawing target. A texture attached to a framebuffer object,
// shown by the node's only child, a sprite flipped vertically (the GL's rows run bottom up).
// Between begin and end everything drawn (typically nodes' visit) lands in the texture at
// the scale of the screen, from its lower-left corner. begin and end pair up and never nest.
// The picture can be read back upright as raw RGBA, or encoded as PNG (straight alpha) or
// JPEG (the premultiplied colours, as if over black) and written into the documents folder.
// Main thread only, with the director's context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxPixelFormat.h"
#include "engine/graphics/KxSprite.h"
#include "platform/GLExtensions.h"

enum {
    kKxImageFormatJPG = 0,
    kKxImageFormatPNG = 1,
    kKxImageFormatRawData = 2,
};

class KxRenderTexture : public KxNode {
public:
    KxRenderTexture() = default;
    ~KxRenderTexture() override;

    // Width and height in points; the texture is that many pixels (times the content scale),
    // rounded up to powers of two, transparent. A8 asserts "only RGB and RGBA formats are
    // valid for a render texture". Null (logged) when the GL refuses the framebuffer.
    static KxRef<KxRenderTexture> renderTextureWithWidth(int width, int height,
                                                         KxTexture2DPixelFormat format = kKxTexture2DPixelFormat_RGBA8888);
    bool initWithWidth(int width, int height, KxTexture2DPixelFormat format = kKxTexture2DPixelFormat_RGBA8888);

    // Drawing goes into the texture until end. A nested begin asserts.
    void begin();
    // begin, then the texture is cleared to the colour.
    void beginWithClear(float r, float g, float b, float a);
    // Restores the framebuffer, matrix, viewport and clear colour of before begin.
    void end();
    void clear(float r, float g, float b, float a);
    // Keep and bring back the GL clear colour (begin and end do).
    void saveGLstate();
    void restoreGLstate();

    // The picture upright (top row first): raw RGBA bytes, PNG or JPEG (any other format).
    // Only RGBA8888 textures can be read ("only RGBA8888 can be saved as image"). Empty when
    // encoding fails (logged).
    std::vector<uint8_t> getUIImageAsDataFromBuffer(int format);
    // Written atomically as documents folder/name; false (logged) when it fails.
    bool saveBuffer(const std::string& name, int format = kKxImageFormatJPG);

    KxSprite* sprite() const { return sprite_; }
    void setSprite(KxSprite* sprite) { sprite_ = sprite; }
    KxTexture2D* texture() const { return texture_; }

private:
    void beginDrawing(const float* clearColor);

    GLuint fbo_ = 0;
    GLint oldFBO_ = 0;
    // Both held through the node's child.
    KxTexture2D* texture_ = nullptr;
    KxSprite* sprite_ = nullptr;
    KxTexture2DPixelFormat pixelFormat_ = kKxTexture2DPixelFormat_RGBA8888;
    GLfloat clearColor_[4] = {};
    bool drawing_ = false;
};
