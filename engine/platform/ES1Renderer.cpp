/*
 * Owns the drawable surface for a GL context that it does not own. rendererWithContext makes the
 * context current before constructing. resizeFromLayer recreates the surface only when the size
 * changes and binds it on every call. present and setPresenter pass through to the surface, and
 * presenter_ is kept so that each newly created surface is handed it.
 */
#include "ES1Renderer.h"

#include <cstdint>
#include <cstdio>

#include "platform/GLContext.h"
#include "platform/KxLog.h"

ES1Renderer::ES1Renderer(platform::GLContext* context, GLuint depthFormat, GLenum pixelFormat)
    : depthFormat_(depthFormat), pixelFormat_(pixelFormat), context_(context)
{
}

KxRef<ES1Renderer> ES1Renderer::rendererWithContext(platform::GLContext* context, GLuint depthFormat,
                                                    GLenum pixelFormat)
{
    // Making the context current here means GL work right after creation goes to this context.
    if (!context || !context->makeCurrent())
        return nullptr;
    return kxMake<ES1Renderer>(context, depthFormat, pixelFormat);
}

ES1Renderer::~ES1Renderer()
{
    // The drawable's GL objects belong to the context, which must be current to delete them.
    if (surface_)
        context_->makeCurrent();
}

bool ES1Renderer::resizeFromLayer(int width, int height)
{
    if (!surface_ || surface_->width() != width || surface_->height() != height) {
        auto format = pixelFormat_ == GL_RGB565_OES ? platform::Surface::ColorFormat::RGB565
                                                    : platform::Surface::ColorFormat::RGBA8;
        // The old surface is released before the new one is made, so the two never exist at once.
        surface_.reset();
        surface_ = platform::Surface::create(width, height, format, depthFormat_);
        if (!surface_) {
            // On failure the sizes drop to 0 and surface_ stays null, so present does nothing
            // until a later resize succeeds.
            backingWidth_ = backingHeight_ = 0;
            return false;
        }
        surface_->setPresenter(presenter_);
    }
    backingWidth_ = width;
    backingHeight_ = height;
    // The surface is bound on every call, including an unchanged size, so it is the current
    // framebuffer after any resize.
    surface_->bind();
    GLenum error = glGetError();
    // A GL error is only logged; the call still returns true.
    if (error != GL_NO_ERROR)
        KXLOG("OpenGL error 0x%04X in %s", error, "ES1Renderer::resizeFromLayer");
    return true;
}

void ES1Renderer::present()
{
    if (surface_)
        surface_->present();
}

void ES1Renderer::setPresenter(platform::Surface::Presenter presenter)
{
    presenter_ = std::move(presenter);
    if (surface_)
        surface_->setPresenter(presenter_);
}

std::string ES1Renderer::description() const
{
    char text[96];
    // The address is cut to 32 bits to fit the %08X field.
    std::snprintf(text, sizeof text, "<ES1Renderer = %08X | size = %ix%i>", unsigned(uintptr_t(this)),
                  backingWidth_, backingHeight_);
    return text;
}
