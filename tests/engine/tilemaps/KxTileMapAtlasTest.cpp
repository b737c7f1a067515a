/*
 * Checks KxTileMapAtlas, which lays out tiles from a tile picture according to a TGA whose pixels
 * pick the tiles. The red channel of a cell selects the tile index, and red 0 leaves the cell
 * empty with no quad. SetUp writes a 64 x 32 picture of eight 16-pixel tiles and a 2 x 2
 * uncompressed 24-bit TGA with two filled cells. The tests cover the quads that are built, the
 * colours drawn, reading and changing cells, releasing the map, and layouts that are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KxScene.h"
#include "engine/support/KxPointExtension.h"
#include "engine/tilemaps/KxTileMapAtlas.h"
#include "platform/KxAssert.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/tilemaps/TMXFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class KxTileMapAtlasTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        attach();
        // 16-pixel tiles, 4 a row, 2 rows: a 64 x 32 picture.
        writeTilesetImage(dir.file("tiles.png"), 4, 2, 16);
        // 2 x 2 cells, bottom row first, blue-green-red on disk: red 5 at (1, 0), red 1 at (0, 1).
        writeBytes(dir.file("layout.tga"),
                   [] {
                       // Type 2 is an uncompressed true-colour TGA. The twelve bytes are four
                       // pixels, each stored as blue, green, red.
                       KxBytes file = tgaHeader(2, 2, 2, 24);
                       for (uint8_t b : {0, 0, 0, 0, 0, 5, 0, 0, 1, 0, 0, 0})
                           file.push_back(b);
                       return file;
                   }());
    }

    TempDir dir;
};

} // namespace

TEST_F(KxTileMapAtlasTest, OneQuadPerNonEmptyCell)
{
    auto atlas = KxTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png"), dir.file("layout.tga"), 16, 16);
    ASSERT_TRUE(atlas);
    // Two cells have a non-zero red, so there are two quads. Items per row is 64 / 16 = 4.
    EXPECT_EQ(atlas->itemsToRender(), 2);
    EXPECT_EQ(atlas->itemsPerRow(), 4);
    // 2 cells of 16 pixels each way.
    EXPECT_EQ(atlas->contentSize(), KxSizeMake(32, 32));
    ASSERT_EQ(atlas->textureAtlas()->totalQuads(), 2u);

    // Column by column: cell (0, 1) is quad 0, cell (1, 0) quad 1.
    const kxV3F_C4B_T2F_Quad* quads = atlas->textureAtlas()->quads();
    EXPECT_EQ(quads[0].bl.vertices.x, 0);
    EXPECT_EQ(quads[0].bl.vertices.y, 16);
    EXPECT_EQ(quads[0].tr.vertices.x, 16);
    EXPECT_EQ(quads[0].tr.vertices.y, 32);
    // Red 1 is tile 1, column 1 of row 0, so u starts at 16 / 64 and v at 0.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 16.0f / 64);
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, 0);
    // Red 5: column 1 of row 1 of the tile image.
    EXPECT_EQ(quads[1].bl.vertices.x, 16);
    EXPECT_EQ(quads[1].bl.vertices.y, 0);
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 16.0f / 64);
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.v, 16.0f / 32);
    EXPECT_FLOAT_EQ(quads[1].br.texCoords.u, 32.0f / 64);
    EXPECT_FLOAT_EQ(quads[1].br.texCoords.v, 1);

    auto scene = KxScene::node();
    atlas->setPosition(kxp(100, 100));
    scene->addChild(atlas.get());
    platform::Image shot = show(scene.get());
    // The shot's rows count from the top of 480, while y here counts from the bottom.
    auto colourAt = [&](int x, int y) {
        const uint8_t* p = shot.pixel(x, 479 - y);
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    // Each sample is 8 pixels into its cell, away from the tile's white corner pixel. Cell (0, 1)
    // spans 100–116 across and 116–132 up from the atlas at (100, 100).
    EXPECT_EQ(colourAt(108, 124), tileColour(1));
    EXPECT_EQ(colourAt(124, 108), tileColour(5));
    EXPECT_EQ(colourAt(108, 108), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(KxTileMapAtlasTest, ReadingAndChangingTiles)
{
    auto atlas = KxTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png"), dir.file("layout.tga"), 16, 16);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->tileAt({1, 0}), (kxColor3B{5, 0, 0}));
    EXPECT_EQ(atlas->tileAt({0, 0}), (kxColor3B{0, 0, 0}));
    EXPECT_THROW(atlas->tileAt({2, 0}), KxAssertionError);
    EXPECT_THROW(atlas->tileAt({0, -1}), KxAssertionError);

    // Only red selects the picture: red 2 moves quad 0 to column 2 (u = 32 / 64). tileAt still
    // returns all three channels.
    atlas->setTile({2, 7, 9}, {0, 1});
    EXPECT_EQ(atlas->tileAt({0, 1}), (kxColor3B{2, 7, 9}));
    EXPECT_FLOAT_EQ(atlas->textureAtlas()->quads()[0].tl.texCoords.u, 32.0f / 64);

    // An empty cell has no quad, so setting it is ignored. Setting red 0 on a filled cell throws.
    atlas->setTile({3, 0, 0}, {0, 0});
    EXPECT_EQ(atlas->tileAt({0, 0}), (kxColor3B{0, 0, 0})) << "an empty cell stays empty";
    EXPECT_THROW(atlas->setTile({0, 1, 1}, {1, 0}), KxAssertionError);

    atlas->releaseMap();
    EXPECT_EQ(atlas->tgaInfo(), nullptr);
    EXPECT_THROW(atlas->tileAt({1, 0}), KxAssertionError);
    // Releasing drops the TGA data and reading, but the two quads that were built stay in the
    // atlas.
    EXPECT_EQ(atlas->textureAtlas()->totalQuads(), 2u) << "a released map still draws";
}

TEST_F(KxTileMapAtlasTest, UnusableLayoutsAreRefused)
{
    // Type 3 is 8-bit grey and type 9 is run-length colour-mapped with only a header. Each of
    // these, like a missing file, must log a TileMapAtlasLoadTGA error.
    writeBytes(dir.file("grey.tga"), [] {
        KxBytes file = tgaHeader(3, 1, 1, 8);
        file.push_back(1);
        return file;
    }());
    writeBytes(dir.file("type9.tga"), tgaHeader(9, 1, 1, 24));
    for (const char* layout : {"grey.tga", "type9.tga", "absent.tga"}) {
        LogCapture log;
        EXPECT_FALSE(KxTileMapAtlas::tileMapAtlasWithTileFile(dir.file("tiles.png"), dir.file(layout), 16, 16))
            << layout;
        EXPECT_TRUE(log.hasError("TileMapAtlasLoadTGA")) << layout;
    }
    LogCapture log;
    EXPECT_FALSE(KxTileMapAtlas::tileMapAtlasWithTileFile(dir.file("absent.png"), dir.file("layout.tga"), 16, 16));
}
