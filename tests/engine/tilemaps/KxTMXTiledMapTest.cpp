/*
 * Builds small TMX maps as XML text in a temporary folder, loads them with
 * KxTMXTiledMap::tiledMapWithTMXFile, and checks several things about the result: the layers,
 * tilesets, properties, object groups, the quads in each layer's texture atlas, and how tiles are
 * picked, changed and removed. The tileset and layer helpers each write one element, and layer
 * data is gzip-compressed and base64-encoded through tmxData. The fixture's load wraps the body in
 * a map header, writes it to map.tmx and reads it back. Tests that draw add the map to a scene and
 * take a shot with show. One test points the bundle's resource path at the temporary folder and
 * sets it back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KxScene.h"
#include "engine/graphics/KxSprite.h"
#include "engine/support/KxPointExtension.h"
#include "engine/tilemaps/KxTMXTiledMap.h"
#include "platform/Bundle.h"
#include "platform/KxAssert.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/tilemaps/TMXFixtures.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Tiles are square, with side tile. The name attribute is built from firstGid, so two tilesets in
// one map get different names only when their first GIDs differ.
std::string tileset(int firstGid, int tile, const std::string& image = "tiles.png")
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"set" + std::to_string(firstGid) +
           "\" tilewidth=\"" + std::to_string(tile) + "\" tileheight=\"" + std::to_string(tile) +
           "\"><image source=\"" + image + "\"/></tileset>\n";
}

// extra is pasted as-is into the opening tag, so it must hold whole attributes such as x="2"
// y="1". properties is placed before the data element. gids go to tmxData in the order given,
// which is row-major: cell index = row × width + column.
std::string layer(const std::string& name, int width, int height, const std::vector<uint32_t>& gids,
                  const std::string& extra = "", const std::string& properties = "")
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" " + extra + ">" + properties + tmxData(gids, "gzip") + "</layer>\n";
}

// A layer of width x height cells, all empty but the listed (cell, GID) pairs.
std::vector<uint32_t> cells(int width, int height, std::vector<std::pair<int, uint32_t>> filled)
{
    // A later pair for the same cell overwrites an earlier one. For example, in a 10-wide layer
    // cell 15 is column 5 of row 1.
    std::vector<uint32_t> gids(size_t(width) * height, 0);
    for (auto [cell, gid] : filled)
        gids[size_t(cell)] = gid;
    return gids;
}

// kx_vertexz takes a number or "automatic". kx_alpha_func is written only when alpha is non-empty,
// and AlphaFuncHidesFaintTilesWithAutomaticVertexZ shows it only acts with automatic vertex Z.
std::string vertexZ(const std::string& value, const std::string& alpha = "")
{
    std::string properties = "<properties><property name=\"kx_vertexz\" value=\"" + value + "\"/>";
    if (!alpha.empty())
        properties += "<property name=\"kx_alpha_func\" value=\"" + alpha + "\"/>";
    return properties + "</properties>";
}

class KxTMXTiledMapTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        attach();
        // 32-pixel tiles, 4 a row, 2 rows: GIDs 1 to 8 of a tileset starting at 1.
        writeTilesetImage(dir.file("tiles.png"), 4, 2, 32);
    }

    // width, height and the tile sizes go only into the map header, because each layer element
    // carries its own size. The map's content size follows the layers, as InvisibleLayersGetNoNode
    // shows with a 10 x 8 header.
    KxRef<KxTMXTiledMap> load(const std::string& body, const std::string& orientation = "orthogonal", int width = 10,
                              int height = 8, int tileWidth = 32, int tileHeight = 32)
    {
        writeText(dir.file("map.tmx"), tmxMap(body, orientation, width, height, tileWidth, tileHeight));
        return KxTMXTiledMap::tiledMapWithTMXFile(dir.file("map.tmx"));
    }

    TempDir dir;
};

// The lower-left vertex of quad i.
KxPoint quadOrigin(KxTMXLayer* layer, uint32_t i)
{
    // i is an atlas position. Atlas positions follow ascending cell index, as atlasIndexArray
    // shows.
    const kxV3F_C4B_T2F_Quad& quad = layer->textureAtlas()->quads()[i];
    return KxPointMake(quad.bl.vertices.x, quad.bl.vertices.y);
}

} // namespace

TEST_F(KxTMXTiledMapTest, OrthogonalLayer)
{
    // Cells 0, 15 and 79 are (0, 0), (5, 1) and (9, 7) of the 10 x 8 layer.
    auto map = load(tileset(1, 32) + layer("ground", 10, 8, cells(10, 8, {{0, 1}, {79, 6}, {15, 3}})));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapSize(), KxSizeMake(10, 8));
    EXPECT_EQ(map->tileSize(), KxSizeMake(32, 32));
    EXPECT_EQ(map->mapOrientation(), kKxTMXOrthogonal);
    EXPECT_EQ(map->contentSize(), KxSizeMake(320, 256));

    KxTMXLayer* ground = map->layerNamed("ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(map->layerNamed("sky"), nullptr);
    // The atlas reserves room for 29 quads in this 80-cell layer, although only 3 cells are
    // filled.
    EXPECT_EQ(ground->textureAtlas()->capacity(), 29u);
    // Row 0 is at the top: y = (8 − 1 − 0) × 32 = 224, and the last row sits at y 0.
    EXPECT_EQ(ground->positionAt(kxp(0, 0)), kxp(0, 224));
    EXPECT_EQ(ground->positionAt(kxp(9, 7)), kxp(288, 0));
    EXPECT_EQ(ground->tileGIDAt(kxp(5, 1)), 3u);
    EXPECT_EQ(ground->tileGIDAt(kxp(9, 7)), 6u);
    EXPECT_EQ(ground->tileGIDAt(kxp(1, 0)), 0u);
    EXPECT_EQ(ground->tileset()->imageSize(), KxSizeMake(128, 64));

    // One quad per tile in cell order, each at its cell with its tile's picture.
    EXPECT_EQ(ground->atlasIndexArray(), (std::vector<uint32_t>{0, 15, 79}));
    ASSERT_EQ(ground->textureAtlas()->totalQuads(), 3u);
    EXPECT_EQ(quadOrigin(ground, 0), kxp(0, 224));
    // Cell 15 is (5, 1), so x = 5 × 32 = 160 and y = (8 − 1 − 1) × 32 = 192.
    EXPECT_EQ(quadOrigin(ground, 1), kxp(160, 192));
    EXPECT_EQ(quadOrigin(ground, 2), kxp(288, 0));
    // GID 6: column 1 of row 1 of a 128 x 64 picture (in a 128 x 64 texture).
    EXPECT_FLOAT_EQ(ground->textureAtlas()->quads()[2].tl.texCoords.u, 32.0f / 128);
    EXPECT_FLOAT_EQ(ground->textureAtlas()->quads()[2].tl.texCoords.v, 32.0f / 64);
}

TEST_F(KxTMXTiledMapTest, IsometricAndHexagonalPositionsAndOffsets)
{
    // Layer b repeats layer a with an offset of x = 2, y = 1, so the isometric layer offset can be
    // checked.
    auto iso = load(tileset(1, 32) + layer("a", 4, 4, cells(4, 4, {{0, 1}})) +
                        layer("b", 4, 4, cells(4, 4, {{0, 1}}), "x=\"2\" y=\"1\""),
                    "isometric", 4, 4, 64, 32);
    ASSERT_TRUE(iso);
    KxTMXLayer* a = iso->layerNamed("a");
    // The expected points step by half a tile from (96, 96) at cell (0, 0). Each column adds 32 to
    // x and takes 16 from y. Each row takes 32 from x and 16 from y.
    EXPECT_EQ(a->positionAt(kxp(0, 0)), kxp(96, 96));
    EXPECT_EQ(a->positionAt(kxp(3, 3)), kxp(96, 0));
    EXPECT_EQ(a->positionAt(kxp(3, 0)), kxp(192, 48));
    // Isometric offset: x = (2 − 1) × 32 = 32 and y = −(2 + 1) × 16 = −48.
    EXPECT_EQ(iso->layerNamed("b")->positionInPixels(), kxp(32, -48));

    auto hex = load(tileset(1, 32) + layer("h", 4, 2, cells(4, 2, {{1, 1}})), "hexagonal", 4, 2, 32, 32);
    ASSERT_TRUE(hex);
    KxTMXLayer* h = hex->layerNamed("h");
    // Hexagonal columns step by three quarters of the 32-pixel width, which is 24. Row 0 of 2 sits
    // one tile up, at y 32.
    EXPECT_EQ(h->positionAt(kxp(0, 0)), kxp(0, 32));
    EXPECT_EQ(h->positionAt(kxp(1, 0)), kxp(24, 16)) << "odd columns sit half a tile lower";
    EXPECT_EQ(h->positionAt(kxp(2, 1)), kxp(48, 0));

    auto ortho = load(tileset(1, 32) + layer("o", 2, 2, cells(2, 2, {{0, 1}}), "x=\"2\" y=\"1\""));
    ASSERT_TRUE(ortho);
    // Orthogonal offset: 2 × 32 to the right and 1 × 32 down, giving (64, −32).
    EXPECT_EQ(ortho->layerNamed("o")->positionInPixels(), kxp(64, -32));
}

TEST_F(KxTMXTiledMapTest, InvisibleLayersGetNoNode)
{
    auto map = load(tileset(1, 32) + layer("first", 2, 2, cells(2, 2, {{0, 1}})) +
                    layer("hidden", 2, 2, cells(2, 2, {{0, 1}}), "visible=\"0\"") +
                    layer("last", 3, 1, cells(3, 1, {{2, 2}}), "opacity=\"0.5\""));
    ASSERT_TRUE(map);
    // Only the two visible layers become children of the map.
    ASSERT_EQ(map->children()->count(), 2u);
    EXPECT_EQ(map->layerNamed("hidden"), nullptr);
    KxTMXLayer* last = map->layerNamed("last");
    // The hidden layer uses no index, so the third layer still gets z order and tag 1.
    EXPECT_EQ(last->zOrder(), 1);
    EXPECT_EQ(last->tag(), 1);
    // 0.5 of 255 is 127.5, which is expected as 127.
    EXPECT_EQ(last->opacity(), 127);
    // The header says 10 x 8 tiles, but the content size is 96 x 64: the widest layer gives 3 × 32
    // and the tallest gives 2 × 32.
    EXPECT_EQ(map->contentSize(), KxSizeMake(96, 64));
}

TEST_F(KxTMXTiledMapTest, VertexZProperties)
{
    // Cells 0 and 5 of the 2 x 3 layer are (0, 0) and (1, 2).
    auto map = load(tileset(1, 32) + layer("auto", 2, 3, cells(2, 3, {{0, 1}, {5, 1}}), "", vertexZ("automatic")) +
                        layer("fixed", 2, 3, cells(2, 3, {{0, 1}}), "", vertexZ("7")),
                    "orthogonal", 2, 3);
    ASSERT_TRUE(map);
    const kxV3F_C4B_T2F_Quad* quads = map->layerNamed("auto")->textureAtlas()->quads();
    // Automatic orthogonal vertex Z is −(layer height − row): row 0 gives −(3 − 0) = −3 and row 2
    // gives −(3 − 2) = −1.
    EXPECT_EQ(quads[0].bl.vertices.z, -3) << "row 0 of 3";
    EXPECT_EQ(quads[1].bl.vertices.z, -1) << "row 2 of 3";
    // A number in kx_vertexz puts the layer's quad at that depth as given.
    EXPECT_EQ(map->layerNamed("fixed")->textureAtlas()->quads()[0].bl.vertices.z, 7);

    auto iso = load(tileset(1, 32) + layer("auto", 2, 3, cells(2, 3, {{5, 1}}), "", vertexZ("automatic")),
                    "isometric", 2, 3);
    ASSERT_TRUE(iso);
    // Cell (1, 2): -((2 + 3) - (1 + 2)).
    EXPECT_EQ(iso->layerNamed("auto")->textureAtlas()->quads()[0].bl.vertices.z, -2);
}

TEST_F(KxTMXTiledMapTest, AlphaFuncHidesFaintTilesWithAutomaticVertexZ)
{
    // One 16-pixel tile, white at alpha 80 (about 0.31).
    std::vector<uint8_t> faint;
    // Alpha 80 of 255 is about 0.31, which lies between the two thresholds tried below, 0.2 and
    // 0.5.
    for (int i = 0; i < 16 * 16; ++i)
        faint.insert(faint.end(), {255, 255, 255, 80});
    platform::Image(16, 16, faint).writePNG(dir.file("faint.png"));
    auto draw = [&](const std::string& properties) {
        auto map = load(tileset(1, 16, "faint.png") + layer("l", 1, 1, {1}, "", properties), "orthogonal", 1, 1, 16, 16);
        EXPECT_TRUE(map);
        auto scene = KxScene::node();
        scene->addChild(map.get());
        platform::Image shot = show(scene.get());
        // GL_ALPHA_TEST must be off again after the frame, whatever properties the layer had.
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        // Pixel (8, 8) from the bottom-left is the middle of the only tile; the shot's rows count
        // from the top of 480. Its red channel shows whether the faint tile was drawn.
        return int(shot.pixel(8, 480 - 8)[0]);
    };
    // A threshold of 0.2 is below the tile's 0.31, so the tile draws. A threshold of 0.5 is above
    // it, so the red channel reads 0.
    EXPECT_GT(draw(vertexZ("automatic", "0.2")), 40);
    EXPECT_EQ(draw(vertexZ("automatic", "0.5")), 0);
    EXPECT_GT(draw(vertexZ("0", "0.5")), 40) << "the alpha test only comes with automatic vertex Z";
}

TEST_F(KxTMXTiledMapTest, PickingSettingAndRemovingTiles)
{
    // Cells 1, 3 and 6 of the 4 x 2 layer are (1, 0), (3, 0) and (2, 1).
    auto map = load(tileset(1, 32) + layer("l", 4, 2, cells(4, 2, {{1, 1}, {3, 2}, {6, 3}})), "orthogonal", 4, 2);
    ASSERT_TRUE(map);
    KxTMXLayer* l = map->layerNamed("l");

    KxSprite* picked = l->tileAt(kxp(3, 0));
    ASSERT_TRUE(picked);
    EXPECT_EQ(l->tileAt(kxp(3, 0)), picked);
    // The tag is the cell index, 3 + 0 × 4 = 3. Atlas index 1 is the cell's place among the filled
    // cells {1, 3, 6}.
    EXPECT_EQ(picked->tag(), 3);
    EXPECT_EQ(picked->atlasIndex(), 1u);
    // The sprite's position is (3 × 32, (2 − 0 − 1) × 32) = (96, 32).
    EXPECT_EQ(picked->positionInPixels(), kxp(96, 32));
    EXPECT_EQ(l->tileAt(kxp(0, 0)), nullptr);
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 3u) << "a picked tile shares its quad";

    // A new GID on the picked cell keeps the sprite and changes its picture.
    l->setTileGID(5, kxp(3, 0));
    EXPECT_EQ(l->tileAt(kxp(3, 0)), picked);
    // GID 5 is tile 4, which is column 0 of row 1 in the 4-wide picture, so its rect starts at (0,
    // 32).
    EXPECT_EQ(picked->textureRectInPixels(), KxRectMake(0, 32, 32, 32));
    EXPECT_EQ(l->tileGIDAt(kxp(3, 0)), 5u);

    // Filling cell 2, between cells 1 and 3, keeps the quads in cell order.
    l->setTileGID(4, kxp(2, 0));
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{1, 2, 3, 6}));
    // Cell 2 comes before cell 3, so inserting it moves the picked sprite from atlas index 1 to 2.
    EXPECT_EQ(picked->atlasIndex(), 2u);
    // Cell 2 is (2, 0), so its quad starts at (64, (2 − 0 − 1) × 32) = (64, 32).
    EXPECT_EQ(quadOrigin(l, 1), kxp(64, 32));
    map->visit();
    EXPECT_EQ(quadOrigin(l, 2), kxp(96, 32)) << "the picked tile still draws its own cell";

    // A new GID on a cell without sprite rewrites its quad.
    l->setTileGID(8, kxp(2, 1));
    // Cell (2, 1) is cell 6, now at atlas index 3. GID 8 is tile 7 in column 3, so u = 3 × 32 /
    // 128.
    EXPECT_FLOAT_EQ(l->textureAtlas()->quads()[3].tl.texCoords.u, 96.0f / 128);

    // GID 0 removes; removing an empty cell does nothing.
    l->setTileGID(0, kxp(1, 0));
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{2, 3, 6}));
    // Removing cell 1 moves the picked sprite back to atlas index 1.
    EXPECT_EQ(picked->atlasIndex(), 1u);
    l->removeTileAt(kxp(1, 0));
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 3u);

    // Removing the picked tile's cell removes the sprite and its quad.
    KxRef<KxSprite> keep(picked);
    l->removeTileAt(kxp(3, 0));
    EXPECT_EQ(l->children()->count(), 0u);
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{2, 6}));
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 2u);

    // Removing a picked sprite as a child empties its cell.
    KxSprite* other = l->tileAt(kxp(2, 1));
    l->removeChild(other, true);
    EXPECT_EQ(l->tileGIDAt(kxp(2, 1)), 0u);
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<uint32_t>{2}));

    // Column 4 is outside the 4-wide layer. A plain sprite added directly as a child is refused as
    // well.
    EXPECT_THROW(l->setTileGID(1, kxp(4, 0)), KxAssertionError);
    EXPECT_THROW(l->addChild(KxSprite::sprite().get(), 0, 0), KxAssertionError);
    // After releaseMap the GIDs can no longer be read, but the atlas still holds the quad of cell
    // 2.
    l->releaseMap();
    EXPECT_THROW(l->tileGIDAt(kxp(0, 0)), KxAssertionError);
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 1u) << "a released layer still draws";
}

TEST_F(KxTMXTiledMapTest, TilesetsPropertiesAndObjects)
{
    writeTilesetImage(dir.file("second.png"), 2, 1, 32);
    // The second tileset starts at GID 20, so its tile id 1 is GID 21, which carries the kind
    // property. Layer "first" uses only GIDs of tileset 1, layer "second" only GID 21, and layer
    // "empty" no tile at all.
    std::string body = "<properties><property name=\"level\" value=\"3\"/></properties>\n" + tileset(1, 32) +
                       "<tileset firstgid=\"20\" tilewidth=\"32\" tileheight=\"32\"><image source=\"second.png\"/>"
                       "<tile id=\"1\"><properties><property name=\"kind\" value=\"door\"/></properties></tile>"
                       "</tileset>\n" +
                       layer("first", 2, 1, {8, 1}) + layer("second", 2, 1, {0, 21}) + layer("empty", 2, 1, {0, 0}) +
                       "<objectgroup name=\"spawns\"><object name=\"hero\" x=\"32\" y=\"0\" height=\"32\"/></objectgroup>";
    auto map = load(body, "orthogonal", 2, 1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layerNamed("first")->tileset()->firstGid(), 1u);
    EXPECT_EQ(map->layerNamed("second")->tileset()->firstGid(), 20u);
    // A layer with no tiles has no tileset and no quads.
    EXPECT_EQ(map->layerNamed("empty")->tileset(), nullptr);
    EXPECT_EQ(map->layerNamed("empty")->textureAtlas()->totalQuads(), 0u);

    EXPECT_EQ(map->propertyNamed("level"), KxValue("3"));
    EXPECT_TRUE(map->propertyNamed("none").isNull());
    ASSERT_TRUE(map->propertiesForGID(21));
    EXPECT_EQ(map->propertiesForGID(21)->at("kind"), KxValue("door"));
    // GID 22 falls in the second tileset but has no properties of its own.
    EXPECT_EQ(map->propertiesForGID(22), nullptr);
    ASSERT_TRUE(map->groupNamed("spawns"));
    // The object's x attribute comes back as the number 32.
    EXPECT_EQ(map->objectGroupNamed("spawns")->objectNamed("hero")["x"], KxValue(32));
    EXPECT_EQ(map->objectGroupNamed("nobody"), nullptr);
}

// A tileset file names its image from its own folder; a map that keeps the image beside
// itself instead has it found there when the tileset's folder holds none, or when that
// folder's reading leads out of the resources.
TEST_F(KxTMXTiledMapTest, ExternalTilesetImageBesideTheTilesetOrBesideTheMap)
{
    std::filesystem::create_directories(dir.file("sets"));
    std::filesystem::create_directories(dir.file("maps"));
    writeTilesetImage(dir.file("sets/own.png"), 2, 1, 32);
    writeTilesetImage(dir.file("sets/both.png"), 2, 1, 32);
    writeTilesetImage(dir.file("both.png"), 4, 2, 32);
    // The resource path becomes the temporary folder so file names are checked against it; the old
    // path is put back after the last check.
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string resources = bundle.resourcePath();
    bundle.setResourcePath(dir.path());
    // Each case writes a tileset file and a map that names it. path and size show which image was
    // loaded; the two both.png files differ in size, 64 x 32 in sets and 128 x 64 at the top.
    const struct {
        const char* layout;
        const char* map;
        const char* tilesetFile;
        const char* tilesetSource;  // as the map names it
        const char* image;          // as the tileset names it
        std::string path;
        KxSize size;
    } cases[] = {
        {"beside the tileset", "map.tmx", "sets/set.tsx", "sets/set.tsx", "own.png", dir.file("sets/own.png"),
         KxSizeMake(64, 32)},
        {"beside the map", "map.tmx", "sets/set.tsx", "sets/set.tsx", "tiles.png", dir.file("tiles.png"),
         KxSizeMake(128, 64)},
        {"beside both: the tileset's folder first", "map.tmx", "sets/set.tsx", "sets/set.tsx", "both.png",
         dir.file("sets/both.png"), KxSizeMake(64, 32)},
        {"a map in a subfolder, its tileset one folder up, the image named from the map's folder", "maps/map.tmx",
         "set.tsx", "../set.tsx", "../tiles.png", dir.file("tiles.png"), KxSizeMake(128, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Case 4 writes set.tsx at the top and maps/map.tmx. The check after the loop reuses that
        // map with a rewritten set.tsx.
        writeText(dir.file(c.tilesetFile), "<?xml version=\"1.0\"?>\n" + tileset(1, 32, c.image));
        writeText(dir.file(c.map), tmxMap("<tileset firstgid=\"1\" source=\"" + std::string(c.tilesetSource) +
                                              "\"/>\n" + layer("l", 2, 1, {1, 2}),
                                          "orthogonal", 2, 1, 32, 32));
        auto map = KxTMXTiledMap::tiledMapWithTMXFile(dir.file(c.map));
        EXPECT_TRUE(map);
        if (!map)
            continue;
        const KxTMXTilesetInfo* set = map->layerNamed("l")->tileset();
        EXPECT_EQ(set->sourceImage(), c.path);
        EXPECT_EQ(set->imageSize(), c.size);
    }
    // Neither reading stays within the resources.
    writeText(dir.file("set.tsx"), "<?xml version=\"1.0\"?>\n" + tileset(1, 32, "../../tiles.png"));
    LogCapture log;
    EXPECT_FALSE(KxTMXTiledMap::tiledMapWithTMXFile(dir.file("maps/map.tmx")));
    EXPECT_TRUE(log.hasError("TMX: refused file name \"../../tiles.png\""));
    bundle.setResourcePath(resources);
}

TEST_F(KxTMXTiledMapTest, UnbuildableMapsAreRefused)
{
    writeTilesetImage(dir.file("second.png"), 2, 1, 32);
    struct Case {
        const char* what;
        std::string body;
        std::string orientation;
        const char* error;
    };
    // Each body fits a 2 x 1 map, and error is a fragment that must appear in a logged message.
    // GID 9 is one past the 8 tiles of the default picture. GID 1 belongs to the first tileset and
    // GID 20 to the second.
    const std::vector<Case> cases = {
        {"two tilesets in a layer", tileset(1, 32) + tileset(20, 32, "second.png") + layer("l", 2, 1, {1, 20}),
         "orthogonal", "Only 1 tilset per layer"},
        {"GID beyond the image", tileset(1, 32) + layer("l", 2, 1, {1, 9}), "orthogonal", "beyond the 8 tiles"},
        {"missing image", tileset(1, 32, "absent.png") + layer("l", 2, 1, {1, 1}), "orthogonal",
         "cannot load the tileset image"},
        {"no tileset", layer("l", 2, 1, {0, 0}), "orthogonal", "Map not found"},
        {"hexagonal offset", tileset(1, 32) + layer("l", 2, 1, {1, 1}, "x=\"1\""), "hexagonal",
         "offset for hexagonal map"},
        {"hexagonal vertex Z", tileset(1, 32) + layer("l", 2, 1, {1, 1}, "", vertexZ("automatic")), "hexagonal",
         "automatic vertex Z"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(load(c.body, c.orientation, 2, 1)) << c.what;
        // On failure the message shows the last logged error, or nothing if no error was logged.
        EXPECT_TRUE(log.hasError(c.error)) << c.what << ": " << (log.errors().empty() ? "" : log.errors().back());
    }
    // The capture collects whatever error is logged for the missing map file.
    LogCapture log;
    EXPECT_FALSE(KxTMXTiledMap::tiledMapWithTMXFile(dir.file("absent.tmx")));
}

TEST_F(KxTMXTiledMapTest, SmallOrthogonalMapDraws)
{
    // 4 x 2 tiles of 16 pixels with 2 pixels between tiles and a 1-pixel border make a 72 x 36
    // picture. This matches the spacing and margin in the tileset element below.
    writeTilesetImage(dir.file("spaced.png"), 4, 2, 16, 2, 1);
    std::vector<uint32_t> ground;
    // Each ground GID depends on (x + y) % 4, so GIDs 1 to 4 repeat along diagonals.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ground.push_back(uint32_t(1 + (x + y) % 4));
    // The things layer holds GIDs 5 to 8 on cells 9, 18, 27 and 36, the diagonal from (1, 1) to
    // (4, 4), at half opacity.
    auto map = load("<tileset firstgid=\"1\" tilewidth=\"16\" tileheight=\"16\" spacing=\"2\" margin=\"1\">"
                    "<image source=\"spaced.png\"/></tileset>\n" +
                        layer("ground", 8, 6, ground) +
                        layer("things", 8, 6, cells(8, 6, {{9, 5}, {18, 6}, {27, 7}, {36, 8}}), "opacity=\"0.5\""),
                    "orthogonal", 8, 6, 16, 16);
    ASSERT_TRUE(map);
    map->setPosition(kxp(96, 192));
    // Picking (2, 2) gives that tile a sprite, so it can be scaled on its own.
    map->layerNamed("things")->tileAt(kxp(2, 2))->setScale(1.5f);
    auto scene = KxScene::node();
    scene->addChild(map.get());
    EXPECT_TRUE(matchesGolden("engine/tilemaps/orthogonal_map", show(scene.get())));
}
