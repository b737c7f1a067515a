/*
 * Tests the render texture. It covers the power-of-two backing texture at content scales 1 and 2,
 * and that begin, end and clear leave the GL state as they found it. It also checks that saved
 * pictures come out upright with straight alpha, and that a captured picture draws back the right
 * way up in a scene. asymmetricPicture supplies a picture whose orientation can be read from known
 * pixels.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/KxLayerColor.h"
#include "engine/graphics/KxRenderTexture.h"
#include "engine/support/KxPointExtension.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "platform/ReadFile.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDir.h"

namespace {

// A 160 x 120 picture that shows which way is up: red bottom-left, green top-right, a blue
// bar along the bottom.
KxRef<KxNode> asymmetricPicture()
{
    auto node = KxNode::node();
    // Boxes are added in order over the 160 x 120 dark background, so the blue bar along the
    // bottom is drawn last.
    auto add = [&](kxColor4B color, float x, float y, float w, float h) {
        auto box = KxLayerColor::layerWithColor(color, w, h);
        box->setPosition(kxp(x, y));
        node->addChild(box);
    };
    add({40, 40, 40, 255}, 0, 0, 160, 120);
    add({230, 30, 30, 255}, 10, 20, 40, 30);
    add({30, 200, 60, 255}, 110, 80, 40, 30);
    add({30, 60, 230, 255}, 0, 0, 160, 8);
    return node;
}

// Holds the four pieces of GL state a render pass may change. The defaulted equality compares all
// of them at once.
struct GLState {
    GLint framebuffer = 0;
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 16> modelview{};
    std::array<GLfloat, 4> clearColor{};
    static GLState read()
    {
        GLState s;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &s.framebuffer);
        glGetIntegerv(GL_VIEWPORT, s.viewport.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor.data());
        return s;
    }
    bool operator==(const GLState&) const = default;
};

using KxRenderTextureTest = SceneRenderTest;

}  // namespace

TEST_F(KxRenderTextureTest, TextureSizesAtScaleOneAndTwo)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // Rebuilds the fixture for each scale, so the second pass does not inherit the first
        // pass's context.
        TearDown();
        SetUp();
        attach(float(scale));
        auto rt = KxRenderTexture::renderTextureWithWidth(122, 82);
        ASSERT_TRUE(rt);
        KxTexture2D* t = rt->texture();
        // 122 x 82 rounds up to a 128 x 128 texture at scale 1, and 244 x 164 pixels round up to
        // 256 x 256 at scale 2. maxS is therefore 122 / 128 at both scales.
        EXPECT_EQ(t->pixelsWide(), scale == 1 ? 128u : 256u);
        EXPECT_EQ(t->pixelsHigh(), scale == 1 ? 128u : 256u);
        EXPECT_EQ(t->contentSizeInPixels(), KxSizeMake(122.0f * float(scale), 82.0f * float(scale)));
        EXPECT_FLOAT_EQ(t->maxS(), 122.0f / 128);
        EXPECT_FLOAT_EQ(t->maxT(), 82.0f / 128);
        EXPECT_EQ(rt->sprite()->texture(), t);
        // The sprite showing the texture is flipped vertically and is the node's only child.
        EXPECT_EQ(rt->sprite()->scaleY(), -1);
        EXPECT_EQ(rt->children()->count(), 1u);
        std::vector<uint8_t> raw = rt->getUIImageAsDataFromBuffer(kKxImageFormatRawData);
        EXPECT_EQ(raw, std::vector<uint8_t>(size_t(122 * 82 * 4 * scale * scale), 0)) << "transparent at first";
    }
    EXPECT_THROW(KxRenderTexture::renderTextureWithWidth(8, 8, kKxTexture2DPixelFormat_A8), KxAssertionError);
}

TEST_F(KxRenderTextureTest, DrawingStateComesBackAfterEnd)
{
    attach();
    auto rt = KxRenderTexture::renderTextureWithWidth(64, 32);
    // A non-default clear colour is set before the snapshot, so restoring it is actually checked.
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    GLState before = GLState::read();
    rt->begin();
    EXPECT_THROW(rt->begin(), KxAssertionError) << "begin does not nest";
    EXPECT_NE(GLState::read().framebuffer, before.framebuffer);
    rt->end();
    EXPECT_TRUE(GLState::read() == before);

    // clear alone, outside begin and end, must also leave the state untouched. Its red fills every
    // pixel checked at the end.
    rt->clear(1, 0, 0, 1);
    EXPECT_TRUE(GLState::read() == before);
    // The clear colour alone, kept and brought back by name.
    rt->saveGLstate();
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    rt->restoreGLstate();
    EXPECT_TRUE(GLState::read() == before);
    std::vector<uint8_t> raw = rt->getUIImageAsDataFromBuffer(kKxImageFormatRawData);
    ASSERT_EQ(raw.size(), size_t(64 * 32 * 4));
    for (size_t i = 0; i < raw.size(); i += 4)
        ASSERT_EQ((std::array<uint8_t, 4>{raw[i], raw[i + 1], raw[i + 2], raw[i + 3]}),
                  (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(KxRenderTextureTest, SavedPicturesAreUprightWithStraightAlpha)
{
    attach();
    TempDir documents;
    // saveBuffer writes into the documents folder. Here that folder points at a temporary
    // directory, and it is reset to empty at the end.
    platform::setDocumentsFolder(documents.path());
    auto rt = KxRenderTexture::renderTextureWithWidth(160, 120);
    rt->begin();
    asymmetricPicture()->visit();
    rt->end();

    ASSERT_TRUE(rt->saveBuffer("thumb.jpg"));
    platform::Image jpeg = platform::Image::fromFile(documents.file("thumb.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.width(), 160);
    // Image rows count from the top, so 120 - 35 is row 35 from the bottom, inside the red box
    // spanning (10, 20) to (50, 50). The tolerance of 8 allows for JPEG error.
    EXPECT_NEAR(jpeg.pixel(30, 120 - 35)[0], 230, 8) << "red near the bottom left";
    EXPECT_NEAR(jpeg.pixel(130, 120 - 95)[1], 200, 8) << "green near the top right";

    rt->clear(0.5f, 0, 0, 0.5f);  // premultiplied: half-transparent full red
    ASSERT_TRUE(rt->saveBuffer("veil.png", kKxImageFormatPNG));
    platform::Image png = platform::Image::fromFile(documents.file("veil.png"));
    ASSERT_FALSE(png.isNull());
    // The PNG is saved with straight alpha: red 0.5 at alpha 0.5 becomes full red 255, and alpha
    // 0.5 becomes about 128.
    EXPECT_NEAR(png.pixel(5, 5)[0], 255, 2);
    EXPECT_NEAR(png.pixel(5, 5)[3], 128, 1);
    platform::setDocumentsFolder("");
}

TEST_F(KxRenderTextureTest, CapturedPictureDrawsBackTheRightWayUp)
{
    attach();
    auto rt = KxRenderTexture::renderTextureWithWidth(160, 120);
    rt->beginWithClear(0, 0, 0, 0);
    asymmetricPicture()->visit();
    rt->end();

    auto scene = KxScene::node();
    auto original = asymmetricPicture();
    original->setPosition(kxp(80, 320));
    scene->addChild(original);
    // Centred at (160, 140), the 160 x 120 copy spans x 80 to 240 and y 80 to 200, below the
    // original placed at (80, 320).
    rt->setPosition(kxp(160, 140));  // the sprite is centred on the node
    scene->addChild(rt);
    platform::Image frame = show(scene);
    EXPECT_TRUE(matchesGolden("engine/graphics/render_texture_flip", frame));
    // The copy's red box sits at the same place in it as the original's.
    auto at = [&](int x, int yFromBottom) { return frame.pixel(x, 479 - yFromBottom)[0]; };
    // The original's red box at (110, 355) and the copy's at (110, 115) must both read 230. A copy
    // drawn upside down would put its red near y 165 instead.
    EXPECT_EQ(at(80 + 30, 320 + 35), 230);
    EXPECT_EQ(at(80 + 30, 80 + 35), 230);
}
