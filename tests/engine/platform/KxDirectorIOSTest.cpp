/*
 * Checks the iOS director against a GL test context in four areas. It draws a landscape-left scene
 * at scales 1 and 2, checking chosen pixels and a golden image. It converts sizes and points for
 * each device orientation, checks that orientation matrices are exact quarter turns, and checks
 * what end() releases. The fixture resets the shared director, scheduler and main run loop on both
 * sides of every test and hands the run loop a FakeClock. attach() is what gives the director its
 * GL view, so tests that draw, convert or resize call it first.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "tests/support/GLTestContext.h"
#include "tests/support/GoldenImage.h"
#include "engine/core/KxScheduler.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"
#include "engine/support/KxTypes.h"
#include "platform/Clock.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"
#include "platform/Touch.h"

namespace {

// A flat quad of its content size in one colour, drawn without texturing.
struct ColorQuad : KxNode {
    explicit ColorQuad(kxColor4B color) : color(color) {}
    kxColor4B color;

    void draw() override
    {
        // Pixel sizes are used, so at scale 2 the quad covers twice as many pixels each way.
        float w = contentSizeInPixels_.width, h = contentSizeInPixels_.height;
        const GLfloat vertices[] = {0, 0, w, 0, 0, h, w, h};
        const kxColor4B colors[] = {color, color, color, color};
        // Texturing and the texture-coordinate array are switched off for this draw only. Both are
        // switched back on afterwards, leaving them enabled for whatever draws next.
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // The corners (0,0), (w,0), (0,h), (w,h) in strip order form two triangles that cover the
        // rectangle.
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    }
};

KxRef<ColorQuad> quad(kxColor4B color, KxPoint position, KxSize size)
{
    auto q = kxMake<ColorQuad>(color);
    q->setContentSize(size);
    q->setPosition(position);
    return q;
}

class KxDirectorIOSTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // GLTest::SetUp runs first so the context exists. The shared objects are purged before
        // sharedDirector is asked for, so each test gets a fresh director.
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        platform::RunLoop::purgeMainRunLoop();
        platform::RunLoop::mainRunLoop().setClock(clock);
        // The shared director is cast to the iOS director to reach attach, orientation and view
        // calls.
        director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    }
    void TearDown() override
    {
        KxDirector::purgeSharedDirector();
        KxScheduler::purgeSharedScheduler();
        platform::RunLoop::purgeMainRunLoop();
        // Content scale is global and attach changes it, so it is set back to 1 here.
        kxContentScaleFactor = 1;
        GLTest::TearDown();
    }

    // The game's set-up: 2D projection, RGBA8, landscape-left, a portrait 320 x 480 device.
    void attach(float scale)
    {
        // The pixel format has to be set before attachInView. After attaching, setPixelFormat
        // throws, as OrientationSizesAndTouchPoints shows.
        director->setProjection(kKxProjection2D);
        director->setPixelFormat(kKxPixelFormatRGBA8);
        director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        director->setContentScaleFactor(scale);
        ASSERT_TRUE(director->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
    }

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    KxDirectorIOS* director = nullptr;
};

}  // namespace

TEST_F(KxDirectorIOSTest, LandscapeLeftSceneAtScaleOneAndTwo)
{
    const kxColor4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // Tearing down and setting up again by hand gives each scale a fresh director, scheduler
        // and run loop. On the first pass this replaces what the fixture had just set up.
        TearDown();
        SetUp();
        attach(scale);

        auto scene = KxScene::node();
        // A 320 x 480 portrait device turned to landscape gives a 480 x 320 scene.
        EXPECT_EQ(scene->contentSize(), KxSizeMake(480, 320));
        // Red fills the bottom-left corner and green the top-right, since 440 + 40 = 480 and 300 +
        // 20 = 320. Blue is a 40 x 40 square centred on (240, 160) and turned 45°.
        scene->addChild(quad(red, kxp(0, 0), KxSizeMake(40, 20)));
        scene->addChild(quad(green, kxp(440, 300), KxSizeMake(40, 20)));
        auto diamond = quad(blue, kxp(240, 160), KxSizeMake(40, 40));
        diamond->setAnchorPoint(kxp(0.5f, 0.5f));
        diamond->setRotation(45);
        scene->addChild(diamond);
        director->runWithScene(scene);
        // One 1/60 s run draws and presents the scene once.
        platform::RunLoop::mainRunLoop().runFor(1.0 / 60);

        platform::Surface* surface = director->openGLView()->renderer()->surface();
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->width(), int(320 * scale));
        ASSERT_EQ(surface->height(), int(480 * scale));
        std::vector<uint8_t> pixels = surface->readPixels();
        // A landscape point (x right, y up) lands on the portrait picture (top row first) at
        // column y and row x.
        auto at = [&](float x, float y) { return pixelAt(pixels, surface->width(), int(y * scale), int(x * scale)); };
        EXPECT_EQ(at(20, 10), (Rgba{255, 0, 0, 255}));
        // x = 60 lies past the red quad's 40-point width, so the pixel shows the black background.
        EXPECT_EQ(at(60, 10), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(at(460, 310), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(at(240, 160), (Rgba{0, 0, 255, 255}));
        // The turned square reaches 20 * sqrt 2 ≈ 28.3 from its centre along each axis. (265, 160)
        // is 25 away, so it is inside. For (258, 178), |18| + |18| = 36 > 28.3, so it is outside.
        EXPECT_EQ(at(265, 160), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(at(258, 178), (Rgba{0, 0, 0, 255})) << "outside the turned square";
        EXPECT_GE(surface->presentedFrames(), 1u);
        EXPECT_TRUE(matchesGolden(scale == 1 ? "engine/director_landscape_left" : "engine/director_landscape_left-hd",
                                  surface->width(), surface->height(), pixels));
    }
}

TEST_F(KxDirectorIOSTest, OrientationSizesAndTouchPoints)
{
    attach(1);
    EXPECT_EQ(director->winSize(), KxSizeMake(480, 320));
    EXPECT_EQ(director->winSizeInPixels(), KxSizeMake(480, 320));
    EXPECT_EQ(director->displaySizeInPixels(), KxSizeMake(320, 480));
    // The expected eye distance is the window height 480 divided by 1.1566.
    EXPECT_NEAR(director->getZEye(), 480 / 1.1566f, 1e-3);

    struct Case {
        int orientation;
        KxPoint gl;
    };
    // Each orientation maps the UI point (10, 20) to a GL point. Portrait flips y to 480 - 20 =
    // 460. Upside-down flips x to 320 - 10 = 310. Landscape-left swaps the two to (20, 10).
    // Landscape-right gives (480 - 20, 320 - 10). Value 7 is not an orientation and yields (0, 0).
    const Case cases[] = {{kKxDeviceOrientationPortrait, {10, 460}},
                          {kKxDeviceOrientationPortraitUpsideDown, {310, 20}},
                          {kKxDeviceOrientationLandscapeLeft, {20, 10}},
                          {kKxDeviceOrientationLandscapeRight, {460, 310}},
                          {7, {0, 0}}};
    for (const Case& c : cases) {
        director->setDeviceOrientation(c.orientation);
        EXPECT_EQ(director->convertToGL(kxp(10, 20)), c.gl) << c.orientation;
        // Only orientations whose value does not exceed LandscapeLeft are converted back and
        // compared.
        if (c.orientation <= kKxDeviceOrientationLandscapeLeft) {
            EXPECT_EQ(director->convertToUI(c.gl), kxp(10, 20)) << c.orientation;
        }
    }
    // The loop ends on orientation 7, which keeps the portrait size.
    EXPECT_EQ(director->winSize(), KxSizeMake(320, 480)) << "unknown orientations are not swapped";

    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    auto node = KxNode::node();
    node->setPosition(kxp(100, 50));
    auto touch = kxMake<platform::Touch>(kxp(60, 110), 0);
    // Under landscape-left, the touch (60, 110) becomes GL (110, 60). Subtracting the node's
    // position (100, 50) gives (10, 10).
    EXPECT_EQ(node->convertTouchToNodeSpace(touch), kxp(10, 10));
    // Converting back adds the position, (10, 10) + (100, 50) = (110, 60), which swaps back to the
    // UI point (60, 110).
    EXPECT_EQ(node->convertToWindowSpace(kxp(10, 10)), kxp(60, 110));

    director->setContentScaleFactor(2);
    // Scale 2 doubles the 480 x 320 window to 960 x 640 pixels.
    EXPECT_EQ(director->winSizeInPixels(), KxSizeMake(960, 640));
    // The GL point is taken as pixels: swapped to (10, 20), then halved to (5, 10).
    EXPECT_EQ(director->convertToUI(kxp(20, 10)), kxp(5, 10));
    EXPECT_EQ(director->openGLView()->contentScaleFactor(), 2);
    // The surface resize waits for the run loop; afterwards the portrait surface is 640 x 960
    // pixels.
    platform::RunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(director->openGLView()->surfaceSize(), KxSizeMake(640, 960));

    // Once attached, changing the pixel format or attaching a second time throws KxAssertionError.
    EXPECT_THROW(director->setPixelFormat(kKxPixelFormatRGB565), KxAssertionError);
    EXPECT_THROW(director->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)), KxAssertionError);
}

TEST_F(KxDirectorIOSTest, OrientationTurnsAreExactQuarterTurns)
{
    // Exact 0 and 1 entries keep axis-aligned quads axis-aligned after the turn.
    using Matrix = std::array<GLfloat, 16>;
    struct Case {
        int orientation;
        Matrix matrix;
    };
    // The matrices are column-major. For landscape-left, (x, y) maps to (y, 480 - x), so scene
    // point (20, 10) lands at device (10, 460).
    const Case cases[] = {
        {kKxDeviceOrientationPortrait, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {kKxDeviceOrientationPortraitUpsideDown, {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 320, 480, 0, 1}},
        {kKxDeviceOrientationLandscapeLeft, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 480, 0, 1}},
        {kKxDeviceOrientationLandscapeRight, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 320, 0, 0, 1}},
    };
    glMatrixMode(GL_MODELVIEW);
    for (const Case& c : cases) {
        glLoadIdentity();
        KxDirectorIOS::applyOrientationTransform(c.orientation, KxSizeMake(320, 480));
        Matrix m{};
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        // Whole arrays are compared for exact equality, so any rounding left by a sine or cosine
        // would fail.
        EXPECT_EQ(m, c.matrix) << c.orientation;
    }
}

TEST_F(KxDirectorIOSTest, EndReleasesTheViewAndPurgesTheScheduler)
{
    attach(1);
    auto scene = KxScene::node();
    // Scheduling an update puts the scene on the scheduler, so end() has something to purge.
    scene->scheduleUpdate();
    director->runWithScene(scene);
    platform::RunLoop::mainRunLoop().runFor(1.0 / 60);
    // Marked, so that a fresh scheduler tells itself apart even at the freed one's address.
    KxScheduler::sharedScheduler()->setTimeScale(0.5f);
    director->end();
    EXPECT_EQ(director->openGLView(), nullptr);
    EXPECT_FALSE(director->isOpenGLAttached());
    // After end(), the director no longer holds the scene, so only this test's reference remains.
    EXPECT_EQ(scene->retainCount(), 1u);
    // A time scale back at 1 shows that the scheduler seen now is a new one.
    EXPECT_EQ(KxScheduler::sharedScheduler()->timeScale(), 1.0f);
}
