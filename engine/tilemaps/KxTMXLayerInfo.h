// KxTMXLayerInfo: one tile layer of a TMX map as read from the file: its name, size in tiles,
// visibility, opacity, offset in tiles, properties and its cells' global tile ids (GIDs), row
// by row from the top of the map, 0 for an empty cell. The layer node takes the cells over.
// Its GID bounds start at 100000 (smallest) and 0 (largest); the reader leaves them so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxValue.h"

class KxTMXLayerInfo : public KxObject {
public:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    KxSize layerSize() const { return layerSize_; }
    void setLayerSize(KxSize size) { layerSize_ = size; }
    std::vector<uint32_t>& tiles() { return tiles_; }
    const std::vector<uint32_t>& tiles() const { return tiles_; }
    void setTiles(std::vector<uint32_t> tiles) { tiles_ = std::move(tiles); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint32_t minGID() const { return minGID_; }
    void setMinGID(uint32_t gid) { minGID_ = gid; }
    uint32_t maxGID() const { return maxGID_; }
    void setMaxGID(uint32_t gid) { maxGID_ = gid; }
    const KxValue::Dictionary& properties() const { return properties_; }
    KxValue::Dictionary& properties() { return properties_; }
    void setProperties(KxValue::Dictionary properties) { properties_ = std::move(properties); }
    KxPoint offset() const { return offset_; }
    void setOffset(KxPoint offset) { offset_ = offset; }

private:
    std::string name_;
    KxSize layerSize_;
    std::vector<uint32_t> tiles_;
    bool visible_ = false;
    uint8_t opacity_ = 0;
    uint32_t minGID_ = 100000;
    uint32_t maxGID_ = 0;
    KxValue::Dictionary properties_;
    KxPoint offset_;
};
