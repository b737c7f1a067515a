/*
 * Reads a TMX map's XML as a stream of element events into a map description: map settings,
 * tilesets, layers with their cells, object groups and properties. parentElement_ records which
 * element a following property belongs to. Base64 layer data, optionally gzip-compressed, collects
 * through foundCharacters and is decoded when its element ends. Every file name the map gives must
 * stay inside the root folder, checked both lexically and after links are followed. An external
 * tileset file is parsed recursively into the same description. Any failure is logged, sets
 * failed_ and aborts the parser; failed_ is never cleared, so every later parse also reports
 * failure.
 */
#include "KxTMXMapInfo.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/support/KxBase64.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxZipUtils.h"
#include "platform/Bundle.h"
#include "platform/KxLog.h"
#include "platform/ReadFile.h"

namespace {

const std::string* attribute(const platform::XmlAttributes& attributes, std::string_view name)
{
    // Null means the attribute is absent, as opposed to present but empty.
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

std::string stringAttribute(const platform::XmlAttributes& attributes, std::string_view name)
{
    const std::string* value = attribute(attributes, name);
    // An absent attribute reads as an empty string.
    return value ? *value : std::string();
}

// The platform's integer value of the string (its leading number), 0 when absent.
int intAttribute(const platform::XmlAttributes& attributes, std::string_view name)
{
    const std::string* value = attribute(attributes, name);
    return value ? KxValue(*value).intValue() : 0;
}

// Lexically: a normal path at or below root ("" for the root of relative paths).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& root)
{
    // With root "/res", "/res/maps/a.tmx" becomes "maps/a.tmx", which is inside, while "/other"
    // becomes "../other", which is outside. A relative path cannot be made relative to an absolute
    // root and comes back empty, which is refused. The root itself gives "." and counts as inside.
    std::filesystem::path below = root.empty() ? path : path.lexically_relative(root);
    return !below.empty() && below.is_relative() && *below.begin() != "..";
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // "maps/a.tmx" gives "maps", and a name without a slash gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The folder that the files a map names must stay in: the resource folder when the map lies
// in it (a relative folder is looked up there: "" stands for it), else the map's own folder.
std::string rootFor(const std::string& folder)
{
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (path.is_relative())
        return path.empty() || isInside(path, {}) ? std::string() : path.string();
    std::filesystem::path resources =
        std::filesystem::path(platform::Bundle::mainBundle().resourcePath()).lexically_normal();
    return isInside(path, resources) ? resources.string() : path.string();
}

// A file named relative to the resource folder, or absolutely, as a full path.
std::filesystem::path fullPath(const std::filesystem::path& path)
{
    const std::filesystem::path resources(platform::Bundle::mainBundle().resourcePath());
    // An empty path stands for the resource folder itself.
    return path.is_absolute() ? path : path.empty() ? resources : resources / path;
}

// Whether the file, or on a double-resolution screen its "-hd" variant, is there.
bool hasFile(const std::filesystem::path& path)
{
    // The error_code overloads report problems through the code instead of throwing, and a failure
    // counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(KxFileUtils::getDoubleResolutionImage(fullPath(path).string()), error);
}

// The full path with every link on the way followed, as far as the path exists.
std::filesystem::path realPath(const std::filesystem::path& full)
{
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(full, error);
    // When the path cannot be resolved, the lexically normal form is compared instead.
    return error ? full.lexically_normal() : real;
}

} // namespace

KxRef<KxTMXMapInfo> KxTMXMapInfo::formatWithTMXFile(const std::string& file)
{
    auto info = kxMake<KxTMXMapInfo>();
    // A failed parse drops the description and yields null.
    return info->initWithTMXFile(file) ? info : nullptr;
}

KxRef<KxTMXMapInfo> KxTMXMapInfo::formatWithXML(std::span<const uint8_t> xml, const std::string& folder)
{
    auto info = kxMake<KxTMXMapInfo>();
    return info->initWithXML(xml, folder) ? info : nullptr;
}

bool KxTMXMapInfo::initWithTMXFile(const std::string& file)
{
    filename_ = file;
    folder_ = folderOf(file);
    // The folder and root must be set before parsing, because image and tileset names are resolved
    // against them.
    root_ = rootFor(folder_);
    return parseXMLFile(file);
}

bool KxTMXMapInfo::initWithXML(std::span<const uint8_t> xml, const std::string& folder)
{
    folder_ = folder;
    root_ = rootFor(folder_);
    return parseXMLData(xml, "(map in memory)");
}

bool KxTMXMapInfo::parseXMLFile(const std::string& file)
{
    std::optional<std::vector<uint8_t>> bytes = platform::readFile(KxFileUtils::fullPathFromRelativePath(file));
    if (!bytes) {
        KXLOGERROR("TMX: cannot read %s", file.c_str());
        failed_ = true;
        return false;
    }
    return parseXMLData(*bytes, file);
}

bool KxTMXMapInfo::parseXMLData(std::span<const uint8_t> xml, const std::string& name)
{
    // Each parse starts its own event state. A nested tileset parse also resets these, which is
    // why startTileset restores parentElement_ afterwards.
    currentString_.clear();
    currentString_.reserve(1024);
    storingCharacters_ = false;
    layerAttribs_ = kLayerAttribNone;
    parentElement_ = kNone;
    platform::XmlParser parser(*this);
    bool ok = parser.parse(xml);
    // A failure that fail() already logged is not logged again with the parser's message.
    if (!ok && !failed_)
        KXLOGERROR("Error parsing file: %s. (%s)", name.c_str(), parser.errorDescription().c_str());
    if (!ok)
        failed_ = true;
    return !failed_;
}

void KxTMXMapInfo::fail(platform::XmlParser& parser, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Messages longer than the buffer are cut at 511 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    KXLOGERROR("%s", text);
    failed_ = true;
    parser.abortParsing();
}

std::string KxTMXMapInfo::readingInsideRoot(const std::string& folder, const std::string& source) const
{
    // Empty and absolute names give the empty string, which every caller treats as refused.
    if (source.empty() || source[0] == '/')
        return std::string();
    std::filesystem::path path = (std::filesystem::path(folder) / source).lexically_normal();
    // The lexical check comes first; the real-path check follows links for both the file and its
    // double-resolution variant.
    return isInside(path, root_) && reachesInsideRoot(path) ? path.string() : std::string();
}

std::string KxTMXMapInfo::refuseOutside(platform::XmlParser& parser, const std::string& source)
{
    fail(parser, "TMX: refused file name \"%s\": it leads out of the map's resource folder", source.c_str());
    return std::string();
}

std::string KxTMXMapInfo::pathInsideRoot(platform::XmlParser& parser, const std::string& source)
{
    std::string path = readingInsideRoot(folder_, source);
    return path.empty() ? refuseOutside(parser, source) : path;
}

bool KxTMXMapInfo::reachesInsideRoot(const std::filesystem::path& path) const
{
    // A link inside the folder may lead out of it: what counts is where the file really is,
    // and where its double-resolution variant is.
    const std::filesystem::path root = realPath(fullPath(root_));
    const std::filesystem::path full = fullPath(path);
    const std::filesystem::path variant = KxFileUtils::getDoubleResolutionImage(full.string());
    return isInside(realPath(full), root) && isInside(realPath(variant), root);
}

std::string KxTMXMapInfo::imagePath(platform::XmlParser& parser, const std::string& source)
{
    std::string path = readingInsideRoot(folder_, source);
    // While an external tileset is being read, folder_ is the tileset's folder and mapFolder_ is
    // the map's, so the map-relative reading is tried only as a fallback.
    if (readingExternalTileset_ && (path.empty() || !hasFile(path))) {
        // Some maps name an external tileset's image from the map's folder rather than from
        // the tileset's: that reading is taken when it finds the file, or when it is the only
        // one that stays within the root.
        std::string besideMap = readingInsideRoot(mapFolder_, source);
        // The map-relative reading wins when the tileset-relative one was refused, or when only
        // the map-relative one finds the file.
        if (!besideMap.empty() && (path.empty() || hasFile(besideMap)))
            return besideMap;
    }
    return path.empty() ? refuseOutside(parser, source) : path;
}

void KxTMXMapInfo::didStartElement(platform::XmlParser& parser, const std::string& name,
                                   const platform::XmlAttributes& attributes)
{
    if (name == "map") {
        startMap(parser, attributes);
    } else if (name == "tileset") {
        startTileset(parser, attributes);
    } else if (name == "image") {
        if (tilesets_.empty())
            return fail(parser, "TMX: image outside a tileset");
        std::string path = imagePath(parser, stringAttribute(attributes, "source"));
        if (!path.empty())
            tilesets_.back()->setSourceImage(path);
    } else if (name == "tile") {
        if (tilesets_.empty())
            return fail(parser, "TMX: tile outside a tileset");
        // Tile ids are relative to their tileset, so with firstGid 1, id 5 is GID 6. Its property
        // dictionary starts empty, replacing any earlier one for that GID.
        parentGID_ = tilesets_.back()->firstGid() + uint32_t(intAttribute(attributes, "id"));
        tileProperties_[parentGID_] = KxValue::Dictionary();
        parentElement_ = kTile;
    } else if (name == "layer") {
        startLayer(parser, attributes);
    } else if (name == "objectgroup") {
        auto group = kxMake<KxTMXObjectGroup>();
        group->setGroupName(stringAttribute(attributes, "name"));
        // The group's offset is given in tiles and stored in pixels, using the tile size from the
        // map element.
        group->setPositionOffset(KxPointMake(float(intAttribute(attributes, "x")) * tileSize_.width,
                                             float(intAttribute(attributes, "y")) * tileSize_.height));
        objectGroups_.push_back(group);
        parentElement_ = kObjectGroup;
    } else if (name == "data") {
        startData(parser, attributes);
    } else if (name == "object") {
        startObject(parser, attributes);
    } else if (name == "property") {
        startProperty(parser, attributes);
    }
}

void KxTMXMapInfo::startMap(platform::XmlParser& parser, const platform::XmlAttributes& attributes)
{
    std::string orientation = stringAttribute(attributes, "orientation");
    // An unknown orientation leaves the value set before it.
    if (orientation == "orthogonal")
        orientation_ = kKxTMXOrthogonal;
    else if (orientation == "isometric")
        orientation_ = kKxTMXIsometric;
    else if (orientation == "hexagonal")
        orientation_ = kKxTMXHexagonal;
    int width = intAttribute(attributes, "width");
    int height = intAttribute(attributes, "height");
    int tileWidth = intAttribute(attributes, "tilewidth");
    int tileHeight = intAttribute(attributes, "tileheight");
    // A size of 0 is accepted here. Negative sizes and sizes past the limits are refused before
    // anything is stored.
    if (width < 0 || height < 0 || width > kKxTMXMaxSide || height > kKxTMXMaxSide)
        return fail(parser, "TMX: map size %d x %d out of range", width, height);
    if (tileWidth < 0 || tileHeight < 0 || tileWidth > kKxTMXMaxTileSide || tileHeight > kKxTMXMaxTileSide)
        return fail(parser, "TMX: tile size %d x %d out of range", tileWidth, tileHeight);
    mapSize_ = KxSizeMake(float(width), float(height));
    tileSize_ = KxSizeMake(float(tileWidth), float(tileHeight));
    parentElement_ = kMap;
}

void KxTMXMapInfo::startTileset(platform::XmlParser& parser, const platform::XmlAttributes& attributes)
{
    if (const std::string* source = attribute(attributes, "source")) {
        // Only one level of tileset files is read, which also rules out a tileset file that names
        // itself.
        if (readingExternalTileset_)
            return fail(parser, "TMX: an external tileset may not refer to another tileset file");
        std::string path = pathInsideRoot(parser, *source);
        // A refused name has already failed the parse.
        if (path.empty())
            return;
        readingExternalTileset_ = true;
        // The first GID comes from the referencing element, because the tileset file's own element
        // is read with this value in its place.
        externalFirstGid_ = uint32_t(intAttribute(attributes, "firstgid"));
        // The external file is parsed into this description; the map's parse state resumes after it.
        // The tileset file names its image from its own folder (imagePath).
        ParentElement parent = parentElement_;
        // The map's folder is kept in mapFolder_ so imagePath can fall back to it, and it is
        // restored once the nested parse ends.
        mapFolder_ = std::exchange(folder_, folderOf(path));
        // The very file checked: one missing from the resources is not looked for elsewhere.
        bool ok = parseXMLFile(fullPath(path).string());
        folder_ = std::move(mapFolder_);
        parentElement_ = parent;
        readingExternalTileset_ = false;
        // A failure inside the tileset file stops the map's own parse too.
        if (!ok)
            parser.abortParsing();
        return;
    }
    int tileWidth = intAttribute(attributes, "tilewidth");
    int tileHeight = intAttribute(attributes, "tileheight");
    int spacing = intAttribute(attributes, "spacing");
    int margin = intAttribute(attributes, "margin");
    // Unlike map tiles, tileset tiles must have positive sizes.
    if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > kKxTMXMaxTileSide || tileHeight > kKxTMXMaxTileSide)
        return fail(parser, "TMX: tileset tile size %d x %d out of range", tileWidth, tileHeight);
    if (spacing < 0 || margin < 0 || spacing > kKxTMXMaxTileSide || margin > kKxTMXMaxTileSide)
        return fail(parser, "TMX: tileset spacing %d or margin %d out of range", spacing, margin);
    auto tileset = kxMake<KxTMXTilesetInfo>();
    tileset->setName(stringAttribute(attributes, "name"));
    tileset->setFirstGid(readingExternalTileset_ ? externalFirstGid_ : uint32_t(intAttribute(attributes, "firstgid")));
    tileset->setSpacing(uint32_t(spacing));
    tileset->setMargin(uint32_t(margin));
    tileset->setTileSize(KxSizeMake(float(tileWidth), float(tileHeight)));
    tilesets_.push_back(tileset);
}

void KxTMXMapInfo::startLayer(platform::XmlParser& parser, const platform::XmlAttributes& attributes)
{
    // Only the last layer made is checked at its end: one inside another would leave the outer
    // one without its tiles.
    if (inLayer_)
        return fail(parser, "TMX: layer \"%s\" inside layer \"%s\"", stringAttribute(attributes, "name").c_str(),
                    layers_.back()->name().c_str());
    int width = intAttribute(attributes, "width");
    int height = intAttribute(attributes, "height");
    // The cell product is taken in 64 bits, so it cannot overflow before the bound is checked.
    if (width < 0 || height < 0 || width > kKxTMXMaxSide || height > kKxTMXMaxSide ||
        uint64_t(width) * uint64_t(height) > kKxTMXMaxLayerCells)
        return fail(parser, "TMX: layer size %d x %d out of range", width, height);
    uint8_t opacity = 255;
    if (const std::string* value = attribute(attributes, "opacity")) {
        double scaled = 255.0 * KxValue(*value).doubleValue();
        // The bound keeps the conversion to int64 defined; a non-finite or enormous value would
        // not convert.
        if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
            return fail(parser, "TMX: layer opacity \"%s\" out of range", value->c_str());
        // For example, "0.5" gives 127.5, which truncates to 127, and "1" gives 255.
        opacity = uint8_t(int64_t(scaled) & 0xFF);
    }
    auto layer = kxMake<KxTMXLayerInfo>();
    layer->setName(stringAttribute(attributes, "name"));
    layer->setLayerSize(KxSizeMake(float(width), float(height)));
    // A layer is visible unless its attribute is exactly "0", including when the attribute is
    // absent.
    layer->setVisible(stringAttribute(attributes, "visible") != "0");
    layer->setOpacity(opacity);
    // The offset stays in tiles; the layer node turns it into pixels.
    layer->setOffset(KxPointMake(float(intAttribute(attributes, "x")), float(intAttribute(attributes, "y"))));
    layers_.push_back(layer);
    parentElement_ = kLayer;
    inLayer_ = true;
}

void KxTMXMapInfo::startData(platform::XmlParser& parser, const platform::XmlAttributes& attributes)
{
    // Data must come directly under a layer, since its cells go to the last layer made.
    if (layers_.empty() || parentElement_ != kLayer)
        return fail(parser, "TMX: data outside a layer");
    layerAttribs_ = kLayerAttribNone;
    if (stringAttribute(attributes, "encoding") == "base64") {
        layerAttribs_ |= kLayerAttribBase64;
        // Character collection starts only for base64 data, and endData decodes only then.
        storingCharacters_ = true;
        if (const std::string* compression = attribute(attributes, "compression")) {
            if (*compression != "gzip")
                return fail(parser, "TMX: unsupported compression method");
            layerAttribs_ |= kLayerAttribGzip;
        }
    }
    // Data that is not base64 fails here, with or without any compression attribute.
    if (layerAttribs_ == kLayerAttribNone)
        fail(parser, "TMX tile map: Only base64 and/or gzip maps are supported");
}

void KxTMXMapInfo::startObject(platform::XmlParser& parser, const platform::XmlAttributes& attributes)
{
    if (objectGroups_.empty())
        return fail(parser, "TMX: object outside an object group");
    KxTMXObjectGroup* group = objectGroups_.back().get();
    KxValue object = KxValue::Dictionary();
    if (const std::string* name = attribute(attributes, "name"))
        object.set("name", *name);
    if (const std::string* type = attribute(attributes, "type"))
        object.set("type", *type);
    // Whole pixels; y turns round to count up from the bottom of the map to the lower edge.
    double x = double(intAttribute(attributes, "x")) + double(group->positionOffset().x);
    double y1 = std::trunc(double(intAttribute(attributes, "y")) + double(group->positionOffset().y));
    double mapHeight = double(mapSize_.height) * double(tileSize_.height);
    object.set("x", int64_t(x));
    // With a map of 10 rows of 32 pixels, an object at y = 64 with height 32 gets y = 224.
    object.set("y", int64_t(mapHeight - y1 - double(intAttribute(attributes, "height"))));
    // Width and height are kept as the strings the file gives.
    if (const std::string* width = attribute(attributes, "width"))
        object.set("width", *width);
    if (const std::string* height = attribute(attributes, "height"))
        object.set("height", *height);
    group->objects().push_back(std::move(object));
    parentElement_ = kObject;
}

void KxTMXMapInfo::startProperty(platform::XmlParser&, const platform::XmlAttributes& attributes)
{
    const std::string* name = attribute(attributes, "name");
    // A property without a name is ignored. One without a value removes any earlier entry of that
    // name.
    if (!name)
        return;
    const std::string* value = attribute(attributes, "value");
    auto apply = [&](KxValue::Dictionary& dictionary) {
        if (value)
            dictionary[*name] = *value;
        else
            dictionary.erase(*name);
    };
    switch (parentElement_) {
    // A property read while no element is recorded, such as after a map, group, object or layer
    // has ended, is dropped.
    case kNone: break;
    case kMap: apply(properties_); break;
    case kLayer: apply(layers_.back()->properties()); break;
    case kObjectGroup: apply(objectGroups_.back()->properties()); break;
    case kObject: apply(*objectGroups_.back()->objects().back().mutableDictionary()); break;
    case kTile: apply(tileProperties_[parentGID_]); break;
    }
}

void KxTMXMapInfo::foundCharacters(platform::XmlParser&, std::string_view text)
{
    // Text is kept only inside base64 data; whitespace and other text elsewhere is ignored.
    if (storingCharacters_)
        currentString_.append(text);
}

void KxTMXMapInfo::didEndElement(platform::XmlParser& parser, const std::string& name)
{
    // The end of a data element is decoded only when startData recorded base64.
    if (name == "data" && (layerAttribs_ & kLayerAttribBase64)) {
        endData(parser);
    } else if (name == "layer") {
        endLayer(parser);
        // Clearing inLayer_ lets the next layer start.
        parentElement_ = kNone;
        inLayer_ = false;
    } else if (name == "map" || name == "objectgroup" || name == "object") {
        parentElement_ = kNone;
    }
}

void KxTMXMapInfo::endData(platform::XmlParser& parser)
{
    storingCharacters_ = false;
    KxTMXLayerInfo* layer = layers_.back().get();
    // Four bytes per cell, e.g. 400 bytes for a 10 x 10 layer.
    size_t expected = size_t(layer->layerSize().width) * size_t(layer->layerSize().height) * 4;
    std::vector<unsigned char> decoded;
    base64Decode(reinterpret_cast<const unsigned char*>(currentString_.data()), currentString_.size(), decoded);
    currentString_.clear();
    // Empty data is accepted only for a layer with no cells.
    if (decoded.empty() && expected > 0)
        return fail(parser, "TMX: layer \"%s\": tile data does not decode", layer->name().c_str());
    if (layerAttribs_ & kLayerAttribGzip) {
        std::vector<unsigned char> inflated;
        // One byte more than the layer needs is enough to tell that the data is too long.
        if (kxInflateMemory(decoded.data(), decoded.size(), inflated, expected + 1) == 0)
            return fail(parser, "TMX: layer \"%s\": tile data does not inflate", layer->name().c_str());
        // From here on, decoded holds the inflated bytes.
        decoded.swap(inflated);
    }
    // Data that is too short or too long for the layer is refused before any cell is stored.
    if (decoded.size() != expected)
        return fail(parser, "TMX: layer \"%s\": %zu bytes of tile data for %zu", layer->name().c_str(),
                    decoded.size(), expected);
    std::vector<uint32_t> tiles(expected / 4);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const unsigned char* b = decoded.data() + i * 4;
        // Each GID is stored little-endian: the bytes 01 00 00 00 give GID 1.
        tiles[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    layer->setTiles(std::move(tiles));
    // Clearing the flags means a second data end in the same layer does nothing.
    layerAttribs_ = kLayerAttribNone;
}

void KxTMXMapInfo::endLayer(platform::XmlParser& parser)
{
    if (layers_.empty())
        return;
    KxTMXLayerInfo* layer = layers_.back().get();
    size_t cells = size_t(layer->layerSize().width) * size_t(layer->layerSize().height);
    // A layer whose data was missing, or did not decode, keeps no cells; it passes only when it
    // has no cells at all.
    if (layer->tiles().size() != cells)
        fail(parser, "TMX: layer \"%s\" has no tile data", layer->name().c_str());
}
