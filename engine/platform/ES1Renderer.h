// ES1Renderer: the OpenGL ES 1.1 renderer behind the engine's view. It draws in the rendering
// context it is given and keeps the view's drawable: a framebuffer whose colour is a texture
// of the backing size in pixels (platform::Surface), with an optional depth buffer. Frames
// stay bound to that framebuffer; present hands the finished one on.
#pragma once

#include <memory>
#include <string>

#include "platform/GLExtensions.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/Surface.h"

namespace platform {
class GLContext;
}

class ES1Renderer : public KxObject {
public:
    // The context is not owned. Null when it is missing or cannot be made current.
    // pixelFormat: GL_RGB565_OES or GL_RGBA8_OES; depthFormat 0 for none.
    static KxRef<ES1Renderer> rendererWithContext(platform::GLContext* context, GLuint depthFormat,
                                                  GLenum pixelFormat);
    ~ES1Renderer() override;

    // Makes the drawable width x height pixels (kept when the size is unchanged) and binds it.
    // False, with a logged error, when the GL refuses the framebuffer.
    bool resizeFromLayer(int width, int height);
    void present();

    KxSize backingSize() const { return KxSizeMake(float(backingWidth_), float(backingHeight_)); }
    platform::GLContext* context() const { return context_; }
    // Null before the first successful resize.
    platform::Surface* surface() const { return surface_.get(); }
    GLuint defaultFrameBuffer() const { return surface_ ? surface_->framebuffer() : 0; }
    // The colour attachment: a texture here.
    GLuint colorRenderBuffer() const { return surface_ ? surface_->colorTexture() : 0; }
    GLuint depthBuffer() const { return surface_ ? surface_->depthRenderbuffer() : 0; }
    GLenum pixelFormat() const { return pixelFormat_; }
    GLuint depthFormat() const { return depthFormat_; }
    void setPresenter(platform::Surface::Presenter presenter);

    // "<ES1Renderer = address | size = WxH>"
    std::string description() const;

    ES1Renderer(platform::GLContext* context, GLuint depthFormat, GLenum pixelFormat);

private:
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    GLuint depthFormat_ = 0;
    GLenum pixelFormat_ = GL_RGBA8_OES;
    platform::GLContext* context_ = nullptr;
    std::unique_ptr<platform::Surface> surface_;
    platform::Surface::Presenter presenter_;
};
