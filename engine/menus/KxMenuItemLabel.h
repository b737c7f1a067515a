// KxMenuItemLabel: a menu item showing a label (any node with the label and colour
// protocols), its content size the label's. Pressed, it grows to 1.2 times the scale it had
// at the press over 0.1 s and shrinks back when released or left; activation snaps it back to
// that scale at once. Disabled, its label turns the disabled colour (grey by default) and the
// item ignores presses; enabled again, the label gets back the colour it had.
#pragma once

#include "engine/labels/KxLabelProtocol.h"
#include "engine/menus/KxMenuItem.h"
#include "engine/support/KxRGBAProtocol.h"

// The tag of the zoom action of a pressed label item.
inline constexpr int kKxZoomActionTag = int(0xC0C05002);

class KxMenuItemLabel : public KxMenuItem, public KxRGBAProtocol {
public:
    // The label must adopt KxLabelProtocol and KxRGBAProtocol (asserted).
    KxMenuItemLabel(KxNode* label, KxMenuAction action = {});

    static KxRef<KxMenuItemLabel> itemWithLabel(KxNode* label, KxMenuAction action = {});

    KxNode* label() const { return label_.get(); }
    void setLabel(KxNode* label);
    // The label's text; the item takes the label's new size.
    void setString(const std::string& string);

    void selected() override;
    void unselected() override;
    void activate() override;
    void setIsEnabled(bool enabled) override;

    kxColor3B color() const override { return rgba()->color(); }
    void setColor(kxColor3B color) override { rgba()->setColor(color); }
    uint8_t opacity() const override { return rgba()->opacity(); }
    void setOpacity(uint8_t opacity) override { rgba()->setOpacity(opacity); }
    kxColor3B disabledColor() const { return disabledColor_; }
    void setDisabledColor(kxColor3B color) { disabledColor_ = color; }

private:
    KxRGBAProtocol* rgba() const { return dynamic_cast<KxRGBAProtocol*>(label_.get()); }

    KxRef<KxNode> label_;
    kxColor3B colorBackup_{255, 255, 255};
    kxColor3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};
