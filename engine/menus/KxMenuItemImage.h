// KxMenuItemImage: a sprite item whose images are loaded from files (see KxMenuItemSprite).
#pragma once

#include <string>

#include "engine/menus/KxMenuItemSprite.h"

class KxMenuItemImage : public KxMenuItemSprite {
public:
    // The selected and disabled files may be empty. Null when a named image cannot be
    // loaded (logged).
    static KxRef<KxMenuItemImage> itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                      KxMenuAction action = {});
    static KxRef<KxMenuItemImage> itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                      const std::string& disabled, KxMenuAction action = {});

    KxMenuItemImage(KxNode* normal, KxNode* selected, KxNode* disabled, KxMenuAction action)
        : KxMenuItemSprite(normal, selected, disabled, std::move(action))
    {
    }
};
