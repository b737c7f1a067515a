// KxTMXTiledMap: a node drawing a TMX map: one KxTMXLayer child per visible tile layer (z-order
// and tag count the visible layers from 0), each drawn from the one tileset its GIDs belong
// to. The map keeps the object groups, its properties and the tiles' properties.
// A map that cannot be read or built is refused: a logged error and no map.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KxNode.h"
#include "engine/tilemaps/KxTMXLayer.h"
#include "engine/tilemaps/KxTMXMapInfo.h"

class KxTMXTiledMap : public KxNode {
public:
    static KxRef<KxTMXTiledMap> tiledMapWithTMXFile(const std::string& file);
    bool initWithTMXFile(const std::string& file);

    // The first layer child of that name, or null.
    KxTMXLayer* layerNamed(std::string_view name) const;
    KxTMXObjectGroup* objectGroupNamed(std::string_view name) const;
    KxTMXObjectGroup* groupNamed(std::string_view name) const { return objectGroupNamed(name); }
    // The map property's value, or a null value.
    const KxValue& propertyNamed(std::string_view name) const;
    // The tile's properties, or null.
    const KxValue::Dictionary* propertiesForGID(uint32_t gid) const;

    KxSize mapSize() const { return mapSize_; }
    KxSize tileSize() const { return tileSize_; }
    int32_t mapOrientation() const { return mapOrientation_; }
    const std::vector<KxRef<KxTMXObjectGroup>>& objectGroups() const { return objectGroups_; }
    void setObjectGroups(std::vector<KxRef<KxTMXObjectGroup>> groups) { objectGroups_ = std::move(groups); }
    const KxValue::Dictionary& properties() const { return properties_; }
    void setProperties(KxValue::Dictionary properties) { properties_ = std::move(properties); }

private:
    KxRef<KxTMXLayer> parseLayer(KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo);
    // The last tileset in file order whose first GID is not above the layer's largest GID;
    // null for a layer without tiles.
    KxTMXTilesetInfo* tilesetForLayer(const KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo) const;

    KxSize mapSize_;
    KxSize tileSize_;
    int32_t mapOrientation_ = kKxTMXOrthogonal;
    std::vector<KxRef<KxTMXObjectGroup>> objectGroups_;
    KxValue::Dictionary properties_;
    KxTMXMapInfo::TileProperties tileProperties_;
};
