/*
 * Turns a parsed layer description into a sprite batch whose atlas holds one quad per non-empty
 * cell. initWithTilesetInfo must run first: it checks the cell count, loads the tileset texture
 * and takes the cells over. setupTiles then reads the layer properties, checks every GID and
 * appends the quads in ascending cell order. atlasIndexArray_ stays sorted by cell, so a cell's
 * position in it is its quad's atlas index. Every later insert or removal changes the atlas,
 * atlasIndexArray_, tiles_ and the child sprites' atlas indices together, and shiftChildIndices
 * keeps the children in step.
 */
#include "KxTMXLayer.h"

#include <algorithm>

#include "engine/graphics/KxTextureCache.h"
#include "engine/tilemaps/KxTMXProperties.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

KxRef<KxTMXLayer> KxTMXLayer::layerWithTilesetInfo(KxTMXTilesetInfo* tileset, KxTMXLayerInfo* layerInfo,
                                                   const KxTMXMapInfo* mapInfo)
{
    auto layer = kxMake<KxTMXLayer>();
    // A failed init drops the new layer and yields null.
    return layer->initWithTilesetInfo(tileset, layerInfo, mapInfo) ? layer : nullptr;
}

bool KxTMXLayer::initWithTilesetInfo(KxTMXTilesetInfo* tileset, KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo)
{
    KxSize size = layerInfo->layerSize();
    // The product is taken in size_t, so a mismatch is refused before any texture is loaded.
    if (layerInfo->tiles().size() != size_t(size.width) * size_t(size.height)) {
        KXLOGERROR("TMX: layer \"%s\" does not hold one GID per cell", layerInfo->name().c_str());
        return false;
    }
    KxRef<KxTexture2D> texture;
    // Without a tileset the texture stays null; setupTiles later refuses such a layer if any of
    // its cells is non-empty.
    if (tileset) {
        texture = KxTextureCache::sharedTextureCache()->addImage(tileset->sourceImage());
        if (!texture) {
            KXLOGERROR("TMX: layer \"%s\": cannot load the tileset image %s", layerInfo->name().c_str(),
                       tileset->sourceImage().c_str());
            return false;
        }
    }
    // The first guess is 35% of the cells plus one, e.g. 100 x 100 cells gives 3501. The
    // comparison is made in float so that a huge estimate is clamped to the atlas maximum before
    // the unsigned cast.
    float estimate = size.width * size.height * 0.35f + 1;
    uint32_t capacity = estimate < float(kKxTextureAtlasMaxCapacity) ? uint32_t(estimate) : kKxTextureAtlasMaxCapacity;
    initWithTexture(texture.get(), capacity);

    layerName_ = layerInfo->name();
    layerSize_ = size;
    // After a move the source vector's contents are unspecified, so the clear leaves the
    // description with no cells.
    tiles_ = std::move(layerInfo->tiles());
    layerInfo->tiles().clear();
    opacity_ = layerInfo->opacity();
    properties_ = layerInfo->properties();
    tileset_ = tileset;
    mapTileSize_ = mapInfo->tileSize();
    layerOrientation_ = mapInfo->orientation();

    KxPoint offset = layerInfo->offset();
    // calculateLayerOffset has no hexagonal case, so a hexagonal map with a non-zero offset is
    // refused rather than placed wrongly.
    if (layerOrientation_ == kKxTMXHexagonal && (offset.x != 0 || offset.y != 0)) {
        KXLOGERROR("TMX: layer \"%s\": offset for hexagonal map not implemented yet", layerName_.c_str());
        return false;
    }
    setPositionInPixels(calculateLayerOffset(offset));
    // The array holds at most one entry per cell. Reserving at least 1 also covers a layer with no
    // cells.
    atlasIndexArray_.reserve(std::max<size_t>(tiles_.size(), 1));
    setContentSizeInPixels(KxSizeMake(size.width * mapTileSize_.width, size.height * mapTileSize_.height));
    // These start cleared here; setupTiles sets them from the layer properties.
    useAutomaticVertexZ_ = false;
    vertexZvalue_ = 0;
    alphaFuncValue_ = 0;
    return true;
}

bool KxTMXLayer::setupTiles()
{
    // There is a texture only when the layer has a tileset, and the texture is the one taken from
    // that tileset.
    if (KxTexture2D* texture = this->texture()) {
        tileset_->setImageSize(texture->contentSizeInPixels());
        texture->setAliasTexParameters();
    }

    auto vertexZ = properties_.find("kx_vertexz");
    if (vertexZ != properties_.end()) {
        if (vertexZ->second.stringValue() == "automatic")
            useAutomaticVertexZ_ = true;
        else
            vertexZvalue_ = vertexZ->second.intValue();
    }
    alphaFuncValue_ = propertyNamed("kx_alpha_func").floatValue();
    // vertexZForPos asserts on a hexagonal map, so automatic Z is refused here before any quad
    // asks for it.
    if (useAutomaticVertexZ_ && layerOrientation_ != kKxTMXOrthogonal && layerOrientation_ != kKxTMXIsometric) {
        KXLOGERROR("TMX: layer \"%s\": automatic vertex Z needs an orthogonal or isometric map", layerName_.c_str());
        return false;
    }

    // Check every GID before the first quad is written.
    uint32_t count = 0;
    // Only non-zero GIDs count towards the minimum, the maximum and the tile count.
    minGID_ = UINT32_MAX;
    maxGID_ = 0;
    for (uint32_t gid : tiles_)
        if (gid != 0) {
            ++count;
            minGID_ = std::min(minGID_, gid);
            maxGID_ = std::max(maxGID_, gid);
        }
    // A layer with only empty cells needs neither a tileset nor quads.
    if (count == 0)
        return true;
    if (!tileset_) {
        KXLOGERROR("TMX: layer \"%s\" has tiles but no tileset", layerName_.c_str());
        return false;
    }
    // A GID below the tileset's first GID belongs to another tileset. A layer can draw from only
    // one texture, so it is refused.
    if (minGID_ < tileset_->firstGid()) {
        KXLOGERROR("TMX: Only 1 tilset per layer is supported (layer \"%s\")", layerName_.c_str());
        return false;
    }
    // Because minGID_ >= firstGid, the subtraction cannot wrap. For example, firstGid 1 and 16
    // tiles accept GIDs 1 to 16.
    if (maxGID_ - tileset_->firstGid() >= tileset_->tileCount()) {
        KXLOGERROR("TMX: layer \"%s\": GID %u lies beyond the %u tiles of its tileset image", layerName_.c_str(),
                   maxGID_, tileset_->tileCount());
        return false;
    }
    // Checking the count now means appendTileForGID never has to grow the atlas past its maximum.
    if (count > kKxTextureAtlasMaxCapacity) {
        KXLOGERROR("TMX: layer \"%s\": %u tiles, more than one atlas draws (%u)", layerName_.c_str(), count,
                   kKxTextureAtlasMaxCapacity);
        return false;
    }

    uint32_t width = uint32_t(layerSize_.width);
    uint32_t height = uint32_t(layerSize_.height);
    // Walking row by row visits the cells in ascending z, so each quad can be appended at the end
    // and atlasIndexArray_ stays sorted.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t gid = tiles_[x + y * width];
            if (gid != 0)
                appendTileForGID(gid, KxPointMake(float(x), float(y)));
        }
    return true;
}

KxPoint KxTMXLayer::positionAt(KxPoint pos) const
{
    float w = layerSize_.width;
    float h = layerSize_.height;
    float tw = mapTileSize_.width;
    float th = mapTileSize_.height;
    switch (layerOrientation_) {
    // Tile rows count down from the top while pixels count up. With h = 10 and th = 32, cell (2,
    // 0) lands at y = 288.
    case kKxTMXOrthogonal: return KxPointMake(pos.x * tw, (h - pos.y - 1) * th);
    // With w = h = 10, tw = 64 and th = 32, cell (0, 0) gives (288, 288): the top corner of the
    // diamond is centred horizontally.
    case kKxTMXIsometric: return KxPointMake(tw / 2 * (w + pos.x - pos.y - 1), th / 2 * (h * 2 - pos.x - pos.y - 2));
    case kKxTMXHexagonal: {
        // Odd columns drop half a tile, and columns are spaced three quarters of a tile apart.
        float diffY = (int(pos.x) % 2 == 1) ? -th / 2 : 0;
        return KxPointMake(pos.x * tw * 3 / 4, (h - pos.y - 1) * th + diffY);
    }
    default: return KxPointZero;
    }
}

KxPoint KxTMXLayer::calculateLayerOffset(KxPoint offset) const
{
    float tw = mapTileSize_.width;
    float th = mapTileSize_.height;
    switch (layerOrientation_) {
    // The offset's y is negated because tile y grows downward while pixel y grows upward.
    case kKxTMXOrthogonal: return KxPointMake(offset.x * tw, -offset.y * th);
    case kKxTMXIsometric: return KxPointMake(tw / 2 * (offset.x - offset.y), th / 2 * (-offset.x - offset.y));
    default: return KxPointZero;
    }
}

int KxTMXLayer::vertexZForPos(KxPoint pos) const
{
    if (!useAutomaticVertexZ_)
        return vertexZvalue_;
    switch (layerOrientation_) {
    // Row 0 gets -h and the bottom row gets -1. For example, with h = 10, row 9 gives -1, so lower
    // rows are drawn nearer.
    case kKxTMXOrthogonal: return int(-(layerSize_.height - pos.y));
    case kKxTMXIsometric: {
        uint32_t maxVal = uint32_t(layerSize_.width + layerSize_.height);
        // The value grows along each diagonal x + y. With w = h = 10, cell (0, 0) gives -20 and
        // cell (9, 9) gives -2.
        return int(-(float(maxVal) - (pos.x + pos.y)));
    }
    case kKxTMXHexagonal: KXAssert(false, "TMX Hexa zOrder not supported"); return 0;
    default: KXAssert(false, "TMX invalid value"); return 0;
    }
}

const KxValue& KxTMXLayer::propertyNamed(std::string_view name) const
{
    return kxTMXPropertyNamed(properties_, name);
}

uint32_t KxTMXLayer::cellAt(KxPoint pos) const
{
    KXAssert(pos.x >= 0 && pos.x < layerSize_.width && pos.y >= 0 && pos.y < layerSize_.height,
             "TMXLayer: invalid position");
    KXAssert(!released_, "TMXLayer: the tiles map has been released");
    // Row-major cell number: with width 10, cell (3, 2) is 23.
    return uint32_t(int(pos.x + pos.y * layerSize_.width));
}

uint32_t KxTMXLayer::tileGIDAt(KxPoint pos) const
{
    return tiles_[cellAt(pos)];
}

uint32_t KxTMXLayer::atlasIndexForExistantZ(uint32_t z) const
{
    // The array is sorted and holds each non-empty cell once, so the lower bound is the cell's
    // quad index.
    auto it = std::lower_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z);
    KXAssert(it != atlasIndexArray_.end() && *it == z, "TMX atlas index not found. Shall not happen");
    return uint32_t(it - atlasIndexArray_.begin());
}

uint32_t KxTMXLayer::atlasIndexForNewZ(uint32_t z) const
{
    // An empty cell's z is not in the array, so this is the index of the first quad of a higher
    // cell. That is where the new quad goes.
    auto it = std::upper_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z);
    return uint32_t(it - atlasIndexArray_.begin());
}

void KxTMXLayer::prepareTile(KxSprite* sprite, KxPoint pos)
{
    sprite->setPositionInPixels(positionAt(pos));
    sprite->setVertexZ(float(vertexZForPos(pos)));
    sprite->setAnchorPoint(KxPointZero);
    sprite->setOpacity(opacity_);
}

KxSprite* KxTMXLayer::reusedTileFor(uint32_t gid, KxPoint pos)
{
    // One sprite is created lazily and reused to write quads for cells that have no child sprite.
    // It is never added as a child.
    if (!reusedTile_)
        reusedTile_ = kxMake<KxSprite>();
    reusedTile_->initWithBatchNodeRectInPixels(this, tileset_->rectForGID(gid));
    // Not bound to the quad it wrote last, which setting it up would overwrite.
    reusedTile_->setAtlasIndex(KxSpriteIndexNotInitialized);
    prepareTile(reusedTile_.get(), pos);
    return reusedTile_.get();
}

void KxTMXLayer::appendTileForGID(uint32_t gid, KxPoint pos)
{
    uint32_t z = uint32_t(pos.x + pos.y * layerSize_.width);
    // This is valid only when z is above every cell already present, as in setupTiles' ascending
    // walk.
    addQuadFromSprite(reusedTileFor(gid, pos), uint32_t(atlasIndexArray_.size()));
    atlasIndexArray_.push_back(z);
}

void KxTMXLayer::insertTileForGID(uint32_t gid, KxPoint pos)
{
    uint32_t z = uint32_t(pos.x + pos.y * layerSize_.width);
    uint32_t index = atlasIndexForNewZ(z);
    // The quad goes in first. Children at or past the index are then moved up one, which keeps
    // their indices matched to the quads that moved.
    addQuadFromSprite(reusedTileFor(gid, pos), index);
    atlasIndexArray_.insert(atlasIndexArray_.begin() + index, z);
    shiftChildIndices(index, +1);
    tiles_[z] = gid;
}

void KxTMXLayer::updateTileForGID(uint32_t gid, KxPoint pos)
{
    uint32_t z = uint32_t(pos.x + pos.y * layerSize_.width);
    KxSprite* tile = reusedTileFor(gid, pos);
    // The reused sprite is pointed at the cell's existing quad before it is marked dirty and
    // updated.
    tile->setAtlasIndex(atlasIndexForExistantZ(z));
    tile->setDirty(true);
    tile->updateTransform();
    tiles_[z] = gid;
}

void KxTMXLayer::shiftChildIndices(uint32_t index, int delta)
{
    // There are no children until tileAt or addSpriteWithoutQuad adds one.
    if (!children_)
        return;
    for (KxObject* object : *children_) {
        auto* sprite = static_cast<KxSprite*>(object);
        if (sprite->atlasIndex() >= index)
            sprite->setAtlasIndex(uint32_t(int64_t(sprite->atlasIndex()) + delta));
    }
}

KxSprite* KxTMXLayer::tileAt(KxPoint pos)
{
    uint32_t z = cellAt(pos);
    uint32_t gid = tiles_[z];
    if (gid == 0)
        return nullptr;
    // A tile already picked up is found by its tag, which is its cell number.
    if (auto* tile = static_cast<KxSprite*>(getChildByTag(int(z))))
        return tile;
    auto tile = kxMake<KxSprite>();
    tile->initWithBatchNodeRectInPixels(this, tileset_->rectForGID(gid));
    prepareTile(tile.get(), pos);
    // The new sprite shares the cell's existing quad instead of writing a second one.
    addSpriteWithoutQuad(tile.get(), atlasIndexForExistantZ(z), int(z));
    return tile.get();
}

void KxTMXLayer::setTileGID(uint32_t gid, KxPoint pos)
{
    uint32_t z = cellAt(pos);
    KXAssert(gid == 0 || (tileset_ && gid >= tileset_->firstGid()), "TMXLayer: invalid gid");
    uint32_t current = tiles_[z];
    // Writing the same GID again does nothing.
    if (gid == current)
        return;
    if (gid == 0) {
        removeTileAt(pos);
    } else if (current == 0) {
        insertTileForGID(gid, pos);
    } else if (auto* sprite = static_cast<KxSprite*>(getChildByTag(int(z)))) {
        KxRect rect = tileset_->rectForGID(gid);
        sprite->setTextureRectInPixels(rect, false, rect.size);
        tiles_[z] = gid;
    } else {
        updateTileForGID(gid, pos);
    }
}

void KxTMXLayer::removeTileAt(KxPoint pos)
{
    uint32_t z = cellAt(pos);
    if (tiles_[z] == 0)
        return;
    // The index is found before the entry is erased, because the lookup needs the entry.
    uint32_t index = atlasIndexForExistantZ(z);
    tiles_[z] = 0;
    atlasIndexArray_.erase(atlasIndexArray_.begin() + index);
    if (KxNode* sprite = getChildByTag(int(z))) {
        // The base class is called directly: this class's override would clear the cell and erase
        // an atlasIndexArray_ entry a second time.
        KxSpriteBatchNode::removeChild(sprite, true);
    } else {
        textureAtlas()->removeQuadAtIndex(index);
        // Without a child the quad is removed here, and children above it move down one.
        shiftChildIndices(index, -1);
    }
}

void KxTMXLayer::removeChild(KxNode* child, bool cleanup)
{
    if (!child)
        return;
    KXAssert(children_ && children_->containsObject(child), "Tile does not belong to TMXLayer");
    KXAssert(!released_, "TMXLayer: the tiles map has been released");
    uint32_t index = static_cast<KxSprite*>(child)->atlasIndex();
    // The child's atlas index is its place in atlasIndexArray_, which names its cell.
    tiles_[atlasIndexArray_[index]] = 0;
    atlasIndexArray_.erase(atlasIndexArray_.begin() + index);
    KxSpriteBatchNode::removeChild(child, cleanup);
}

void KxTMXLayer::addChild(KxNode*, int, int)
{
    KXAssert(false, "addChild: is not supported on KxTMXLayer. Instead use setTileGID:at:/tileAt:");
}

void KxTMXLayer::releaseMap()
{
    // Assigning empty vectors releases their memory, where clear() might not. The released_ flag
    // makes cellAt assert on any later tile access.
    tiles_ = {};
    atlasIndexArray_ = {};
    released_ = true;
}

void KxTMXLayer::draw()
{
    if (useAutomaticVertexZ_) {
        // While automatic vertex Z is on, fragments whose alpha is not greater than
        // kx_alpha_func's value are discarded.
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, alphaFuncValue_);
    }
    KxSpriteBatchNode::draw();
    if (useAutomaticVertexZ_)
        glDisable(GL_ALPHA_TEST);
}

void KxTMXLayer::addQuadFromSprite(KxSprite* sprite, uint32_t index)
{
    KXAssert(sprite, "Argument must be non-nil");
    KxTextureAtlas* atlas = textureAtlas();
    // The atlas grows while the index is past its capacity or every slot is used. For example,
    // capacity 3501 grows to 4669, and growth never goes past the atlas maximum.
    while (index >= atlas->capacity() || atlas->capacity() == atlas->totalQuads()) {
        // Grow as the batch does, but never past what one atlas can draw.
        uint32_t grown = std::min((atlas->capacity() + 1) * 4 / 3, kKxTextureAtlasMaxCapacity);
        KXAssert(grown > atlas->capacity() && atlas->resizeCapacity(grown),
                 "XXX: SpriteSheet#increaseAtlasCapacity SHALL handle this assert");
    }
    sprite->useBatchNode(this);
    sprite->setAtlasIndex(index);
    atlas->insertQuad(sprite->quad(), index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

KxTMXLayer* KxTMXLayer::addSpriteWithoutQuad(KxSprite* sprite, uint32_t index, int tag)
{
    KXAssert(sprite, "Argument must be non-nil");
    sprite->setAtlasIndex(index);
    KxArray* list = descendants();
    uint32_t i = 0;
    // The descendants list is kept ordered by atlas index; this linear scan finds the first entry
    // at or past the new index.
    while (i < list->count() && static_cast<KxSprite*>(list->objectAtIndex(i))->atlasIndex() < index)
        ++i;
    list->insertObject(sprite, i);
    // KxNode::addChild is called directly because this class refuses addChild. The sprite's z
    // order is its atlas index.
    KxNode::addChild(sprite, int(index), tag);
    return this;
}
