// KxTMXLayer: one tile layer of a TMX map, drawn as a sprite batch of one tileset's texture.
// Every non-empty cell is one quad of the batch's atlas, in ascending cell order (cell
// z = x + y * width, row 0 at the top); atlasIndexArray() lists the cell of every quad. Tiles
// are read, replaced and removed by cell; tileAt() picks a tile up as a sprite (a child whose
// tag is its cell) that shares the cell's quad, so it can be moved, tinted or animated.
//
// The layer property "kx_vertexz" gives every tile a fixed vertex Z, or with "automatic" one
// per row (orthogonal) or per diagonal (isometric), drawn with an alpha test whose reference
// is the property "kx_alpha_func".
//
// Building a layer from a file refuses (logged, null) what cannot be drawn soundly: a tileset
// image that does not load, GIDs of more than one tileset or beyond the tileset image, more
// tiles than one atlas draws, an offset or automatic vertex Z on a hexagonal map.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/tilemaps/KxTMXMapInfo.h"
#include "platform/KxValue.h"

class KxTMXLayer : public KxSpriteBatchNode {
public:
    KxTMXLayer() = default;

    // The layer takes the layer description's cells over.
    static KxRef<KxTMXLayer> layerWithTilesetInfo(KxTMXTilesetInfo* tileset, KxTMXLayerInfo* layerInfo,
                                                  const KxTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(KxTMXTilesetInfo* tileset, KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo);
    // Reads the layer's properties and writes a quad for every non-empty cell.
    bool setupTiles();

    // Cells are given in tile coordinates (x to the right, y down from the top row); a cell
    // outside the layer, and any tile operation after releaseMap(), is a programmer error.
    uint32_t tileGIDAt(KxPoint pos) const;
    // The cell's tile as a sprite held by the layer, or null for an empty cell.
    KxSprite* tileAt(KxPoint pos);
    // GID 0 removes the tile; any other GID must belong to the layer's tileset.
    void setTileGID(uint32_t gid, KxPoint pos);
    void removeTileAt(KxPoint pos);
    // The cell's lower-left corner in pixels, for the layer's orientation.
    KxPoint positionAt(KxPoint pos) const;
    // The layer property's value, or a null value.
    const KxValue& propertyNamed(std::string_view name) const;
    // Frees the cells and the quad list: the layer still draws but its tiles can no longer be
    // read or changed.
    void releaseMap();

    // Only tile sprites of this layer; removing one empties its cell.
    void removeChild(KxNode* child, bool cleanup) override;
    // Refused: tiles are added with setTileGID or picked up with tileAt.
    void addChild(KxNode* child, int z, int tag) override;
    void draw() override;

    // Writes the sprite's quad into the atlas at `index` (later quads move up) without making
    // the sprite a child.
    void addQuadFromSprite(KxSprite* sprite, uint32_t index);
    // Makes the sprite a child that draws through the existing quad at `index`.
    KxTMXLayer* addSpriteWithoutQuad(KxSprite* sprite, uint32_t index, int tag);

    const std::string& layerName() const { return layerName_; }
    void setLayerName(std::string name) { layerName_ = std::move(name); }
    KxSize layerSize() const { return layerSize_; }
    void setLayerSize(KxSize size) { layerSize_ = size; }
    KxSize mapTileSize() const { return mapTileSize_; }
    void setMapTileSize(KxSize size) { mapTileSize_ = size; }
    const std::vector<uint32_t>& tiles() const { return tiles_; }
    void setTiles(std::vector<uint32_t> tiles) { tiles_ = std::move(tiles); }
    KxTMXTilesetInfo* tileset() const { return tileset_.get(); }
    void setTileset(KxTMXTilesetInfo* tileset) { tileset_ = tileset; }
    int32_t layerOrientation() const { return layerOrientation_; }
    void setLayerOrientation(int32_t orientation) { layerOrientation_ = orientation; }
    const KxValue::Dictionary& properties() const { return properties_; }
    void setProperties(KxValue::Dictionary properties) { properties_ = std::move(properties); }
    uint8_t opacity() const { return opacity_; }
    const std::vector<uint32_t>& atlasIndexArray() const { return atlasIndexArray_; }

private:
    KxPoint calculateLayerOffset(KxPoint offset) const;
    int vertexZForPos(KxPoint pos) const;
    // The cell number, after checking the cell and that the map is still there.
    uint32_t cellAt(KxPoint pos) const;
    // The quad of a non-empty cell; the place for a new one.
    uint32_t atlasIndexForExistantZ(uint32_t z) const;
    uint32_t atlasIndexForNewZ(uint32_t z) const;
    // reusedTile_ showing the GID at the cell.
    KxSprite* reusedTileFor(uint32_t gid, KxPoint pos);
    void prepareTile(KxSprite* sprite, KxPoint pos);
    void appendTileForGID(uint32_t gid, KxPoint pos);
    void insertTileForGID(uint32_t gid, KxPoint pos);
    void updateTileForGID(uint32_t gid, KxPoint pos);
    // Shifts the atlas index of every child sprite at or past `index` by `delta`.
    void shiftChildIndices(uint32_t index, int delta);

    KxRef<KxTMXTilesetInfo> tileset_;
    std::string layerName_;
    KxSize layerSize_;
    KxSize mapTileSize_;
    std::vector<uint32_t> tiles_;
    int32_t layerOrientation_ = kKxTMXOrthogonal;
    KxValue::Dictionary properties_;
    uint8_t opacity_ = 255;
    uint32_t minGID_ = 0;
    uint32_t maxGID_ = 0;
    int32_t vertexZvalue_ = 0;
    bool useAutomaticVertexZ_ = false;
    float alphaFuncValue_ = 0;
    KxRef<KxSprite> reusedTile_;
    std::vector<uint32_t> atlasIndexArray_;
    bool released_ = false;
};
