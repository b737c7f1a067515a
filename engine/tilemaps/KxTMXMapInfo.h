// KxTMXMapInfo: the reader of TMX tile maps (XML; orthogonal, isometric or hexagonal). It
// parses a map file, or a map held in memory, into a plain description: the map's size in
// tiles, tile size in pixels and orientation, one KxTMXLayerInfo per tile layer, one
// KxTMXTilesetInfo per tileset (inline or in an external tileset file), one KxTMXObjectGroup
// per object group, the map's properties and the properties of single tiles by GID.
//
// Layer data must be base64, optionally compressed (compression "gzip": a gzip or zlib
// stream). Everything read is outside data: a map that is not well-formed XML, uses another
// encoding or compression, holds data that does not decode, inflate or hold exactly width x
// height GIDs, has absurd sizes, names an element's parent that is missing, or refers to a
// file by an absolute path or one whose ".." leads out of the resource folder (out of the
// map's own folder for a map kept elsewhere), by its text or through a link, is refused: a
// logged error and no description.
// A file name is read from the folder of the file that gives it, as map editors write them;
// the image of an external tileset that is not there, or whose name leads out that way, is
// looked for in the map's folder too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tilemaps/KxTMXLayerInfo.h"
#include "engine/tilemaps/KxTMXObjectGroup.h"
#include "engine/tilemaps/KxTMXTilesetInfo.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/KxValue.h"
#include "platform/XmlParser.h"

enum : int32_t {
    kKxTMXOrthogonal = 0,
    kKxTMXHexagonal = 1,
    kKxTMXIsometric = 2,
};

// Limits of what a map may declare: sides of maps and layers in tiles, tile sides and
// tileset spacing and margin in pixels, and cells of one layer.
inline constexpr int kKxTMXMaxSide = 65536;
inline constexpr int kKxTMXMaxTileSide = 65536;
inline constexpr uint64_t kKxTMXMaxLayerCells = uint64_t(1) << 22;

class KxTMXMapInfo : public KxObject, private platform::XmlParserDelegate {
public:
    using TileProperties = std::map<uint32_t, KxValue::Dictionary>;

    // The file is found through KxFileUtils (the "-hd" variant on a double-resolution screen);
    // external tilesets and tileset images are looked up beside it.
    static KxRef<KxTMXMapInfo> formatWithTMXFile(const std::string& file);
    // A map held in memory, whose external tilesets and images are looked up in `folder`
    // ("" for the current folder).
    static KxRef<KxTMXMapInfo> formatWithXML(std::span<const uint8_t> xml, const std::string& folder);
    bool initWithTMXFile(const std::string& file);
    bool initWithXML(std::span<const uint8_t> xml, const std::string& folder);

    int32_t orientation() const { return orientation_; }
    void setOrientation(int32_t orientation) { orientation_ = orientation; }
    KxSize mapSize() const { return mapSize_; }
    void setMapSize(KxSize size) { mapSize_ = size; }
    KxSize tileSize() const { return tileSize_; }
    void setTileSize(KxSize size) { tileSize_ = size; }
    const std::vector<KxRef<KxTMXLayerInfo>>& layers() const { return layers_; }
    void setLayers(std::vector<KxRef<KxTMXLayerInfo>> layers) { layers_ = std::move(layers); }
    const std::vector<KxRef<KxTMXTilesetInfo>>& tilesets() const { return tilesets_; }
    void setTilesets(std::vector<KxRef<KxTMXTilesetInfo>> tilesets) { tilesets_ = std::move(tilesets); }
    const std::string& filename() const { return filename_; }
    void setFilename(std::string filename) { filename_ = std::move(filename); }
    const std::vector<KxRef<KxTMXObjectGroup>>& objectGroups() const { return objectGroups_; }
    void setObjectGroups(std::vector<KxRef<KxTMXObjectGroup>> groups) { objectGroups_ = std::move(groups); }
    const KxValue::Dictionary& properties() const { return properties_; }
    void setProperties(KxValue::Dictionary properties) { properties_ = std::move(properties); }
    const TileProperties& tileProperties() const { return tileProperties_; }
    void setTileProperties(TileProperties properties) { tileProperties_ = std::move(properties); }

private:
    // The element a following property element belongs to.
    enum ParentElement { kNone, kMap, kLayer, kObjectGroup, kObject, kTile };
    // Encoding of the data element being read.
    enum : uint32_t { kLayerAttribNone = 1, kLayerAttribBase64 = 2, kLayerAttribGzip = 4 };

    bool parseXMLFile(const std::string& file);
    bool parseXMLData(std::span<const uint8_t> xml, const std::string& name);
    // Logs the fault and stops the parse; the description is then refused.
    void fail(platform::XmlParser& parser, const char* format, ...) __attribute__((format(printf, 3, 4)));

    void didStartElement(platform::XmlParser& parser, const std::string& name,
                         const platform::XmlAttributes& attributes) override;
    void didEndElement(platform::XmlParser& parser, const std::string& name) override;
    void foundCharacters(platform::XmlParser& parser, std::string_view text) override;

    void startMap(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void startTileset(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void startLayer(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void startData(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void startObject(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void startProperty(platform::XmlParser& parser, const platform::XmlAttributes& attributes);
    void endData(platform::XmlParser& parser);
    void endLayer(platform::XmlParser& parser);
    // The file name read from the folder; empty when the name is empty, absolute, or leads
    // out of the root.
    std::string readingInsideRoot(const std::string& folder, const std::string& source) const;
    // Logs the name as leading out of the root, stops the parse and answers empty.
    std::string refuseOutside(platform::XmlParser& parser, const std::string& source);
    // The file name the map gives, resolved from the folder of the file that names it; empty
    // (refused) when that reading does not stay within the root.
    std::string pathInsideRoot(platform::XmlParser& parser, const std::string& source);
    // Whether the file, with the links on its way followed, lies in the root's real folder.
    bool reachesInsideRoot(const std::filesystem::path& path) const;
    // The path of a tileset's image: from the folder of the file that names it, or, for an
    // external tileset whose folder has no such file (or whose reading leads out of the root),
    // from the map's folder when the file is there (or that reading alone stays within the
    // root). Refused only when neither reading stays within the root.
    std::string imagePath(platform::XmlParser& parser, const std::string& source);

    std::string currentString_;
    bool storingCharacters_ = false;
    uint32_t layerAttribs_ = kLayerAttribNone;
    ParentElement parentElement_ = kNone;
    bool inLayer_ = false;  // between a layer's start and its end
    uint32_t parentGID_ = 0;
    std::string filename_;
    int32_t orientation_ = kKxTMXOrthogonal;
    KxSize mapSize_;
    KxSize tileSize_;
    std::vector<KxRef<KxTMXLayerInfo>> layers_;
    std::vector<KxRef<KxTMXTilesetInfo>> tilesets_;
    std::vector<KxRef<KxTMXObjectGroup>> objectGroups_;
    KxValue::Dictionary properties_;
    TileProperties tileProperties_;

    // Where the file being read (the map, or its external tileset) names files from, and
    // the folder no named file may leave.
    std::string folder_;
    std::string root_;
    // The map's own folder, while an external tileset file is read.
    std::string mapFolder_;
    // While an external tileset file is read: the first GID its referring element gave.
    bool readingExternalTileset_ = false;
    uint32_t externalFirstGid_ = 0;
    bool failed_ = false;
};
