/*
 * Builds a map node from a parsed description: sizes, orientation, object groups and properties
 * are copied in, then each visible layer becomes a KxTMXLayer child. The node's content size grows
 * to the largest width and height among its layers. Look-ups scan the children or groups in order;
 * tile properties are found by GID.
 */
#include "KxTMXTiledMap.h"

#include <algorithm>

#include "engine/tilemaps/KxTMXProperties.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

KxRef<KxTMXTiledMap> KxTMXTiledMap::tiledMapWithTMXFile(const std::string& file)
{
    auto map = kxMake<KxTMXTiledMap>();
    return map->initWithTMXFile(file) ? map : nullptr;
}

bool KxTMXTiledMap::initWithTMXFile(const std::string& file)
{
    KXAssert(!file.empty(), "TMXTiledMap: tmx file should not bi nil");
    setContentSize(KxSizeZero);
    KxRef<KxTMXMapInfo> mapInfo = KxTMXMapInfo::formatWithTMXFile(file);
    if (!mapInfo)
        return false;
    // A description that parsed but names no tileset is treated as a missing map.
    if (mapInfo->tilesets().empty()) {
        KXLOGERROR("TMXTiledMap: Map not found. Please check the filename. (%s)", file.c_str());
        return false;
    }
    mapSize_ = mapInfo->mapSize();
    tileSize_ = mapInfo->tileSize();
    mapOrientation_ = mapInfo->orientation();
    objectGroups_ = mapInfo->objectGroups();
    properties_ = mapInfo->properties();
    tileProperties_ = mapInfo->tileProperties();

    // index counts only visible layers and serves as both z-order and tag; layers visible, hidden,
    // visible get 0 and 1.
    int index = 0;
    for (const KxRef<KxTMXLayerInfo>& layerInfo : mapInfo->layers()) {
        if (!layerInfo->visible())
            continue;
        KxRef<KxTMXLayer> layer = parseLayer(layerInfo.get(), mapInfo.get());
        // One layer that fails to build fails the whole init; children already added stay on the
        // node.
        if (!layer)
            return false;
        KxNode::addChild(layer.get(), index, index);
        KxSize current = contentSize();
        KxSize child = layer->contentSize();
        // The maximum is taken per side: layers of 320x200 and 256x240 give 320x240.
        setContentSize(KxSizeMake(std::max(current.width, child.width), std::max(current.height, child.height)));
        ++index;
    }
    return true;
}

KxTMXTilesetInfo* KxTMXTiledMap::tilesetForLayer(const KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo) const
{
    const std::vector<uint32_t>& tiles = layerInfo->tiles();
    // Tilesets are tried from the last; the first whose firstGid is at most some nonzero GID of
    // the layer wins, so tilesets at 1 and 65 with GIDs 3 and 70 pick 65. A layer of only zeros
    // gets null.
    for (auto it = mapInfo->tilesets().rbegin(); it != mapInfo->tilesets().rend(); ++it)
        for (uint32_t gid : tiles)
            if (gid != 0 && gid >= (*it)->firstGid())
                return it->get();
    return nullptr;
}

KxRef<KxTMXLayer> KxTMXTiledMap::parseLayer(KxTMXLayerInfo* layerInfo, const KxTMXMapInfo* mapInfo)
{
    KxTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
    KxRef<KxTMXLayer> layer = KxTMXLayer::layerWithTilesetInfo(tileset, layerInfo, mapInfo);
    // Either the factory or setupTiles failing gives null.
    if (!layer || !layer->setupTiles())
        return nullptr;
    return layer;
}

KxTMXLayer* KxTMXTiledMap::layerNamed(std::string_view name) const
{
    if (!children_)
        return nullptr;
    for (KxObject* object : *children_) {
        // Children that are not layers are skipped.
        auto* layer = kxCast<KxTMXLayer>(static_cast<KxNode*>(object));
        if (layer && layer->layerName() == name)
            return layer;
    }
    return nullptr;
}

KxTMXObjectGroup* KxTMXTiledMap::objectGroupNamed(std::string_view name) const
{
    // The first group of that name in file order wins.
    for (const KxRef<KxTMXObjectGroup>& group : objectGroups_)
        if (group->groupName() == name)
            return group.get();
    return nullptr;
}

const KxValue& KxTMXTiledMap::propertyNamed(std::string_view name) const
{
    return kxTMXPropertyNamed(properties_, name);
}

const KxValue::Dictionary* KxTMXTiledMap::propertiesForGID(uint32_t gid) const
{
    // A GID without an entry gives null rather than an empty dictionary.
    auto it = tileProperties_.find(gid);
    return it == tileProperties_.end() ? nullptr : &it->second;
}
