/*
 * Loads the normal, selected and optional disabled images from files as sprites and hands them to
 * a sprite item.
 */
#include "KxMenuItemImage.h"

#include "engine/graphics/KxSprite.h"
#include "platform/KxLog.h"

KxRef<KxMenuItemImage> KxMenuItemImage::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                            KxMenuAction action)
{
    return itemFromNormalImage(normal, selected, std::string(), std::move(action));
}

KxRef<KxMenuItemImage> KxMenuItemImage::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                            const std::string& disabled, KxMenuAction action)
{
    KxRef<KxSprite> images[3];
    const std::string* files[3] = {&normal, &selected, &disabled};
    for (int i = 0; i < 3; ++i) {
        // The normal file is always loaded; an empty selected or disabled name leaves that slot
        // null.
        if (i > 0 && files[i]->empty())
            continue;
        images[i] = KxSprite::spriteWithFile(*files[i]);
        // Any named image that fails to load stops the whole item: it is logged and null is
        // returned.
        if (!images[i]) {
            KXLOGERROR("KxMenuItemImage: no image %s", files[i]->c_str());
            return nullptr;
        }
    }
    return kxMake<KxMenuItemImage>(images[0], images[1], images[2], std::move(action));
}
