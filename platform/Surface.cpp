/*
 * Builds an off-screen render target: a colour texture attached to a framebuffer object, with an
 * optional depth renderbuffer. create checks its arguments, makes the GL objects and returns null
 * on any failure, leaving the new framebuffer bound on success. readPixels reads the colour back
 * as RGBA bytes, top row first, restoring the caller's framebuffer binding. All calls need a
 * current GL context.
 */
#include "Surface.h"

#include <cstring>

#include "GLExtensions.h"
#include "KxLog.h"

namespace platform {

namespace {

// Callers save this to restore the binding, and the destructor compares it with its own
// framebuffer.
GLint boundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    return bound;
}

bool hasBGRA8888()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A null extension string counts as no support.
    return extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
}

} // namespace

std::unique_ptr<Surface> Surface::create(int width, int height, ColorFormat format, GLenum depthFormat)
{
    if (width <= 0 || height <= 0) {
        KXLOGERROR("Surface: invalid size %dx%d", width, height);
        return nullptr;
    }
    // 0 means no depth buffer; only the 16- and 24-bit depth formats are accepted.
    if (depthFormat != 0 && depthFormat != GL_DEPTH_COMPONENT16_OES && depthFormat != GL_DEPTH_COMPONENT24_OES) {
        KXLOGERROR("Surface: unknown depth format 0x%04X", depthFormat);
        return nullptr;
    }
    std::unique_ptr<Surface> surface(new Surface);
    surface->width_ = width;
    surface->height_ = height;
    surface->format_ = format;
    surface->depthFormat_ = depthFormat;

    // Drains earlier errors so that the single glGetError below reports only this function's
    // calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Saved and restored below so the caller's texture binding is unchanged.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &surface->colorTexture_);
    glBindTexture(GL_TEXTURE_2D, surface->colorTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == ColorFormat::RGBA8) {
        // storage_ records which order the texture was made with: BGRA when the extension is
        // present, else RGBA.
        surface->storage_ = hasBGRA8888() ? GL_BGRA_EXT : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(surface->storage_), width, height, 0, surface->storage_,
                     GL_UNSIGNED_BYTE, nullptr);
    } else {
        surface->storage_ = GL_RGB;
        // The other format is stored as 16-bit 5-6-5 colour.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));

    glGenFramebuffersOES(1, &surface->framebuffer_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, surface->framebuffer_);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                              surface->colorTexture_, 0);
    if (depthFormat != 0) {
        glGenRenderbuffersOES(1, &surface->depthRenderbuffer_);
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, surface->depthRenderbuffer_);
        glRenderbufferStorageOES(GL_RENDERBUFFER_OES, depthFormat, width, height);
        glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                     surface->depthRenderbuffer_);
    }
    // Read before the status check so the error reflects the object creation above.
    const GLenum error = glGetError();
    const GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    if (error != GL_NO_ERROR || status != GL_FRAMEBUFFER_COMPLETE_OES) {
        KXLOGERROR("Surface: cannot make a %dx%d framebuffer (error 0x%04X, status 0x%04X)", width,
                   height, error, status);
        // Returning destroys the surface, whose destructor unbinds and deletes whatever was made.
        return nullptr;
    }
    return surface;
}

Surface::~Surface()
{
    // Unbinds first so the context falls back to the default framebuffer rather than a deleted
    // name.
    if (boundFramebuffer() == GLint(framebuffer_))
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    // Each name is deleted only if it was made, which also covers a surface that failed partway.
    if (depthRenderbuffer_)
        glDeleteRenderbuffersOES(1, &depthRenderbuffer_);
    if (framebuffer_)
        glDeleteFramebuffersOES(1, &framebuffer_);
    if (colorTexture_)
        glDeleteTextures(1, &colorTexture_);
}

void Surface::bind() const
{
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
}

void Surface::present()
{
    if (presenter_)
        presenter_(*this);
    // Counted whether or not a presenter is set.
    ++presentedFrames_;
}

std::vector<uint8_t> Surface::readPixels() const
{
    const GLint previous = boundFramebuffer();
    bind();
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows of width*4 bytes are always 4-aligned, so the buffer has no padding; the caller's
    // alignment is restored after.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> pixels(row * size_t(height_));
    // Always read as RGBA bytes, whatever the texture's storage order or 5-6-5 format.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(previous));
    std::vector<uint8_t> row0(row);
    // GL returns the bottom row first; swapping row pairs inward flips the image. Example: height
    // 480 swaps rows 0 and 479 through 239 and 240; an odd height leaves the middle row in place.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + size_t(top) * row;
        uint8_t* b = pixels.data() + size_t(bottom) * row;
        std::memcpy(row0.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, row0.data(), row);
    }
    return pixels;
}

} // namespace platform
