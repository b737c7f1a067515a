/*
 * Tests for the TMX map reader. Maps are read either from XML text, with a folder name that
 * prefixes relative file names ("maps" by default), or from a file. The tests cover tilesets,
 * layers, object groups, properties, orientation words and tile rectangles. They also cover
 * refusals: malformed data, file names or links that lead out of the main bundle's resource
 * folder, and external tilesets that name other tilesets. Tests that change the bundle's resource
 * path, the current folder or the content scale set them back themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/KxContentScale.h"
#include "engine/tilemaps/KxTMXMapInfo.h"
#include "platform/Bundle.h"
#include "tests/engine/tilemaps/TMXFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

KxRef<KxTMXMapInfo> readMap(const std::string& xml, const std::string& folder = "maps")
{
    // The string's bytes are passed without copying. The folder is the one relative names are
    // joined to, as in "maps/tiles.png".
    return KxTMXMapInfo::formatWithXML({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()}, folder);
}

// Spacing 2 and margin 1 are checked below, and the property on tile id 3 is stored under gid 4
// (firstgid 1 plus 3).
const std::string kTileset =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"16\" tileheight=\"16\" spacing=\"2\" margin=\"1\">\n"
    "  <image source=\"tiles.png\" width=\"64\" height=\"64\"/>\n"
    "  <tile id=\"3\"><properties><property name=\"solid\" value=\"yes\"/></properties></tile>\n"
    "</tileset>\n";

// Twelve cells fill a 4 by 3 layer. 70000 checks that a gid above 16 bits is kept whole.
const std::vector<uint32_t> kCells = {1, 2, 0, 4, 0, 0, 7, 70000, 9, 10, 11, 0};

} // namespace

TEST(KxTMXMapInfoTest, ReadsMapTilesetsAndLayers)
{
    // The same cells are written in three encodings by tmxData. Each layer must read back to
    // kCells.
    std::string body = kTileset +
                       "<layer name=\"plain\" width=\"4\" height=\"3\">" + tmxData(kCells) + "</layer>\n"
                       "<layer name=\"gz\" width=\"4\" height=\"3\" visible=\"0\" opacity=\"0.5\" x=\"2\" y=\"-1\">" +
                       tmxData(kCells, "gzip") + "</layer>\n"
                       "<layer name=\"z\" width=\"4\" height=\"3\" visible=\"false\">" + tmxData(kCells, "zlib") +
                       "<properties><property name=\"kx_vertexz\" value=\"automatic\"/></properties></layer>\n";
    auto info = readMap(tmxMap(body, "isometric", 4, 3, 32, 16));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->orientation(), kKxTMXIsometric);
    EXPECT_EQ(info->mapSize(), KxSizeMake(4, 3));
    EXPECT_EQ(info->tileSize(), KxSizeMake(32, 16));

    ASSERT_EQ(info->tilesets().size(), 1u);
    const KxTMXTilesetInfo& tileset = *info->tilesets()[0];
    EXPECT_EQ(tileset.name(), "ground");
    EXPECT_EQ(tileset.firstGid(), 1u);
    EXPECT_EQ(tileset.tileSize(), KxSizeMake(16, 16));
    EXPECT_EQ(tileset.spacing(), 2u);
    EXPECT_EQ(tileset.margin(), 1u);
    EXPECT_EQ(tileset.sourceImage(), "maps/tiles.png");
    // Tile id 3 of a tileset with firstgid 1 is gid 4.
    EXPECT_EQ(info->tileProperties().at(4).at("solid"), KxValue("yes"));

    ASSERT_EQ(info->layers().size(), 3u);
    for (const auto& layer : info->layers()) {
        EXPECT_EQ(layer->tiles(), kCells) << layer->name();
        EXPECT_EQ(layer->layerSize(), KxSizeMake(4, 3));
        EXPECT_EQ(layer->minGID(), 100000u) << "the reader leaves the bounds as they start";
        EXPECT_EQ(layer->maxGID(), 0u);
    }
    EXPECT_TRUE(info->layers()[0]->visible());
    // An opacity of 1 gives 255. An opacity of 0.5 gives 127, since 127.5 is cut down, not
    // rounded.
    EXPECT_EQ(info->layers()[0]->opacity(), 255);
    EXPECT_FALSE(info->layers()[1]->visible());
    EXPECT_EQ(info->layers()[1]->opacity(), 127);
    // The layer's x and y attributes become its offset as given, without scaling by the tile size.
    EXPECT_EQ(info->layers()[1]->offset(), KxPointMake(2, -1));
    EXPECT_TRUE(info->layers()[2]->visible()) << "only \"0\" hides a layer";
    EXPECT_EQ(info->layers()[2]->properties().at("kx_vertexz"), KxValue("automatic"));
}

TEST(KxTMXMapInfoTest, OrientationWords)
{
    struct Case {
        const char* word;
        int32_t orientation;
    };
    for (Case c : {Case{"orthogonal", kKxTMXOrthogonal}, Case{"isometric", kKxTMXIsometric},
                   Case{"hexagonal", kKxTMXHexagonal}, Case{"staggered", kKxTMXOrthogonal}}) {
        auto info = readMap(tmxMap(kTileset, c.word));
        ASSERT_TRUE(info) << c.word;
        EXPECT_EQ(info->orientation(), c.orientation) << c.word;
    }
}

TEST(KxTMXMapInfoTest, ObjectGroupsAndProperties)
{
    // Map properties come before the tileset: a tile's end leaves its properties open.
    std::string body = "<properties><property name=\"title\" value=\"cave\"/><property name=\"gone\" value=\"1\"/>"
                       "<property name=\"gone\"/><property value=\"nameless\"/></properties>\n" + kTileset +
                       "<objectgroup name=\"spawns\" x=\"1\" y=\"2\">\n"
                       " <properties><property name=\"team\" value=\"red\"/></properties>\n"
                       " <object name=\"hero\" type=\"player\" x=\"10\" y=\"0\" width=\"20\" height=\"32\">\n"
                       "  <properties><property name=\"hp\" value=\"3\"/></properties>\n"
                       " </object>\n"
                       " <property name=\"stray\" value=\"ignored\"/>\n"
                       " <object x=\"5\" y=\"6\"><properties><property name=\"y\" value=\"99\"/></properties></object>\n"
                       "</objectgroup>\n";
    auto info = readMap(tmxMap(body, "orthogonal", 10, 10, 32, 32));
    ASSERT_TRUE(info);
    // The nameless property is dropped. The second "gone", which has no value, leaves no "gone"
    // entry at all.
    EXPECT_EQ(info->properties(), (KxValue::Dictionary{{"title", "cave"}}));

    ASSERT_EQ(info->objectGroups().size(), 1u);
    const KxTMXObjectGroup& group = *info->objectGroups()[0];
    EXPECT_EQ(group.groupName(), "spawns");
    // The group's x and y are in tiles and are scaled by the 32-pixel tile size: (1, 2) becomes
    // (32, 64).
    EXPECT_EQ(group.positionOffset(), KxPointMake(32, 64));
    EXPECT_EQ(group.propertyNamed("team"), KxValue("red"));
    EXPECT_TRUE(group.propertyNamed("stray").isNull()) << "a property after an object's end is ignored";
    EXPECT_TRUE(group.propertyNamed("missing").isNull());
    ASSERT_EQ(group.objects().size(), 2u);

    const KxValue& hero = group.objectNamed("hero");
    EXPECT_EQ(hero["type"], KxValue("player"));
    // The group's x offset is added: 10 + 32 = 42.
    EXPECT_EQ(hero["x"], KxValue(42));
    // 10 tiles of 32 less (0 + 64) less the height 32.
    EXPECT_EQ(hero["y"], KxValue(224));
    // Width and height stay as the strings they were written as, while x and y become numbers.
    EXPECT_EQ(hero["width"], KxValue("20"));
    EXPECT_EQ(hero["height"], KxValue("32"));
    EXPECT_EQ(hero["hp"], KxValue("3"));
    EXPECT_TRUE(group.objectNamed("nobody").isNull());

    const KxValue& second = group.objects()[1];
    EXPECT_FALSE(second.contains("name"));
    EXPECT_FALSE(second.contains("width"));
    // The object's own properties are applied after its attributes, so a property named "y"
    // replaces the computed value.
    EXPECT_EQ(second["y"], KxValue("99")) << "a property can replace y";
}

TEST(KxTMXMapInfoTest, ObjectYCountsFromTheMapBottom)
{
    std::string body = kTileset + "<objectgroup name=\"g\"><object name=\"o\" x=\"0\" y=\"0\" height=\"32\"/></objectgroup>";
    auto info = readMap(tmxMap(body, "orthogonal", 10, 10, 32, 32));
    ASSERT_TRUE(info);
    // With no group offset: 10 × 32 − 0 − 32 = 288.
    EXPECT_EQ(info->objectGroups()[0]->objectNamed("o")["y"], KxValue(288));
}

TEST(KxTMXMapInfoTest, ExternalTilesetTakesTheReferringFirstGid)
{
    TempDir dir;
    writeBytes(dir.file("set.tsx"),
               [] {
                   std::string tsx = "<?xml version=\"1.0\"?>\n<tileset firstgid=\"7\" name=\"outside\" "
                                     "tilewidth=\"8\" tileheight=\"8\"><image source=\"set.png\"/>"
                                     "<tile id=\"2\"><properties><property name=\"k\" value=\"v\"/></properties>"
                                     "</tile></tileset>";
                   return KxBytes(tsx.begin(), tsx.end());
               }());
    std::string map = tmxMap("<tileset firstgid=\"101\" source=\"set.tsx\"/>\n"
                             "<properties><property name=\"after\" value=\"map\"/></properties>");
    writeBytes(dir.file("map.tmx"), KxBytes(map.begin(), map.end()));

    // The map is read from a file, so relative names resolve from that file's folder.
    auto info = KxTMXMapInfo::formatWithTMXFile(dir.file("map.tmx"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->filename(), dir.file("map.tmx"));
    ASSERT_EQ(info->tilesets().size(), 1u);
    // The tileset file's own firstgid of 7 is replaced by the 101 of the element that refers to
    // it, so tile id 2 becomes gid 103.
    EXPECT_EQ(info->tilesets()[0]->firstGid(), 101u);
    EXPECT_EQ(info->tilesets()[0]->name(), "outside");
    EXPECT_EQ(info->tilesets()[0]->sourceImage(), dir.file("set.png"));
    EXPECT_EQ(info->tileProperties().at(103).at("k"), KxValue("v"));
    EXPECT_EQ(info->properties().at("after"), KxValue("map")) << "the map goes on after the tileset file";
}

// Map editors name files from the folder of the file that names them, often through "..":
// maps/, tilesets/ and images/ side by side in the resources.
TEST(KxTMXMapInfoTest, ParentFolderNamesResolveWithinTheResources)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("maps"));
    std::filesystem::create_directories(dir.file("tilesets"));
    writeText(dir.file("tilesets/set.tsx"), "<?xml version=\"1.0\"?>\n<tileset name=\"shared\" tilewidth=\"8\" "
                                            "tileheight=\"8\"><image source=\"../images/set.png\"/></tileset>");
    writeText(dir.file("maps/map.tmx"),
              tmxMap("<tileset firstgid=\"1\" source=\"../tilesets/set.tsx\"/>\n"
                     "<tileset firstgid=\"50\" tilewidth=\"8\" tileheight=\"8\"><image source=\"../images/own.png\"/></tileset>"));
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string resources = bundle.resourcePath();

    // With the resources set to the temporary folder, "../" from maps/ may reach the sibling
    // folders tilesets/ and images/.
    bundle.setResourcePath(dir.path());
    auto info = KxTMXMapInfo::formatWithTMXFile(dir.file("maps/map.tmx"));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->tilesets().size(), 2u);
    EXPECT_EQ(info->tilesets()[0]->sourceImage(), dir.file("images/set.png"));
    EXPECT_EQ(info->tilesets()[1]->sourceImage(), dir.file("images/own.png"));
    // XML read from memory joins names to the folder "maps" and collapses the "..".
    auto inMemory = readMap(tmxMap("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"../images/a.png\"/></tileset>"));
    ASSERT_TRUE(inMemory);
    EXPECT_EQ(inMemory->tilesets()[0]->sourceImage(), "images/a.png");

    // Kept outside the resources, the map may name files only below its own folder.
    TempDir elsewhere;
    // Once the map lies outside the resources, only names below its own folder are allowed, and
    // the whole read fails.
    bundle.setResourcePath(elsewhere.path());
    LogCapture log;
    EXPECT_FALSE(KxTMXMapInfo::formatWithTMXFile(dir.file("maps/map.tmx")));
    EXPECT_TRUE(log.hasError("out of the map's resource folder"));
    bundle.setResourcePath(resources);
}

// The text of a name stays inside, but a link on its way leads out: where the file really is
// decides. A link that stays inside the resources is followed.
TEST(KxTMXMapInfoTest, LinksOutOfTheResourcesAreRefused)
{
    TempDir dir;
    TempDir outside;
    std::filesystem::create_directories(dir.file("maps"));
    std::filesystem::create_directories(dir.file("images"));
    writeText(outside.file("set.tsx"), "<?xml version=\"1.0\"?>\n<tileset name=\"away\" tilewidth=\"8\" "
                                       "tileheight=\"8\"><image source=\"a.png\"/></tileset>");
    writeText(outside.file("a.png"), "picture");
    writeText(outside.file("b-hd.png"), "picture");
    writeText(dir.file("images/b.png"), "picture");
    // The links set up are: maps/away to the outside folder, maps/set.tsx to an outside file, and
    // images/b-hd.png to an outside file. maps/pictures links to images/, which stays inside.
    std::filesystem::create_directory_symlink(outside.path(), dir.file("maps/away"));
    std::filesystem::create_symlink(outside.file("set.tsx"), dir.file("maps/set.tsx"));
    std::filesystem::create_symlink(outside.file("b-hd.png"), dir.file("images/b-hd.png"));
    std::filesystem::create_directory_symlink(dir.file("images"), dir.file("maps/pictures"));
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string resources = bundle.resourcePath();
    bundle.setResourcePath(dir.path());

    const auto image = [](const std::string& source) {
        return tmxMap("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"" + source +
                      "\"/></tileset>");
    };
    const struct {
        const char* what;
        std::string xml;
    } refused[] = {
        {"an image through a linked folder", image("away/a.png")},
        {"a linked tileset file", tmxMap("<tileset firstgid=\"1\" source=\"set.tsx\"/>")},
        {"a tileset through a linked folder", tmxMap("<tileset firstgid=\"1\" source=\"away/set.tsx\"/>")},
        {"a linked double-resolution variant", image("../images/b.png")},
    };
    // Scale 2 makes the reader look at the "-hd" variant of b.png, which is a link that leads out,
    // so the map is refused even though b.png itself is inside.
    kxContentScaleFactor = 2;
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_FALSE(readMap(c.xml)) << c.what;
        EXPECT_TRUE(log.hasError("out of the map's resource folder")) << c.what;
    }
    kxContentScaleFactor = 1;
    // The pictures link resolves inside the resources, so it is followed. The name is kept as
    // written, not replaced by where the link leads.
    auto inside = readMap(image("pictures/b.png"));
    bundle.setResourcePath(resources);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->tilesets()[0]->sourceImage(), "maps/pictures/b.png");
}

// A tileset file's image missing beside it is taken from the map's folder only where that
// file really lies within the resources.
TEST(KxTMXMapInfoTest, AnImageBesideTheMapIsTakenOnlyWithinTheResources)
{
    TempDir dir;
    TempDir outside;
    std::filesystem::create_directories(dir.file("maps/sets"));
    writeText(dir.file("maps/sets/set.tsx"), "<?xml version=\"1.0\"?>\n<tileset name=\"s\" tilewidth=\"8\" "
                                             "tileheight=\"8\"><image source=\"linked.png\"/></tileset>");
    writeText(outside.file("a.png"), "picture");
    std::filesystem::create_symlink(outside.file("a.png"), dir.file("maps/linked.png"));
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string resources = bundle.resourcePath();
    bundle.setResourcePath(dir.path());
    auto info = readMap(tmxMap("<tileset firstgid=\"1\" source=\"sets/set.tsx\"/>"));
    bundle.setResourcePath(resources);
    ASSERT_TRUE(info);
    // The image name stays in the tileset's folder, because the same-named file in the map's
    // folder is a link that leads out.
    EXPECT_EQ(info->tilesets()[0]->sourceImage(), "maps/sets/linked.png");
}

// A tileset missing from the resources is missing: a file (here a link) of that name in the
// current folder is not read in its place.
TEST(KxTMXMapInfoTest, ATilesetMissingFromTheResourcesIsNotLookedForElsewhere)
{
    TempDir resources;
    TempDir current;
    TempDir outside;
    std::filesystem::create_directories(resources.file("maps"));
    std::filesystem::create_directories(current.file("maps"));
    writeText(outside.file("set.tsx"), "<?xml version=\"1.0\"?>\n<tileset name=\"away\" tilewidth=\"8\" "
                                       "tileheight=\"8\"><image source=\"a.png\"/></tileset>");
    std::filesystem::create_symlink(outside.file("set.tsx"), current.file("maps/set.tsx"));
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string previousResources = bundle.resourcePath();
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    bundle.setResourcePath(resources.path());
    // The current folder holds a maps/set.tsx link. The read must not find it through a relative
    // lookup.
    std::filesystem::current_path(current.path());
    LogCapture log;
    const bool read = readMap(tmxMap("<tileset firstgid=\"1\" source=\"set.tsx\"/>")) != nullptr;
    std::filesystem::current_path(previousFolder);
    bundle.setResourcePath(previousResources);
    EXPECT_FALSE(read);
    // The error names the path inside the resources that was looked for.
    EXPECT_TRUE(log.hasError(resources.file("maps/set.tsx"))) << "looked for in the resources";
}

TEST(KxTMXMapInfoTest, RectForGID)
{
    KxTMXTilesetInfo tileset;
    // The setters build a tileset by hand, with no file involved.
    tileset.setFirstGid(5);
    tileset.setTileSize(KxSizeMake(32, 32));
    tileset.setSpacing(2);
    tileset.setMargin(1);
    tileset.setImageSize(KxSizeMake(256, 128));
    // Seven columns fit in 256 pixels (1 + 7×32 + 6×2 + 1 = 238, while eight would need 272), and
    // three rows fit in 128. Gid 14 is index 9, so column 2 and row 1: x = 1 + 2×34 = 69 and y = 1
    // + 34 = 35.
    EXPECT_EQ(tileset.rectForGID(5 + 9), KxRectMake(69, 35, 32, 32));
    EXPECT_EQ(tileset.rectForGID(5), KxRectMake(1, 1, 32, 32));
    EXPECT_EQ(tileset.tileCount(), 7u * 3u);

    // Narrower than one tile: one column, no whole tile.
    tileset.setImageSize(KxSizeMake(16, 16));
    // Gid 6 is index 1. With a single column that is row 1, so y is 35.
    EXPECT_EQ(tileset.rectForGID(6), KxRectMake(1, 35, 32, 32));
    EXPECT_EQ(tileset.tileCount(), 0u);
}

TEST(KxTMXMapInfoTest, MalformedMapsAreRefused)
{
    KxBytes cells = gidBytes(kCells);
    KxBytes gz = deflateBytes(cells, true);
    // Half of a gzip stream, which cannot inflate completely.
    KxBytes truncated(gz.begin(), gz.begin() + long(gz.size() / 2));
    // Thirteen gids, one more than a 4 by 3 layer holds, so the inflated data is too long.
    KxBytes longer = deflateBytes(gidBytes(std::vector<uint32_t>(13, 1)), true);
    auto layer = [](const std::string& data, const std::string& size = "width=\"4\" height=\"3\"") {
        return kTileset + "<layer name=\"l\" " + size + ">" + data + "</layer>";
    };
    struct Case {
        const char* what;
        std::string xml;
        const char* error;
    };
    // Each case must return no map and log an error containing the given text. The "zlib
    // compression" case here carries gzip data and is reported as unsupported.
    const std::vector<Case> cases = {
        {"not XML", "<map><layer></map>", "Error parsing file"},
        {"empty", "", "Error parsing file"},
        {"CSV data", tmxMap(layer("<data encoding=\"csv\">1,2,3</data>")), "Only base64 and/or gzip"},
        {"plain XML tiles", tmxMap(layer("<data><tile gid=\"1\"/></data>")), "Only base64 and/or gzip"},
        {"zlib compression", tmxMap(layer("<data encoding=\"base64\" compression=\"zlib\">" + base64Encode(gz) + "</data>")),
         "unsupported compression method"},
        {"bad base64", tmxMap(layer("<data encoding=\"base64\">A</data>")), "does not decode"},
        {"truncated gzip",
         tmxMap(layer("<data encoding=\"base64\" compression=\"gzip\">" + base64Encode(truncated) + "</data>")),
         "does not inflate"},
        {"gzip too long", tmxMap(layer("<data encoding=\"base64\" compression=\"gzip\">" + base64Encode(longer) + "</data>")),
         "does not inflate"},
        {"short data", tmxMap(layer(tmxData({1, 2, 3}))), "bytes of tile data"},
        {"no data", tmxMap(layer("")), "has no tile data"},
        {"absurd layer", tmxMap(layer(tmxData(kCells), "width=\"60000\" height=\"60000\"")), "out of range"},
        {"negative layer", tmxMap(layer(tmxData(kCells), "width=\"-4\" height=\"-3\"")), "out of range"},
        {"absurd map", tmxMap(kTileset, "orthogonal", 1 << 20, 4), "map size"},
        {"huge opacity", tmxMap(kTileset + "<layer name=\"l\" width=\"0\" height=\"0\" opacity=\"1e300\"></layer>"),
         "opacity"},
        {"zero tile", tmxMap("<tileset firstgid=\"1\" tilewidth=\"0\" tileheight=\"16\"/>"), "tile size"},
        {"negative spacing", tmxMap("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\" spacing=\"-3\"/>"),
         "spacing"},
        {"tileset climbing out", tmxMap("<tileset firstgid=\"1\" source=\"../../secret.tsx\"/>"), "out of the map's resource folder"},
        {"tileset deeper climb", tmxMap("<tileset firstgid=\"1\" source=\"sub/../../../x.tsx\"/>"), "out of the map's resource folder"},
        {"absolute tileset", tmxMap("<tileset firstgid=\"1\" source=\"/etc/passwd\"/>"), "out of the map's resource folder"},
        {"image climbing out", tmxMap("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"../../a.png\"/></tileset>"),
         "out of the map's resource folder"},
        {"missing tileset file", tmxMap("<tileset firstgid=\"1\" source=\"absent.tsx\"/>"), "cannot read"},
        {"data outside a layer", tmxMap(kTileset + tmxData(kCells)), "data outside a layer"},
        {"layer inside a layer's data",
         tmxMap(kTileset + "<layer name=\"outer\" width=\"4\" height=\"3\"><data encoding=\"base64\">" +
                "<layer name=\"l\" width=\"4\" height=\"3\">" + tmxData(kCells) + "</layer></data></layer>"),
         "layer \"l\" inside layer \"outer\""},
        {"layer inside a layer",
         tmxMap(kTileset + "<layer name=\"outer\" width=\"4\" height=\"3\"><layer name=\"l\" width=\"4\" height=\"3\">" +
                tmxData(kCells) + "</layer>" + tmxData(kCells) + "</layer>"),
         "layer \"l\" inside layer \"outer\""},
        {"image without tileset", tmxMap("<image source=\"a.png\"/>"), "image outside a tileset"},
        {"object without group", tmxMap("<object x=\"1\" y=\"1\"/>"), "object outside an object group"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(readMap(c.xml)) << c.what;
        // On failure the message shows the last logged error, to make a wrong error text easy to
        // see.
        EXPECT_TRUE(log.hasError(c.error)) << c.what << ": " << (log.errors().empty() ? "" : log.errors().back());
    }
}

TEST(KxTMXMapInfoTest, ExternalTilesetsDoNotNest)
{
    TempDir dir;
    std::string inner = "<tileset source=\"set.tsx\"/>";
    // The tileset file itself names another tileset file, which the reader refuses to follow.
    writeBytes(dir.file("set.tsx"), KxBytes(inner.begin(), inner.end()));
    std::string map = tmxMap("<tileset firstgid=\"1\" source=\"set.tsx\"/>");
    LogCapture log;
    EXPECT_FALSE(KxTMXMapInfo::formatWithXML({reinterpret_cast<const uint8_t*>(map.data()), map.size()}, dir.path()));
    EXPECT_TRUE(log.hasError("may not refer to another tileset file"));
}
