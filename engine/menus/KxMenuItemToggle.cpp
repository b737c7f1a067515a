/*
 * Holds the sub-items in a vector and shows exactly one of them as a child under a fixed tag,
 * centred in the toggle, whose size it takes. The index starts at a value no valid index equals,
 * so the first setSelectedIndex call always attaches an item. Activation advances the index before
 * the base action runs. Colour and opacity are stored on the toggle and pushed to the sub-items
 * that accept them.
 */
#include "KxMenuItemToggle.h"

#include "platform/KxAssert.h"

KxMenuItemToggle::KxMenuItemToggle(KxMenuAction action, std::initializer_list<KxMenuItem*> items)
    : KxMenuItem(std::move(action))
{
    for (KxMenuItem* item : items) {
        KXAssert(item, "Argument must be non-nil");
        subItems_.emplace_back(item);
    }
    KXAssert(!subItems_.empty(), "Argument must be non-nil");
    // Because the index starts at a value no index matches, this call is not skipped and really
    // attaches sub-item 0.
    setSelectedIndex(0);
}

KxRef<KxMenuItemToggle> KxMenuItemToggle::itemWithTarget(KxMenuAction action, std::initializer_list<KxMenuItem*> items)
{
    return kxMake<KxMenuItemToggle>(std::move(action), items);
}

void KxMenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index == selectedIndex_)
        return;
    KXAssert(index < subItems_.size(), "Invalid index of the toggle's items");
    selectedIndex_ = index;
    // Removed without cleanup: the vector still holds the old item, so it can be shown again
    // later.
    removeChildByTag(kKxCurrentItemTag, false);
    KxMenuItem* item = subItems_[index];
    addChild(item, 0, kKxCurrentItemTag);
    KxSize size = item->contentSize();
    setContentSize(size);
    // Example: a 100×40 sub-item goes to (50, 20); with its centre anchor it sits at the toggle's
    // centre.
    item->setPosition(KxPoint{size.width / 2, size.height / 2});
}

void KxMenuItemToggle::setSubItems(std::vector<KxRef<KxMenuItem>> items)
{
    KXAssert(!items.empty(), "Argument must be non-nil");
    for (const KxRef<KxMenuItem>& item : items)
        KXAssert(item, "Argument must be non-nil");
    // Checked against the new list before the swap, so a failure leaves the old items in place.
    KXAssert(selectedIndex_ < items.size(), "Invalid index of the toggle's items");
    subItems_ = std::move(items);
    unsigned index = selectedIndex_;
    // Resetting to the unmatched value forces setSelectedIndex to swap in the item at the same
    // index from the new list.
    selectedIndex_ = 0xFFFFFFFF;
    setSelectedIndex(index);
}

void KxMenuItemToggle::activate()
{
    if (isEnabled())
        setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    KxMenuItem::activate();
}

void KxMenuItemToggle::selected()
{
    KxMenuItem::selected();
    // Only the shown sub-item gets the press.
    selectedItem()->selected();
}

void KxMenuItemToggle::unselected()
{
    KxMenuItem::unselected();
    selectedItem()->unselected();
}

void KxMenuItemToggle::setIsEnabled(bool enabled)
{
    KxMenuItem::setIsEnabled(enabled);
    for (const KxRef<KxMenuItem>& item : subItems_)
        item->setIsEnabled(enabled);
}

void KxMenuItemToggle::setColor(kxColor3B color)
{
    // The getters return these stored values, not the sub-items'; sub-items without the colour
    // protocol are skipped.
    color_ = color;
    for (const KxRef<KxMenuItem>& item : subItems_)
        if (auto* rgba = dynamic_cast<KxRGBAProtocol*>(item.get()))
            rgba->setColor(color);
}

void KxMenuItemToggle::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    for (const KxRef<KxMenuItem>& item : subItems_)
        if (auto* rgba = dynamic_cast<KxRGBAProtocol*>(item.get()))
            rgba->setOpacity(opacity);
}
