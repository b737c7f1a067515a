// KxMenuItemAtlasFont: a label item showing a text from a character-map image (see
// KxLabelAtlas).
#pragma once

#include <string>

#include "engine/menus/KxMenuItemLabel.h"

class KxMenuItemAtlasFont : public KxMenuItemLabel {
public:
    // Null when the character map cannot be used (logged). An empty text asserts "value
    // length must be greater than 0".
    static KxRef<KxMenuItemAtlasFont> itemFromString(const std::string& string, const std::string& charMapFile,
                                                     int itemWidth, int itemHeight, char startCharMap,
                                                     KxMenuAction action = {});

    KxMenuItemAtlasFont(KxNode* label, KxMenuAction action) : KxMenuItemLabel(label, std::move(action)) {}
};
