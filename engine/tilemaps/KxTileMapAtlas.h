// KxTileMapAtlas: a tile map whose layout is a TGA picture (24-bit, one pixel per cell, row 0
// at the bottom): a cell's red value names its tile in the tile image, counted row by row
// from the image's top left, and 0 leaves the cell empty. It is an atlas node: every non-empty
// cell is one quad, all drawn in the node's one colour and opacity.
// A layout that cannot be read, or whose pixels are not 24-bit, is refused: a logged error
// and no map.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/graphics/KxAtlasNode.h"
#include "engine/support/KxTypes.h"
#include "engine/tilemaps/KxTGAlib.h"

class KxTileMapAtlas : public KxAtlasNode {
public:
    KxTileMapAtlas() = default;

    // Tile sizes in points.
    static KxRef<KxTileMapAtlas> tileMapAtlasWithTileFile(const std::string& tile, const std::string& mapFile,
                                                          int tileWidth, int tileHeight);
    bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);

    // The cell's colour; a cell outside the layout, or any use after releaseMap(), is a
    // programmer error.
    kxColor3B tileAt(kxGridSize pos) const;
    // Gives a non-empty cell another tile (red must not be 0); an empty cell stays empty.
    void setTile(kxColor3B tile, kxGridSize pos);
    // Frees the layout: the map still draws, but no tile can be read or changed.
    void releaseMap();

    void updateAtlasValues() override;
    const sImageTGA* tgaInfo() const { return tgaInfo_.get(); }
    int itemsToRender() const { return itemsToRender_; }

private:
    bool loadTGAfile(const std::string& file);
    void calculateItemsToRender();
    void updateAtlasValueAt(kxGridSize pos, kxColor3B value, uint32_t index);
    const uint8_t* cell(kxGridSize pos) const;
    void checkPosition(kxGridSize pos) const;

    std::unique_ptr<sImageTGA> tgaInfo_;
    // Cell (x, y) to the number of its quad.
    std::optional<std::map<std::pair<int, int>, uint32_t>> posToAtlasIndex_;
    int itemsToRender_ = 0;
};
