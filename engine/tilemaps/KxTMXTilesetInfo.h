// KxTMXTilesetInfo: one tileset of a TMX map as read from the file: its first global tile id
// (GID), the tile size, the spacing between tiles and the margin around them in the tileset
// image, and the image's path. The image size is filled in by the layer that loads the image.
#pragma once

#include <cstdint>
#include <string>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"

class KxTMXTilesetInfo : public KxObject {
public:
    // The tile's rectangle in the image, in pixels from the top left. Tiles run row by row;
    // an image narrower than one tile counts as one column.
    KxRect rectForGID(uint32_t gid) const;
    // Whole tiles the image holds (0 while the image size is unknown).
    uint32_t tileCount() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint32_t firstGid() const { return firstGid_; }
    void setFirstGid(uint32_t gid) { firstGid_ = gid; }
    KxSize tileSize() const { return tileSize_; }
    void setTileSize(KxSize size) { tileSize_ = size; }
    uint32_t spacing() const { return spacing_; }
    void setSpacing(uint32_t spacing) { spacing_ = spacing; }
    uint32_t margin() const { return margin_; }
    void setMargin(uint32_t margin) { margin_ = margin; }
    const std::string& sourceImage() const { return sourceImage_; }
    void setSourceImage(std::string path) { sourceImage_ = std::move(path); }
    KxSize imageSize() const { return imageSize_; }
    void setImageSize(KxSize size) { imageSize_ = size; }

private:
    int columns() const;
    int rows() const;

    std::string name_;
    uint32_t firstGid_ = 0;
    KxSize tileSize_;
    uint32_t spacing_ = 0;
    uint32_t margin_ = 0;
    std::string sourceImage_;
    KxSize imageSize_;
};
