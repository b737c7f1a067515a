/*
 * Tests the character-map label, which draws each character as one tile of a grid image and counts
 * tiles from a start character. SetUp writes two strips of the digits with pixelCharMap, at dot 2
 * and dot 4, the second under the "-hd" name that the scale-2 test expects to be read. The tests
 * check tile counts, texture coordinates, reuse of quads and growth of capacity, colour with
 * opacity, refusal of unusable images, and a golden image of drawn labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/labels/KxLabelAtlas.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/labels/PixelFont.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class KxLabelAtlasTest : public SceneRenderTest {
protected:
    // Digits in cells of 12 x 16 pixels (24 x 32 in the "-hd" image): a 120 x 16 picture in a
    // 128 x 16 texture.
    void SetUp() override
    {
        // At dot 2 each cell is 12 x 16 pixels, so the ten digits make the 120 x 16 strip.
        SceneRenderTest::SetUp();
        pixelCharMap("0123456789", 2).writePNG(dir.file("digits.png"));
        pixelCharMap("0123456789", 4).writePNG(dir.file("digits-hd.png"));
    }

    TempDir dir;
};

}  // namespace

TEST_F(KxLabelAtlasTest, TilesAreCountedFromTheStartCharacter)
{
    attach();
    // With '0' as the start character, '1' is tile 1, '2' tile 2 and '0' tile 0; each tile spans
    // 12 / 128 of the texture's width, because the texture is 128 wide.
    auto label = KxLabelAtlas::labelWithString("120", dir.file("digits.png"), 12, 16, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->itemsPerRow(), 10);
    EXPECT_EQ(label->itemsPerColumn(), 1);
    // Three tiles of 12 x 16 make a size of 36 x 16.
    EXPECT_EQ(label->contentSize(), KxSizeMake(36, 16));
    const kxV3F_C4B_T2F_Quad* quads = label->textureAtlas()->quads();
    const float tile = 12.0f / 128;
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 1 * tile);
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 2 * tile);
    EXPECT_FLOAT_EQ(quads[2].tl.texCoords.u, 0);
    EXPECT_FLOAT_EQ(quads[2].br.texCoords.u, tile);
    EXPECT_FLOAT_EQ(quads[2].br.texCoords.v, 1);
    // The last quad's top right corner sits at three tile widths (36) and one tile height (16).
    EXPECT_EQ(quads[2].tr.vertices.x, 36);
    EXPECT_EQ(quads[2].tr.vertices.y, 16);

    // '/' comes before '0': tile 255, far along the grid (column 5 of row 25).
    label->setString("/");
    EXPECT_FLOAT_EQ(label->textureAtlas()->quads()[0].tl.texCoords.u, 5 * tile);
    // Each row of tiles adds 1 to v, because the tile is as high as the 16-pixel texture, so row
    // 25 gives v = 25.
    EXPECT_FLOAT_EQ(label->textureAtlas()->quads()[0].tl.texCoords.v, 25.0f);
    // The atlas keeps its three quads after a one-character text, while the content size follows
    // the text.
    EXPECT_EQ(label->textureAtlas()->totalQuads(), 3u) << "a shorter text keeps the quads";
    EXPECT_EQ(label->contentSize(), KxSizeMake(12, 16));
    label->setString("98765");
    // A longer text grows the capacity to exactly its length, 5.
    EXPECT_EQ(label->textureAtlas()->capacity(), 5u);
}

TEST_F(KxLabelAtlasTest, HighResolutionTilesAndColour)
{
    // At scale factor 2 the label reads digits-hd.png, so a tile is 24 x 32 pixels and a row holds
    // 240 / 24 = 10 tiles, while the content size of two digits stays 24 x 16 in points.
    attach(2);
    auto label = KxLabelAtlas::labelWithString("42", dir.file("digits.png"), 12, 16, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->itemWidth(), 24);
    EXPECT_EQ(label->itemHeight(), 32);
    EXPECT_EQ(label->itemsPerRow(), 10) << "counted in the -hd image";
    EXPECT_EQ(label->contentSize(), KxSizeMake(24, 16));

    // With opacity modifying RGB the drawn colour is scaled by the opacity: 255 becomes 128, 128
    // becomes 64 and 0 stays 0. Alpha is the opacity, and color() still returns the colour as set.
    label->setOpacityModifyRGB(true);
    label->setColor({255, 128, 0});
    label->setOpacity(128);
    EXPECT_EQ(label->color(), (kxColor3B{255, 128, 0}));
    label->draw();
    GLfloat drawn[4] = {};
    // Reads the colour that draw left in the GL state.
    glGetFloatv(GL_CURRENT_COLOR, drawn);
    EXPECT_NEAR(drawn[0] * 255, 128, 0.01);
    EXPECT_NEAR(drawn[1] * 255, 64, 0.01);
    EXPECT_NEAR(drawn[2] * 255, 0, 0.01);
    EXPECT_NEAR(drawn[3] * 255, 128, 0.01);
}

TEST_F(KxLabelAtlasTest, UnusableImagesAreRefused)
{
    attach();
    LogCapture log;
    // A tile 200 pixels wide is wider than the whole image and is refused with the logged reason;
    // a missing file and a tile width of zero are refused too.
    EXPECT_FALSE(KxLabelAtlas::labelWithString("1", dir.file("digits.png"), 200, 16, '0'));
    EXPECT_TRUE(log.hasError("narrower than one tile"));
    EXPECT_FALSE(KxLabelAtlas::labelWithString("1", dir.file("missing.png"), 12, 16, '0'));
    EXPECT_FALSE(KxLabelAtlas::labelWithString("1", dir.file("digits.png"), 0, 16, '0'));
}

TEST_F(KxLabelAtlasTest, CharacterMapLabelDraws)
{
    attach();
    // The golden image holds this label at twice its size and a tinted label below it.
    auto label = KxLabelAtlas::labelWithString("0123456789", dir.file("digits.png"), 12, 16, '0');
    ASSERT_TRUE(label);
    label->setPosition(kxp(40, 300));
    label->setScale(2);
    auto tinted = KxLabelAtlas::labelWithString("2026", dir.file("digits.png"), 12, 16, '0');
    tinted->setColor({0, 220, 255});
    tinted->setPosition(kxp(100, 200));
    auto scene = KxScene::node();
    scene->addChild(label);
    scene->addChild(tinted);
    EXPECT_TRUE(matchesGolden("engine/labels/charmap", show(scene)));
}
