/*
 * Makes a headless context with a surface covering the viewport, and reads pixels back from that
 * surface.
 */
#include "GLTestContext.h"

GLTestContext::GLTestContext(int width, int height, GLenum depthFormat)
    : context_(platform::HeadlessContext::create())
{
    // Without a context no surface is made, so valid() stays false.
    if (!context_)
        return;
    surface_ = platform::Surface::create(width, height, platform::Surface::ColorFormat::RGBA8, depthFormat);
    if (surface_)
        glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext()
{
    // Makes this context current again so that the surface is released with its own context
    // current, even if another was made current since.
    if (context_)
        context_->makeCurrent();
    surface_.reset();
}

Rgba GLTestContext::pixel(int x, int y) const
{
    // Requires a valid surface; reads the whole picture back for each single pixel.
    return pixelAt(readPixels(), surface_->width(), x, y);
}

Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    // Row-major RGBA from the top left: (2, 1) in a picture 320 wide starts at byte (320 + 2) * 4
    // = 1288.
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void setUpPixelDrawing(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with y upward; the wide depth range keeps drawing at z within ±1024
    // unclipped.
    glOrthof(0, GLfloat(width), 0, GLfloat(height), -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_BLEND);
    // Source colours are taken as already multiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
