#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/support/GLTestContext.h"

using namespace platform;

namespace {

// The window's own picture, top row first (SDL's offscreen driver keeps it after the swap).
std::vector<uint8_t> windowPixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + long(size_t(height - 1 - y) * row), row, flipped.begin() + long(size_t(y) * row));
    return flipped;
}

TEST(Window, ShowsThePortraitPictureTurnedAndRestoresTheState)
{
    auto window = Window::create("test", {320, 480}, 1);
    ASSERT_TRUE(window) << "no SDL video with OpenGL ES 1.1 (the tests run with SDL_VIDEODRIVER=offscreen)";
    auto surface = Surface::create(320, 480);
    ASSERT_TRUE(surface);
    // Portrait: the top left quarter red, the rest blue.
    glViewport(0, 0, 320, 480);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 240, 160, 240);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Nothing shows before the first picture: a window shown at once stays black until then.
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_HIDDEN);

    window->present(*surface);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_HIDDEN);

    GLint framebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GLuint(framebuffer), surface->framebuffer());
    EXPECT_EQ(viewport[2], 320);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // Landscape: the portrait top left is the bottom left.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    std::vector<uint8_t> shown = windowPixels(480, 320);
    EXPECT_EQ(pixelAt(shown, 480, 10, 310), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shown, 480, 230, 170), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shown, 480, 10, 10), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(shown, 480, 470, 310), (Rgba{0, 0, 255, 255}));
    surface.reset();
}

} // namespace
