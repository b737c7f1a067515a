#include "GLTestContext.h"

GLTestContext::GLTestContext(int width, int height, GLenum depthFormat)
    : context_(platform::HeadlessContext::create())
{
    if (!context_)
        return;
    surface_ = platform::Surface::create(width, height, platform::Surface::ColorFormat::RGBA8, depthFormat);
    if (surface_)
        glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext()
{
    if (context_)
        context_->makeCurrent();
    surface_.reset();
}

Rgba GLTestContext::pixel(int x, int y) const
{
    return pixelAt(readPixels(), surface_->width(), x, y);
}

Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}
