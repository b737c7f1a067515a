/*
 * Makes a large menu button from the "menu_button" frames, passing the sheet, position, label,
 * font, target, selector and both arguments on unchanged.
 */
#include "BSNewLargeButton.h"

KxRef<CustomNewButtonSprite> BSNewLargeButton::buttonSpriteForSheet(KxNode* forSheet, KxPoint atPosition,
                                                             const std::string& Label, CharMapInfo* FontInfo,
                                                             KxObject* target, ButtonSelector selector,
                                                             KxObject* arg1, KxObject* arg2)
{
    return buttonWithFrames("menu_button", forSheet, atPosition, Label, FontInfo, target, std::move(selector), arg1, arg2);
}
