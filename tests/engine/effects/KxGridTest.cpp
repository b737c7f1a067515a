/*
 * Tests the grid meshes. KxGrid3D shares each point between neighbouring cells, and KxTiledGrid3D
 * gives every tile its own four corners. Both map a texture padded to powers of two. The checks
 * cover vertex and index layout, texture coordinates with and without a flip, and how reuse copies
 * the shape. They also cover restoring the projection, the abstract base, size limits and the
 * description text. The last test checks that the frame grabber refuses a texture it cannot draw
 * into.
 */
#include <cmath>

#include "engine/effects/KxGrabber.h"
#include "engine/effects/KxGrid3D.h"
#include "engine/effects/KxTiledGrid3D.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxException.h"
#include "platform/GLExtensions.h"
#include "tests/engine/effects/EffectTestSupport.h"
#include "tests/support/LogCapture.h"

using KxGridTest = EffectTest;

TEST_F(KxGridTest, OneCellMeshesHaveFourVerticesAndTwoTriangles)
{
    auto sheet = KxGrid3D::gridWithSize({1, 1});
    auto tiles = KxTiledGrid3D::gridWithSize({1, 1});
    ASSERT_TRUE(sheet && tiles);
    EXPECT_EQ(sheet->vertices().size(), 4u);
    // Each mesh draws its one cell as two triangles over the same four points, in a different
    // index order.
    EXPECT_EQ(sheet->indices(), (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(tiles->vertices().size(), 4u);
    EXPECT_EQ(tiles->indices(), (std::vector<GLushort>{0, 1, 2, 1, 2, 3}));
    EXPECT_FALSE(sheet->active());
    EXPECT_EQ(sheet->reuseGrid(), 0);
}

TEST_F(KxGridTest, SheetSharesVerticesAndTilesOwnTheirCorners)
{
    // Portrait 320 x 480 pixels: a 4 x 3 grid has cells of 80 x 160.
    auto sheet = KxGrid3D::gridWithSize({4, 3});
    auto tiles = KxTiledGrid3D::gridWithSize({4, 3});
    ASSERT_TRUE(sheet && tiles);
    EXPECT_EQ(sheet->vertices().size(), 20u);
    // 5 * 4 = 20 shared points; 12 cells * 6 indices = 72.
    EXPECT_EQ(sheet->indices().size(), 72u);
    expectVertex(sheet->vertex({2, 1}), 160, 160, 0);
    // Points are stored column by column: point (2, 1) is at 2 * (3 + 1) + 1 = 9.
    expectVertex(sheet->vertices()[2 * 4 + 1], 160, 160, 0);
    // Cell (1, 2) is index block 6 * (1 + 2 * 4): a = 1 * 4 + 2.
    const GLushort* cell = &sheet->indices()[6 * 9];
    // With a = 6 the cell's indices are a, a + 4, a + 1, a + 4, a + 5, a + 1, because the next
    // column starts 4 points further on.
    EXPECT_EQ((std::vector<GLushort>(cell, cell + 6)), (std::vector<GLushort>{6, 10, 7, 10, 11, 7}));

    // 12 tiles with 4 corners each.
    EXPECT_EQ(tiles->vertices().size(), 48u);
    kxQuad3 quad = tiles->tile({3, 2});
    expectVertex(quad.bl, 240, 320, 0);
    expectVertex(quad.br, 320, 320, 0);
    expectVertex(quad.tl, 240, 480, 0);
    expectVertex(quad.tr, 320, 480, 0);
    // Texture coordinates run over the padded 512 x 512 texture.
    const kxTex2F& far = tiles->texCoordinates()[4 * (3 * 3 + 2) + 3];
    EXPECT_FLOAT_EQ(far.u, 320.0f / 512);
    EXPECT_FLOAT_EQ(far.v, 480.0f / 512);
}

using KxGridLandscapeTest = SceneRenderTest;

TEST_F(KxGridLandscapeTest, HighResolutionWindowTexture)
{
    attach(2, kKxDeviceOrientationLandscapeLeft);
    auto grid = KxGrid3D::gridWithSize({15, 10});
    ASSERT_TRUE(grid);
    // The landscape window is 960 x 640 pixels, padded to 1024 x 1024; a 15 x 10 grid then steps
    // 960 / 15 = 64 by 640 / 10 = 64.
    EXPECT_EQ(grid->texture()->pixelsWide(), 1024u);
    EXPECT_EQ(grid->texture()->pixelsHigh(), 1024u);
    EXPECT_EQ(grid->texture()->contentSizeInPixels().width, 960);
    EXPECT_EQ(grid->texture()->contentSizeInPixels().height, 640);
    EXPECT_EQ(grid->step().x, 64);
    EXPECT_EQ(grid->step().y, 64);
}

TEST_F(KxGridTest, FlippedTextureTurnsTheRowsOver)
{
    auto grid = KxGrid3D::gridWithSize({2, 2});
    ASSERT_TRUE(grid);
    EXPECT_FLOAT_EQ(grid->texCoordinates()[0].v, 0);
    grid->setIsTextureFlipped(true);
    // Point (0, 0) is the bottom row; point (0, 2) the top row.
    EXPECT_FLOAT_EQ(grid->texCoordinates()[0].v, 480.0f / 512);
    EXPECT_FLOAT_EQ(grid->texCoordinates()[2].v, 0);
    EXPECT_FLOAT_EQ(grid->texCoordinates()[2].u, 0);
}

TEST_F(KxGridTest, ReuseCopiesTheCurrentShapeWhileReusesAreLeft)
{
    auto grid = KxTiledGrid3D::gridWithSize({2, 2});
    ASSERT_TRUE(grid);
    grid->setReuseGrid(2);
    for (float z : {5.0f, 7.0f, 9.0f}) {
        kxQuad3 quad = grid->tile({1, 1});
        quad.tr.z = z;
        grid->setTile({1, 1}, quad);
        grid->reuse();
    }
    // The first two reuse calls copy tr.z 5 and then 7 into the original and count down to 0. The
    // third has no reuse left and copies nothing, so the original keeps 7 while the shape holds 9.
    EXPECT_EQ(grid->reuseGrid(), 0);
    EXPECT_EQ(grid->originalTile({1, 1}).tr.z, 7);
    EXPECT_EQ(grid->tile({1, 1}).tr.z, 9);
}

TEST_F(KxGridTest, SwitchingOffPutsTheDirectorsProjectionBack)
{
    auto projectionMatrix = [] {
        std::vector<float> m(16);
        glGetFloatv(GL_PROJECTION_MATRIX, m.data());
        return m;
    };
    director->setProjection(kKxProjection2D);
    std::vector<float> ortho = projectionMatrix();
    auto grid = KxGrid3D::gridWithSize({2, 2});
    ASSERT_TRUE(grid);
    grid->setActive(true);
    grid->set3DProjection();
    EXPECT_NE(projectionMatrix(), ortho);
    grid->setActive(false);
    // Switching the grid off restores exactly the 2D projection that was set before.
    EXPECT_EQ(projectionMatrix(), ortho);
}

TEST_F(KxGridTest, BaseGridIsAbstract)
{
    auto grid = kxMake<KxGridBase>();
    // Each of the three calls must throw the same exception.
    for (auto call : {&KxGridBase::blit, &KxGridBase::reuse, &KxGridBase::calculateVertexPoints}) {
        try {
            (grid.get()->*call)();
            ADD_FAILURE() << "no exception";
        } catch (const KxException& e) {
            EXPECT_EQ(e.name(), "GridBase");
            EXPECT_EQ(e.reason(), "Abstract class needs implementation");
        }
    }
}

TEST_F(KxGridTest, SizesTheMeshCannotHoldAreRefused)
{
    LogCapture log;
    EXPECT_FALSE(KxGrid3D::gridWithSize({0, 3}));
    EXPECT_FALSE(KxTiledGrid3D::gridWithSize({3, -1}));
    // Indices are GLushort, so point numbers must stay within 0..65535. 255 x 255 cells make 256 *
    // 256 = 65536 points, while 256 x 256 cells make 66049. Tiles need 128 * 128 * 4 = 65536
    // corners, and 128 x 129 would need 66048.
    EXPECT_FALSE(KxGrid3D::gridWithSize({256, 256}));
    EXPECT_FALSE(KxTiledGrid3D::gridWithSize({128, 129}));
    EXPECT_TRUE(log.hasError("not supported"));
    EXPECT_TRUE(KxGrid3D::gridWithSize({255, 255}));
    EXPECT_TRUE(KxTiledGrid3D::gridWithSize({128, 128}));
}

TEST_F(KxGridTest, DescriptionNamesClassAndDimensions)
{
    auto grid = KxTiledGrid3D::gridWithSize({3, 4});
    ASSERT_TRUE(grid);
    char address[16];
    // The expected address is the pointer's low 32 bits as eight upper-case hex digits.
    std::snprintf(address, sizeof address, "%08X", unsigned(uintptr_t(grid.get())));
    EXPECT_EQ(grid->description(), std::string("<KxTiledGrid3D = ") + address + " | Dimensions = 3x4>");
}

TEST_F(KxGridTest, GrabberRefusesATextureItCannotRenderInto)
{
    // Alpha-only pictures cannot be a colour attachment.
    std::vector<uint8_t> alpha(64 * 64, 0);
    auto texture = kxMake<KxTexture2D>();
    ASSERT_TRUE(texture->initWithData(alpha.data(), kKxTexture2DPixelFormat_A8, 64, 64, KxSizeMake(64, 64)));
    auto grabber = kxMake<KxGrabber>();
    try {
        grabber->grab(texture.get());
        ADD_FAILURE() << "no exception";
    } catch (const KxException& e) {
        EXPECT_EQ(e.name(), "Frame Grabber");
        EXPECT_EQ(e.reason(), "Could not attach texture to framebuffer");
    }
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    // After the failure, the grabber's own framebuffer must not be left bound.
    EXPECT_NE(GLuint(bound), grabber->fbo()) << "the framebuffer bound before is bound again";
}
