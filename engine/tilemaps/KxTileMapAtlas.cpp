/*
 * Builds an atlas node from a 24-bit TGA layout. loadTGAfile reads and checks the picture, and
 * calculateItemsToRender counts the non-empty cells to size the quad buffer. updateAtlasValues
 * then gives each such cell a quad and records its quad number in posToAtlasIndex_. The picture
 * stays in tgaInfo_, so tileAt and setTile can read and rewrite cells, until releaseMap drops both
 * the picture and the index map.
 */
#include "KxTileMapAtlas.h"

#include "engine/support/KxFileUtils.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

KxRef<KxTileMapAtlas> KxTileMapAtlas::tileMapAtlasWithTileFile(const std::string& tile, const std::string& mapFile,
                                                               int tileWidth, int tileHeight)
{
    auto atlas = kxMake<KxTileMapAtlas>();
    return atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight) ? atlas : nullptr;
}

bool KxTileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                                      int tileHeight)
{
    if (!loadTGAfile(mapFile))
        return false;
    // The count must come first: it is the quad capacity handed to the base node.
    calculateItemsToRender();
    if (!KxAtlasNode::initWithTileFile(tile, tileWidth, tileHeight, uint32_t(itemsToRender_)))
        return false;
    posToAtlasIndex_.emplace();
    updateAtlasValues();
    // Content size is cells times item size, e.g. a 10x8 layout of 16x16 items gives 160x128.
    setContentSize(KxSizeMake(float(tgaInfo_->width) * float(itemWidth_), float(tgaInfo_->height) * float(itemHeight_)));
    return true;
}

bool KxTileMapAtlas::loadTGAfile(const std::string& file)
{
    KXAssert(!file.empty(), "file must be non-nil");
    tgaInfo_ = tgaLoad(KxFileUtils::fullPathFromRelativePath(file));
    if (!tgaInfo_ || tgaInfo_->status != kTGAOk) {
        KXLOGERROR("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file %s", file.c_str());
        // No refused picture is kept, so a failed init leaves no layout behind.
        tgaInfo_ = nullptr;
        return false;
    }
    // Cells are read as three bytes each.
    if (tgaInfo_->bitsPerPixel != 24) {
        KXLOGERROR("TileMapAtlasLoadTGA: %s has %d-bit pixels; a layout needs 24", file.c_str(),
                   tgaInfo_->bitsPerPixel);
        tgaInfo_ = nullptr;
        return false;
    }
    return true;
}

const uint8_t* KxTileMapAtlas::cell(kxGridSize pos) const
{
    // Three bytes per cell, row-major: in a layout 10 wide, cell (2, 1) starts at byte (2 + 10) *
    // 3 = 36.
    return tgaInfo_->pixels.data() + (size_t(pos.x) + size_t(pos.y) * size_t(tgaInfo_->width)) * 3;
}

void KxTileMapAtlas::calculateItemsToRender()
{
    itemsToRender_ = 0;
    for (int y = 0; y < tgaInfo_->height; ++y)
        for (int x = 0; x < tgaInfo_->width; ++x)
            if (cell({x, y})[0] != 0)
                ++itemsToRender_;
}

void KxTileMapAtlas::updateAtlasValues()
{
    KXAssert(tgaInfo_, "tgaInfo must be non-nil");
    uint32_t total = 0;
    for (int x = 0; x < tgaInfo_->width; ++x)
        for (int y = 0; y < tgaInfo_->height; ++y) {
            // Never writes past the capacity counted by calculateItemsToRender.
            if (total >= uint32_t(itemsToRender_))
                return;
            const uint8_t* value = cell({x, y});
            if (value[0] == 0)
                continue;
            updateAtlasValueAt({x, y}, {value[0], value[1], value[2]}, total);
            (*posToAtlasIndex_)[{x, y}] = total;
            ++total;
        }
}

void KxTileMapAtlas::updateAtlasValueAt(kxGridSize pos, kxColor3B value, uint32_t index)
{
    float iw = float(itemWidth_);
    float ih = float(itemHeight_);
    float textureWide = float(textureAtlas_->texture()->pixelsWide());
    float textureHigh = float(textureAtlas_->texture()->pixelsHigh());
    // The red value picks a slot in the tile image: row is its horizontal slot and col its
    // vertical one, e.g. with itemsPerRow_ 8, red 10 gives row 2, col 1.
    int row = value.r % itemsPerRow_;
    int col = value.r / itemsPerRow_;
    float left = iw * float(row) / textureWide;
    float right = left + iw / textureWide;
    float top = ih * float(col) / textureHigh;
    float bottom = top + ih / textureHigh;
    float x0 = float(pos.x) * iw;
    float x1 = x0 + iw;
    float y0 = float(pos.y) * ih;
    float y1 = y0 + ih;

    kxV3F_C4B_T2F_Quad quad;
    // Layout y grows upward (y0 below y1), while texture top is the smaller texture coordinate.
    quad.tl.vertices = {x0, y1, 0};
    quad.tl.texCoords = {left, top};
    quad.bl.vertices = {x0, y0, 0};
    quad.bl.texCoords = {left, bottom};
    quad.tr.vertices = {x1, y1, 0};
    quad.tr.texCoords = {right, top};
    quad.br.vertices = {x1, y0, 0};
    quad.br.texCoords = {right, bottom};
    textureAtlas_->updateQuad(quad, index);
}

void KxTileMapAtlas::checkPosition(kxGridSize pos) const
{
    KXAssert(pos.x >= 0 && pos.x < tgaInfo_->width, "Invalid position.x");
    KXAssert(pos.y >= 0 && pos.y < tgaInfo_->height, "Invalid position.y");
}

kxColor3B KxTileMapAtlas::tileAt(kxGridSize pos) const
{
    KXAssert(tgaInfo_, "tgaInfo must not be nil");
    checkPosition(pos);
    const uint8_t* value = cell(pos);
    return {value[0], value[1], value[2]};
}

void KxTileMapAtlas::setTile(kxColor3B tile, kxGridSize pos)
{
    KXAssert(tgaInfo_, "tgaInfo must not be nil");
    KXAssert(posToAtlasIndex_, "posToAtlasIndex must not be nil");
    checkPosition(pos);
    KXAssert(tile.r != 0, "R component must be non 0");
    // cell() gives a const pointer, so a writable one is rebuilt at the same offset.
    uint8_t* value = tgaInfo_->pixels.data() + (cell(pos) - tgaInfo_->pixels.data());
    // An empty cell has no quad in posToAtlasIndex_, so it cannot be given a tile.
    if (value[0] == 0)
        return;
    value[0] = tile.r;
    value[1] = tile.g;
    value[2] = tile.b;
    updateAtlasValueAt(pos, tile, posToAtlasIndex_->at({pos.x, pos.y}));
}

void KxTileMapAtlas::releaseMap()
{
    // After this, tileAt and setTile fail their asserts, but the quads already built still draw.
    tgaInfo_ = nullptr;
    posToAtlasIndex_.reset();
}
