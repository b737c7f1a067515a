// KxMenuItemToggle: a menu item that shows one of its sub-items at a time (at least one) and
// moves on to the next, wrapping round, each time it is activated; its action runs after the
// index has moved. Selection, enabling, colour and opacity reach the sub-items.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/menus/KxMenuItem.h"
#include "engine/support/KxRGBAProtocol.h"

// The tag of the sub-item a toggle shows.
inline constexpr int kKxCurrentItemTag = int(0xC0C05001);

class KxMenuItemToggle : public KxMenuItem, public KxRGBAProtocol {
public:
    // At least one item ("Argument must be non-nil" otherwise).
    KxMenuItemToggle(KxMenuAction action, std::initializer_list<KxMenuItem*> items);

    static KxRef<KxMenuItemToggle> itemWithTarget(KxMenuAction action, std::initializer_list<KxMenuItem*> items);
    static KxRef<KxMenuItemToggle> itemWithBlock(KxMenuAction block, std::initializer_list<KxMenuItem*> items)
    {
        return itemWithTarget(std::move(block), items);
    }

    unsigned selectedIndex() const { return selectedIndex_; }
    // Shows sub-item i, centred, and takes its size. An index past the list asserts.
    void setSelectedIndex(unsigned index);
    KxMenuItem* selectedItem() const { return subItems_[selectedIndex_]; }
    const std::vector<KxRef<KxMenuItem>>& subItems() const { return subItems_; }
    // Replaces the sub-items (at least one) and shows the new one at the current index, so the
    // toggle never shows an item it no longer holds. An index past the new list asserts.
    void setSubItems(std::vector<KxRef<KxMenuItem>> items);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setIsEnabled(bool enabled) override;

    kxColor3B color() const override { return color_; }
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;

private:
    unsigned selectedIndex_ = 0xFFFFFFFF;
    std::vector<KxRef<KxMenuItem>> subItems_;
    uint8_t opacity_ = 0;
    kxColor3B color_;
};
