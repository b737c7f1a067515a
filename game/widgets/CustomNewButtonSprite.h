// CustomNewButtonSprite: a themed button with the standard menu-button frames of the current
// theme ("menu_button_off.png", "_on", "_dis" behind the theme prefix). BSNewLargeButton and
// BSNewMediumButton supply the same factory with their own frames.
#pragma once

#include "ButtonSprite.h"

class CustomNewButtonSprite : public ButtonSprite {
public:
    static KxRef<CustomNewButtonSprite> buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                             const std::string& Label, CharMapInfo* FontInfo,
                                                             KxObject* target, ButtonSelector selector,
                                                             KxObject* arg1 = nullptr, KxObject* arg2 = nullptr);

protected:
    // A button of the plain frame names "<base>_off.png", "<base>_on.png" and "<base>_dis.png"
    // in the current theme.
    static KxRef<CustomNewButtonSprite> buttonWithFrames(const std::string& base, KxNode* forSheet,
                                                         KxPoint atPosition, const std::string& Label,
                                                         CharMapInfo* FontInfo, KxObject* target,
                                                         ButtonSelector selector, KxObject* arg1, KxObject* arg2);
};
