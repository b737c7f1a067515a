#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/GLExtensions.h"
#include "platform/Surface.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"

using platform::Surface;

namespace {

// A rectangle in normalised device coordinates at depth z, in one flat colour.
void drawRect(float x0, float y0, float x1, float y1, float z, Rgba color)
{
    const GLfloat vertices[] = {x0, y0, z, x1, y0, z, x0, y1, z, x1, y1, z};
    glColor4ub(color[0], color[1], color[2], color[3]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

using SurfaceTest = GLTest;

TEST_F(SurfaceTest, ClearsAndReadsBackTheWholePicture)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels = gl->readPixels();
    ASSERT_EQ(pixels.size(), 320u * 480u * 4u);
    EXPECT_EQ(pixelAt(pixels, 320, 0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(pixels, 320, 319, 479), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SurfaceTest, ReadsTheTopRowFirst)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower left quarter in GL terms: the bottom left of the picture.
    drawRect(-1, -1, 0, 0, 0, {255, 0, 0, 255});
    EXPECT_EQ(gl->pixel(10, 470), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(gl->pixel(10, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(gl->pixel(300, 470), (Rgba{0, 0, 0, 255}));
}

TEST(SurfaceDepth, NearerDrawingWinsWithEitherDepthFormat)
{
    for (GLenum format : {GLenum(GL_DEPTH_COMPONENT16_OES), GLenum(GL_DEPTH_COMPONENT24_OES)}) {
        GLTestContext gl(64, 64, format);
        ASSERT_TRUE(gl.valid());
        EXPECT_NE(gl.surface().depthRenderbuffer(), 0u);
        glEnable(GL_DEPTH_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawRect(-1, -1, 1, 1, -0.5f, {0, 255, 0, 255});
        drawRect(-1, -1, 1, 1, 0.5f, {255, 0, 0, 255});
        EXPECT_EQ(gl.pixel(32, 32), (Rgba{0, 255, 0, 255})) << "depth format " << format;
    }
}

TEST(SurfaceFormat, RGBA8IsStoredAsBGRAWhereTheGLCanAndReadsBackAsRGBA)
{
    GLTestContext gl(8, 8);
    ASSERT_TRUE(gl.valid());
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool bgra = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    auto surface = Surface::create(16, 16);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->colorStorage(), bgra ? GLenum(GL_BGRA_EXT) : GLenum(GL_RGBA));
    glViewport(0, 0, 16, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixelAt(surface->readPixels(), 16, 3, 7), (Rgba{255, 0, 0, 255}));
}

TEST(SurfaceFormat, RGB565DrawsAndReadsBackAsRGBA)
{
    GLTestContext gl(8, 8);
    ASSERT_TRUE(gl.valid());
    auto surface = Surface::create(16, 16, Surface::ColorFormat::RGB565);
    ASSERT_TRUE(surface);
    glViewport(0, 0, 16, 16);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels = surface->readPixels();
    EXPECT_EQ(pixelAt(pixels, 16, 5, 5), (Rgba{255, 0, 255, 255}));
}

TEST(SurfaceCreate, RefusesBadSizesAndFormatsWithALoggedError)
{
    GLTestContext gl(8, 8);
    ASSERT_TRUE(gl.valid());
    struct Case {
        int width;
        int height;
        GLenum depth;
    };
    {
        LogCapture log;
        for (Case c : {Case{0, 480, 0}, Case{320, -1, 0}, Case{320, 480, GL_RGBA}, Case{1 << 20, 16, 0}})
            EXPECT_EQ(Surface::create(c.width, c.height, Surface::ColorFormat::RGBA8, c.depth), nullptr)
                << c.width << "x" << c.height;
        EXPECT_EQ(log.errors().size(), 4u);
    }
    // The surface the context was made with still works.
    gl.surface().bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl.pixel(0, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(SurfaceTest, PresentHandsTheFrameToThePresenterAndCountsIt)
{
    Surface& surface = gl->surface();
    int shown = 0;
    surface.present();
    surface.setPresenter([&](Surface& s) {
        EXPECT_EQ(&s, &surface);
        ++shown;
    });
    surface.present();
    surface.present();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(surface.presentedFrames(), 3u);
}

TEST_F(SurfaceTest, ReadPixelsKeepsTheBoundFramebuffer)
{
    auto other = Surface::create(4, 4);
    ASSERT_TRUE(other);
    GLint bound = 0;
    gl->readPixels();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLuint(bound), other->framebuffer());
}

TEST(HeadlessContext, FreshContextsAreIndependentAndCheap)
{
    GLTestContext first(4, 4);
    ASSERT_TRUE(first.valid());
    glClearColor(1, 0, 0, 1);
    {
        GLTestContext second(4, 4);
        ASSERT_TRUE(second.valid());
        EXPECT_TRUE(second.context().isCurrent());
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0], 0.0f);
    }
    ASSERT_TRUE(first.context().makeCurrent());
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(first.pixel(1, 1), (Rgba{255, 0, 0, 255}));
}

} // namespace
