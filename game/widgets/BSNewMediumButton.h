// BSNewMediumButton: the factory of the medium "Back" button (pack list, level list, options,
// theme screen): a CustomNewButtonSprite with the frames "menu_back_off.png", "_on" and
// "_dis" of the current theme.
#pragma once

#include "CustomNewButtonSprite.h"

class BSNewMediumButton : public CustomNewButtonSprite {
public:
    static KxRef<CustomNewButtonSprite> buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                             const std::string& Label, CharMapInfo* FontInfo,
                                                             KxObject* target, ButtonSelector selector,
                                                             KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);
};
