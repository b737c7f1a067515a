// KxMenuItemSprite: a menu item showing one of three images (nodes with the colour protocol,
// usually sprites): the normal one, the selected one while pressed and the disabled one while
// disabled. A missing selected or disabled image leaves the normal one showing. The item's
// content size is the normal image's.
#pragma once

#include "engine/menus/KxMenuItem.h"
#include "engine/support/KxRGBAProtocol.h"

class KxMenuItemSprite : public KxMenuItem, public KxRGBAProtocol {
public:
    // The images must adopt KxRGBAProtocol (asserted); selected and disabled may be null.
    KxMenuItemSprite(KxNode* normal, KxNode* selected, KxNode* disabled, KxMenuAction action = {});

    static KxRef<KxMenuItemSprite> itemFromNormalSprite(KxNode* normal, KxNode* selected, KxMenuAction action = {});
    static KxRef<KxMenuItemSprite> itemFromNormalSprite(KxNode* normal, KxNode* selected, KxNode* disabled,
                                                        KxMenuAction action = {});

    KxNode* normalImage() const { return normalImage_.get(); }
    KxNode* selectedImage() const { return selectedImage_.get(); }
    KxNode* disabledImage() const { return disabledImage_.get(); }
    void setNormalImage(KxNode* image);
    void setSelectedImage(KxNode* image);
    void setDisabledImage(KxNode* image);

    void selected() override;
    void unselected() override;
    void setIsEnabled(bool enabled) override;

    // Those of the normal image; the setters reach all three.
    kxColor3B color() const override;
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override;
    void setOpacity(uint8_t opacity) override;

private:
    void replaceImage(KxRef<KxNode>& slot, KxNode* image, bool visible);
    void show(bool normal, bool selected, bool disabled);

    KxRef<KxNode> normalImage_;
    KxRef<KxNode> selectedImage_;
    KxRef<KxNode> disabledImage_;
};
