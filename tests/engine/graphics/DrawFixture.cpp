#include "DrawFixture.h"

#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"

#include <vector>

KxRef<KxTexture2D> solidTexture(uint32_t width, uint32_t height, Rgba color)
{
    std::vector<uint8_t> pixels;
    for (uint32_t i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), color.begin(), color.end());
    auto texture = kxMake<KxTexture2D>();
    texture->initWithData(pixels.data(), kKxTexture2DPixelFormat_RGBA8888, width, height,
                          KxSizeMake(float(width), float(height)));
    return texture;
}

void DrawTest::SetUp()
{
    kxContentScaleFactor = 1;
    prepare(width_, height_);
}

void DrawTest::prepare(int width, int height)
{
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
    width_ = width;
    height_ = height;
    gl.reset();
    gl.emplace(width_, height_);
    ASSERT_TRUE(gl->valid()) << "no headless OpenGL ES 1.1 context";
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, GLfloat(width_), 0, GLfloat(height_), -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    clear(0, 0, 0);
}

void DrawTest::TearDown()
{
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
    gl.reset();
    kxContentScaleFactor = 1;
}

void DrawTest::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
