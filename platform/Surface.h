// The drawable the engine's view renders into (the platform's layer drawable): a
// framebuffer object whose colour attachment is a texture of the device size in pixels,
// with an optional depth renderbuffer. A window shows the texture; headless runs and tests
// read it back. present() ends a frame: it hands the surface to the presenter, if any.
//
// RGBA8 is stored as BGRA where the GL has GL_EXT_texture_format_BGRA8888: llvmpipe draws
// axis-aligned textured quads into a BGRA buffer on a much cheaper path. Reading back gives
// RGBA bytes either way.
//
// Made and used in the current GL context, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GLExtensions.h"

namespace platform {

class Surface {
public:
    enum class ColorFormat { RGBA8, RGB565 };
    using Presenter = std::function<void(Surface&)>;

    // depthFormat: 0 for none, GL_DEPTH_COMPONENT16_OES or GL_DEPTH_COMPONENT24_OES.
    // Leaves the new framebuffer bound. Null, with a logged error, for a size or format the
    // GL refuses or a framebuffer it reports incomplete.
    static std::unique_ptr<Surface> create(int width, int height,
                                           ColorFormat format = ColorFormat::RGBA8,
                                           GLenum depthFormat = 0);
    // Deletes the GL objects; the context they were made in must be current.
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    ColorFormat colorFormat() const { return format_; }
    // The colour texture's GL format: GL_BGRA_EXT, GL_RGBA or GL_RGB.
    GLenum colorStorage() const { return storage_; }
    GLenum depthFormat() const { return depthFormat_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return colorTexture_; }
    GLuint depthRenderbuffer() const { return depthRenderbuffer_; }

    // Binds the framebuffer as the target of drawing.
    void bind() const;

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Ends the frame: the presenter shows it (and must leave this framebuffer bound).
    void present();
    uint64_t presentedFrames() const { return presentedFrames_; }

    // The picture as RGBA bytes, top row first (the framebuffer's row 0 is its bottom).
    // The bound framebuffer is kept.
    std::vector<uint8_t> readPixels() const;

private:
    Surface() = default;

    int width_ = 0;
    int height_ = 0;
    ColorFormat format_ = ColorFormat::RGBA8;
    GLenum storage_ = GL_RGBA;
    GLenum depthFormat_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colorTexture_ = 0;
    GLuint depthRenderbuffer_ = 0;
    Presenter presenter_;
    uint64_t presentedFrames_ = 0;
};

} // namespace platform
