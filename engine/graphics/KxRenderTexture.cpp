/*
 * Builds an off-screen render target and draws into it. initWithWidth makes a zero-filled texture
 * sized up to powers of two, attaches it to a new framebuffer object and shows it through a child
 * sprite. beginDrawing saves the clear colour, pushes the matrix, sets a projection and a viewport
 * matching the texture's content size, then binds the framebuffer. end undoes these steps in
 * reverse. Reading the picture back wraps glReadPixels in its own begin/end pair, turns the rows
 * upright and, for PNG, converts premultiplied colours to straight ones.
 */
#include "KxRenderTexture.h"

#include <cstring>

#include "engine/core/KxDirector.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

namespace {

// Turns off texturing and the three client arrays while the projection and framebuffer change.
// enableDrawingState turns them back on once the render texture is bound.
void disableDrawingState()
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void enableDrawingState()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

KxRenderTexture::~KxRenderTexture()
{
    // fbo_ stays 0 when init failed before the framebuffer was generated, so there is nothing to
    // delete.
    if (fbo_)
        glDeleteFramebuffersOES(1, &fbo_);
}

KxRef<KxRenderTexture> KxRenderTexture::renderTextureWithWidth(int width, int height, KxTexture2DPixelFormat format)
{
    auto texture = kxMake<KxRenderTexture>();
    // On failure the half-built node is dropped along with its KxRef.
    if (!texture->initWithWidth(width, height, format))
        return nullptr;
    return texture;
}

bool KxRenderTexture::initWithWidth(int width, int height, KxTexture2DPixelFormat format)
{
    KXAssert(format != kKxTexture2DPixelFormat_A8, "only RGB and RGBA formats are valid for a render texture");
    pixelFormat_ = format;
    GLint oldFBO = 0;
    // The current binding is kept so that checking the new framebuffer can put it back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO);

    // Points become pixels: 100 points at a content scale of 2 give 200 pixels.
    int pixelsWide = int(float(width) * kxContentScaleFactor);
    int pixelsHigh = int(float(height) * kxContentScaleFactor);
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        KXLOGERROR("Render Texture: no texture of %d x %d points", width, height);
        return false;
    }
    // Example: 200 x 120 pixels get a 256 x 128 texture. The content size stays 200 x 120, so only
    // that corner is drawn and shown.
    uint32_t powW = kxNextPOT(uint32_t(pixelsWide)), powH = kxNextPOT(uint32_t(pixelsHigh));
    // Four bytes per pixel is the widest format, so this buffer covers the upload in any format.
    std::vector<uint8_t> zeros(size_t(powW) * powH * 4, 0);
    auto texture = kxMake<KxTexture2D>();
    if (!texture->initWithData(zeros.data(), format, powW, powH, KxSizeMake(float(pixelsWide), float(pixelsHigh)))) {
        KXLOGERROR("Render Texture: no texture of %d x %d pixels", pixelsWide, pixelsHigh);
        return false;
    }

    glGenFramebuffersOES(1, &fbo_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture->name(), 0);
    GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    // The old binding is restored before the status is acted on, so a failure leaves the GL bound
    // as it was. fbo_ is kept and freed by the destructor.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFBO));
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        KXLOGERROR("Render Texture: Could not attach texture to framebuffer (status 0x%04X)", status);
        return false;
    }
    texture->setAliasTexParameters();

    KxRef<KxSprite> sprite = KxSprite::spriteWithTexture(texture);
    sprite->setScaleY(-1);
    sprite->setBlendFunc(kKxBlendFuncDefault);
    addChild(sprite);
    // The two pointers are set only after every step has succeeded.
    texture_ = texture;
    sprite_ = sprite;
    return true;
}

void KxRenderTexture::begin()
{
    beginDrawing(nullptr);
}

void KxRenderTexture::beginWithClear(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    beginDrawing(color);
}

void KxRenderTexture::beginDrawing(const float* clearColor)
{
    // drawing_ enforces that begin and end alternate on this instance.
    KXAssert(!drawing_, "KxRenderTexture: begin while already drawing; call end first");
    drawing_ = true;
    saveGLstate();
    disableDrawingState();
    glPushMatrix();

    // The screen's pixels map one to one onto the texture's, from the lower-left corner.
    KxSize display = KxDirector::sharedDirector()->displaySizeInPixels();
    KxSize content = texture_->contentSizeInPixels();
    // Example: a display 960 wide and content 240 wide give a ratio of 4 and an x range of -0.25
    // to 0.25, which multiplies the current matrix by 4 along x.
    float widthRatio = display.width / content.width;
    float heightRatio = display.height / content.height;
    glOrthof(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio, -1, 1);
    // The viewport covers the content size, not the power-of-two texture size.
    glViewport(0, 0, GLsizei(content.width), GLsizei(content.height));

    // The binding is saved at each begin, so end returns to whichever framebuffer was bound at
    // that moment.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo_);
    // The clear runs after the bind, so it wipes the texture, not the screen.
    if (clearColor) {
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    enableDrawingState();
}

void KxRenderTexture::end()
{
    KXAssert(drawing_, "KxRenderTexture: end without begin");
    drawing_ = false;
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFBO_));
    glPopMatrix();
    KxSize display = KxDirector::sharedDirector()->displaySizeInPixels();
    // The viewport goes back to the full display size, not to any value saved at begin.
    glViewport(0, 0, GLsizei(display.width), GLsizei(display.height));
    restoreGLstate();
}

void KxRenderTexture::saveGLstate()
{
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
}

void KxRenderTexture::restoreGLstate()
{
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
}

void KxRenderTexture::clear(float r, float g, float b, float a)
{
    // A begin/end pair with nothing drawn in between: only the clear reaches the texture.
    beginWithClear(r, g, b, a);
    end();
}

std::vector<uint8_t> KxRenderTexture::getUIImageAsDataFromBuffer(int format)
{
    KXAssert(pixelFormat_ == kKxTexture2DPixelFormat_RGBA8888, "only RGBA8888 can be saved as image");
    KxSize content = texture_->contentSizeInPixels();
    int width = int(content.width), height = int(content.height);
    size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * size_t(height));
    // Reading inside begin/end keeps this framebuffer bound. Pack alignment 1 makes each row
    // exactly width x 4 bytes.
    begin();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    end();
    std::vector<uint8_t> rgba(bottomUp.size());
    // glReadPixels fills rows from the bottom up. With a height of 100, output row 0 comes from
    // row 99.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * rowBytes], &bottomUp[size_t(height - 1 - y) * rowBytes], rowBytes);
    if (format == kKxImageFormatRawData)
        return rgba;
    // Example: alpha 128 with a stored 64 gives (64 x 255 + 64) / 128 = 128. Alpha 0 is skipped to
    // avoid dividing by zero, 255 because nothing changes, and min caps a colour that exceeds its
    // alpha.
    if (format == kKxImageFormatPNG) {
        // The texture holds premultiplied colours; PNG stores straight ones.
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (uint8_t a = rgba[i + 3]; a != 0 && a != 255)
                for (size_t c = 0; c < 3; ++c)
                    rgba[i + c] = uint8_t(std::min(255, (rgba[i + c] * 255 + a / 2) / a));
        return platform::Image(width, height, std::move(rgba)).encodePNG();
    }
    // Every format other than raw and PNG, kKxImageFormatJPG included, ends up here.
    return platform::Image(width, height, std::move(rgba), false).encodeJPEG(100);
}

bool KxRenderTexture::saveBuffer(const std::string& name, int format)
{
    std::vector<uint8_t> data = getUIImageAsDataFromBuffer(format);
    // An empty result means encoding failed, and no file is written.
    if (data.empty())
        return false;
    std::string path = platform::documentsFolder() + "/" + name;
    if (!platform::writeFileAtomically(path, data)) {
        KXLOGERROR("Render Texture: could not save %s", path.c_str());
        return false;
    }
    return true;
}
