/*
 * Checks the gluPerspective and gluLookAt helpers, a node's transform with content scale, vertex
 * depth and camera, and EAGLView. The EAGLView tests cover its drawable formats, layout and
 * surface size, point conversion, touch forwarding, and layouts that are deferred to the main run
 * loop. Matrices are read back from the current GL context after each call.
 */
#include <gtest/gtest.h>

#include "engine/core/KxCamera.h"
#include "engine/core/KxNode.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxGLU.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"
#include "platform/RunLoop.h"
#include "tests/support/GLTestContext.h"

namespace {

// Holds the 16 floats in the column-major order glGetFloatv returns them, so m[12], m[13] and
// m[14] hold the translation.
struct Matrix {
    GLfloat m[16] = {};
};

Matrix current(GLenum which)
{
    Matrix matrix;
    glGetFloatv(which, matrix.m);
    return matrix;
}

// Every callback, whatever its kind, adds one, so a test can count how many touches reached the
// delegate.
struct CountingDelegate : platform::TouchDelegate {
    int calls = 0;
    void touchesBegan(const platform::TouchSet&, const platform::Event&) override { ++calls; }
    void touchesMoved(const platform::TouchSet&, const platform::Event&) override { ++calls; }
    void touchesEnded(const platform::TouchSet&, const platform::Event&) override { ++calls; }
    void touchesCancelled(const platform::TouchSet&, const platform::Event&) override { ++calls; }
};

class EAGLViewTest : public GLTest {
protected:
    // Layouts the views asked for hold them on the main run loop; they go before the context.
    void TearDown() override
    {
        platform::RunLoop::purgeMainRunLoop();
        GLTest::TearDown();
    }
};

}  // namespace

TEST_F(EAGLViewTest, PerspectiveAndLookAt)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The half angle is 30°, so ymax = 0.5 * tan 30° ≈ 0.288675 and xmax = ymax * 1.5 ≈ 0.433013.
    // The diagonal entries are then near / xmax and near / ymax.
    gluPerspective(60, 1.5f, 0.5f, 1500);
    Matrix p = current(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(p.m[0], 0.5f / 0.433013f, 1e-4);
    EXPECT_NEAR(p.m[5], 0.5f / 0.288675f, 1e-4);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // An eye at z = 5 looking at the origin with y up needs no rotation, only a shift of -5 along
    // z, which shows in m[14].
    gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    Matrix look = current(GL_MODELVIEW_MATRIX);
    EXPECT_FLOAT_EQ(look.m[0], 1);
    EXPECT_FLOAT_EQ(look.m[5], 1);
    EXPECT_FLOAT_EQ(look.m[10], 1);
    EXPECT_FLOAT_EQ(look.m[14], -5);

    // The eye on the centre: the axes stay zero instead of becoming NaN.
    glLoadIdentity();
    // When eye and centre coincide, the forward vector has zero length.
    gluLookAt(1, 2, 3, 1, 2, 3, 0, 1, 0);
    Matrix degenerate = current(GL_MODELVIEW_MATRIX);
    for (GLfloat value : degenerate.m)
        EXPECT_TRUE(std::isfinite(value));
    // The homogeneous corner stays 1, so the result is still an affine matrix.
    EXPECT_EQ(degenerate.m[15], 1);
}

TEST_F(EAGLViewTest, NodeTransformAppliesPositionDepthAndCamera)
{
    // At scale 2, both position and vertex depth are turned into pixels: (10, 20) becomes (20, 40)
    // and depth 3 becomes 6.
    kxContentScaleFactor = 2;
    auto node = KxNode::node();
    node->setPosition(kxp(10, 20));
    node->setVertexZ(3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    node->transform();
    Matrix plain = current(GL_MODELVIEW_MATRIX);
    EXPECT_EQ(plain.m[12], 20);
    EXPECT_EQ(plain.m[13], 40);
    EXPECT_EQ(plain.m[14], 6);

    // Asking for the camera creates or returns one, but it is not yet dirty, so the transform is
    // unchanged.
    KxCamera* camera = node->camera();
    glLoadIdentity();
    node->transform();
    EXPECT_EQ(current(GL_MODELVIEW_MATRIX).m[14], 6) << "a camera that was not moved is not applied";

    // Moving the eye marks the camera dirty, so its look-at is applied. The eye's 5 is doubled at
    // scale 2 and subtracted from depth 6.
    camera->setEyeX(0, 0, 5);
    glLoadIdentity();
    node->transform();
    EXPECT_FLOAT_EQ(current(GL_MODELVIEW_MATRIX).m[14], 6 - 10);
    // Clearing the dirty flag is enough to stop the camera being applied, even though the eye is
    // still moved.
    camera->setDirty(false);
    glLoadIdentity();
    node->transform();
    EXPECT_EQ(current(GL_MODELVIEW_MATRIX).m[14], 6);
    // Set back by hand so later tests run at scale 1.
    kxContentScaleFactor = 1;
}

TEST_F(EAGLViewTest, DrawableFormatsLayoutAndTouches)
{
    auto plain = EAGLView::viewWithFrame(&gl->context(), KxRectMake(0, 0, 32, 48));
    ASSERT_TRUE(plain);
    // The defaults are an RGB565 drawable and no depth buffer.
    EXPECT_EQ(plain->renderer()->pixelFormat(), GLenum(GL_RGB565_OES));
    EXPECT_EQ(plain->renderer()->depthBuffer(), 0u);
    EXPECT_EQ(plain->surfaceSize(), KxSizeMake(32, 48));

    auto deep = EAGLView::viewWithFrame(&gl->context(), KxRectMake(0, 0, 32, 48), kEAGLColorFormatRGBA8,
                                        GL_DEPTH_COMPONENT16_OES);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->renderer()->pixelFormat(), GLenum(GL_RGBA8_OES));
    GLuint depth = deep->renderer()->depthBuffer();
    EXPECT_NE(depth, 0u);
    // Two layouts at an unchanged size leave the same depth buffer name in place.
    deep->layoutSubviews();
    deep->layoutSubviews();
    EXPECT_EQ(deep->renderer()->depthBuffer(), depth);
    deep->setContentScaleFactor(2);
    deep->layoutSubviews();
    // Scale 2 doubles the surface from 32 x 48 to 64 x 96, and view points map to surface points
    // by the same factor.
    EXPECT_EQ(deep->surfaceSize(), KxSizeMake(64, 96));
    EXPECT_EQ(deep->convertPointFromViewToSurface(kxp(16, 12)), kxp(32, 24));

    // Without a context, no view is made.
    EXPECT_FALSE(EAGLView::viewWithFrame(nullptr, KxRectMake(0, 0, 32, 48)));

    platform::TouchSet touches{kxMake<platform::Touch>(kxp(1, 1), 0)};
    platform::Event event;
    // Touches that arrive before a delegate is set are dropped, so only the two sent afterwards
    // are counted.
    plain->touchesBegan(touches, event);
    CountingDelegate delegate;
    plain->setTouchDelegate(&delegate);
    plain->touchesBegan(touches, event);
    plain->touchesEnded(touches, event);
    EXPECT_EQ(delegate.calls, 2);
}

TEST_F(EAGLViewTest, ALayoutWaitsForTheLoopAndIsCancelledWithItsView)
{
    auto view = EAGLView::viewWithFrame(&gl->context(), KxRectMake(0, 0, 32, 48));
    ASSERT_TRUE(view);
    // setFrame only queues the layout; the surface keeps 32 x 48 until runOnce performs it and
    // returns true.
    view->setFrame(KxRectMake(0, 0, 64, 48));
    EXPECT_EQ(view->surfaceSize(), KxSizeMake(32, 48));
    EXPECT_TRUE(platform::RunLoop::mainRunLoop().runOnce());
    EXPECT_EQ(view->surfaceSize(), KxSizeMake(64, 48));

    // A new layout is queued and then the view is released. Releasing the view drops the queued
    // layout, so runOnce finds nothing to run and returns false.
    view->setFrame(KxRectMake(0, 0, 32, 48));
    view = nullptr;
    EXPECT_FALSE(platform::RunLoop::mainRunLoop().runOnce());
}
