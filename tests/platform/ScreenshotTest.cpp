#include <gtest/gtest.h>

#include "platform/Presentation.h"
#include "platform/Screenshot.h"
#include "tests/support/GLTestContext.h"

namespace {

using ScreenshotTest = GLTest;

// A mark at the portrait view's bottom left shows where the window would show it: the
// screenshot and the window's touch mapping agree on the turn.
TEST_F(ScreenshotTest, TurnsThePortraitFrameAsTheWindowShowsIt)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 20, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const platform::Image shot = platform::screenshot(gl->surface());
    ASSERT_EQ(shot.width(), 480);
    ASSERT_EQ(shot.height(), 320);
    const platform::Presentation window({480, 320}, {320, 480});
    for (int y = 0; y < 320; y += 4)
        for (int x = 0; x < 480; x += 4) {
            // The landscape pixel's centre seen by the portrait view (top-left origin there).
            const KxPoint view = window.viewPoint({x + 0.5f, y + 0.5f});
            const bool marked = view.x < 20 && view.y > 470;
            EXPECT_EQ(shot.pixel(x, y)[0], marked ? 255 : 0) << x << "," << y;
        }
}

// Blending leaves alpha below 1 in the framebuffer; the window shows only the colours.
TEST_F(ScreenshotTest, IsOpaqueWhateverAlphaTheFramebufferHolds)
{
    glClearColor(0.2f, 0.4f, 0.6f, 0.25f);
    glClear(GL_COLOR_BUFFER_BIT);

    const platform::Image shot = platform::screenshot(gl->surface());
    for (const auto& [x, y] : {std::pair{0, 0}, {479, 0}, {0, 319}, {479, 319}, {240, 160}}) {
        const uint8_t* pixel = shot.pixel(x, y);
        EXPECT_NEAR(pixel[0], 51, 1);
        EXPECT_NEAR(pixel[1], 102, 1);
        EXPECT_NEAR(pixel[2], 153, 1);
        EXPECT_EQ(pixel[3], 255);
    }
}

} // namespace
