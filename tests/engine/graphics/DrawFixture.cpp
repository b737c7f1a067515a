/*
 * Sets up the drawing fixture. Each test gets a headless context of the fixture's size, made after
 * all three shared caches are purged, and teardown purges them again before dropping the context.
 * solidTexture uploads a CPU-side buffer of one repeated pixel.
 */
#include "DrawFixture.h"

#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"

#include <vector>

KxRef<KxTexture2D> solidTexture(uint32_t width, uint32_t height, Rgba color)
{
    std::vector<uint8_t> pixels;
    // Appends the colour's bytes once per pixel, so a 32 x 32 texture starts from 4,096 bytes.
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
    // The old context is destroyed before the new one is built. If no context could be made, the
    // ASSERT returns from prepare early and skips the pixel setup.
    gl.reset();
    gl.emplace(width_, height_);
    ASSERT_TRUE(gl->valid()) << "no headless OpenGL ES 1.1 context";
    setUpPixelDrawing(width_, height_);
    clear(0, 0, 0);
}

void DrawTest::TearDown()
{
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
    gl.reset();
    // The scale goes back to 1 so a test that changed it cannot affect the next one.
    kxContentScaleFactor = 1;
}

void DrawTest::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
