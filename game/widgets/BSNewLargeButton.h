// BSNewLargeButton: the factory of the large menu button (main menu, pause box, options,
// results, dialogs, theme screen): a CustomNewButtonSprite with the frames
// "menu_button_off.png", "_on" and "_dis" of the current theme.
#pragma once

#include "CustomNewButtonSprite.h"

class BSNewLargeButton : public CustomNewButtonSprite {
public:
    static KxRef<CustomNewButtonSprite> buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                             const std::string& Label, CharMapInfo* FontInfo,
                                                             KxObject* target, ButtonSelector selector,
                                                             KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);
};
