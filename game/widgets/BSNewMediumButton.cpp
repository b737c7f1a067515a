/*
 * Builds the medium button by handing the frame stem "menu_back" and all other arguments,
 * unchanged, to the inherited buttonWithFrames.
 */
#include "BSNewMediumButton.h"

KxRef<CustomNewButtonSprite> BSNewMediumButton::buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                             const std::string& Label, CharMapInfo* FontInfo,
                                                             KxObject* target, ButtonSelector selector,
                                                             KxObject* arg1, KxObject* arg2)
{
    // The selector is taken by value, so it is moved on rather than copied.
    return buttonWithFrames("menu_back", forSheet, atPosition, Label, FontInfo, target, std::move(selector), arg1, arg2);
}
