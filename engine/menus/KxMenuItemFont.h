// KxMenuItemFont: a label item showing a text in a system font, with the class-wide font name
// (default "Marker Felt") and size (default 32 points).
#pragma once

#include <string>

#include "engine/menus/KxMenuItemLabel.h"

class KxMenuItemFont : public KxMenuItemLabel {
public:
    // An empty text asserts "Value length must be greater than 0".
    explicit KxMenuItemFont(const std::string& string, KxMenuAction action = {});

    static KxRef<KxMenuItemFont> itemFromString(const std::string& string, KxMenuAction action = {});

    static const std::string& fontName();
    static void setFontName(const std::string& name);
    static int fontSize();
    static void setFontSize(int size);
};
