/*
 * Builds the micro-benchmarks' shared GL state on the first call to benchGL and keeps it until the
 * process ends. benchTexture makes textures for that context.
 */
#include "BenchGL.h"

#include <GLES/gl.h>

#include <memory>
#include <vector>

#include "platform/HeadlessContext.h"
#include "platform/Surface.h"

namespace {

struct Gl {
    std::unique_ptr<platform::HeadlessContext> context;
    std::unique_ptr<platform::Surface> surface;
};

} // namespace

bool benchGL()
{
    // Kept to the end of the process: the engine's caches may hold textures until then.
    static Gl* gl = [] {
        // A missing context or surface still returns this object, and the lambda runs only once,
        // so every later benchGL call gives the same false.
        auto* made = new Gl;
        made->context = platform::HeadlessContext::create();
        if (made->context)
            made->surface = platform::Surface::create(480, 320);
        // With no surface, the GL state below is not set.
        if (!made->surface)
            return made;
        glViewport(0, 0, 480, 320);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, 480, 0, 320, -1024, 1024);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_BLEND);
        // Blending with ONE as the source factor expects premultiplied colours.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return made;
    }();
    return gl->surface != nullptr;
}

KxRef<KxTexture2D> benchTexture(uint32_t side)
{
    // Four bytes of 255 per pixel; a side of 32 gives 4096 bytes.
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 255);
    auto texture = kxMake<KxTexture2D>();
    texture->initWithData(pixels.data(), kKxTexture2DPixelFormat_RGBA8888, side, side,
                          KxSizeMake(float(side), float(side)));
    return texture;
}
