/*
 * Builds a label item from a character-map label, asserting a non-empty text and returning null
 * when the label cannot be made.
 */
#include "KxMenuItemAtlasFont.h"

#include "engine/labels/KxLabelAtlas.h"
#include "platform/KxAssert.h"

KxRef<KxMenuItemAtlasFont> KxMenuItemAtlasFont::itemFromString(const std::string& string,
                                                               const std::string& charMapFile, int itemWidth,
                                                               int itemHeight, char startCharMap, KxMenuAction action)
{
    KXAssert(!string.empty(), "value length must be greater than 0");
    KxRef<KxLabelAtlas> label = KxLabelAtlas::labelWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
    // A failed label gives a null item, not an item without a label.
    if (!label)
        return nullptr;
    return kxMake<KxMenuItemAtlasFont>(label, std::move(action));
}
