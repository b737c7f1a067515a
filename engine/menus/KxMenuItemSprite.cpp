/*
 * Keeps up to three image children in slots, each anchored at its corner. Only the normal one
 * starts visible, and show() switches among them by state. The content size is taken from the
 * normal image once, at construction. The colour and opacity setters reach every image present;
 * the getters read the normal image and give zero when it is null.
 */
#include "KxMenuItemSprite.h"

#include "platform/KxAssert.h"

namespace {

KxRGBAProtocol* rgba(KxNode* node)
{
    return dynamic_cast<KxRGBAProtocol*>(node);
}

}  // namespace

KxMenuItemSprite::KxMenuItemSprite(KxNode* normal, KxNode* selected, KxNode* disabled, KxMenuAction action)
    : KxMenuItem(std::move(action))
{
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // A null normal image leaves the content size as it was, and a later setNormalImage does not
    // update it either.
    if (normalImage_)
        setContentSize(normalImage_->contentSize());
}

KxRef<KxMenuItemSprite> KxMenuItemSprite::itemFromNormalSprite(KxNode* normal, KxNode* selected,
                                                               KxMenuAction action)
{
    return kxMake<KxMenuItemSprite>(normal, selected, nullptr, std::move(action));
}

KxRef<KxMenuItemSprite> KxMenuItemSprite::itemFromNormalSprite(KxNode* normal, KxNode* selected, KxNode* disabled,
                                                               KxMenuAction action)
{
    return kxMake<KxMenuItemSprite>(normal, selected, disabled, std::move(action));
}

void KxMenuItemSprite::replaceImage(KxRef<KxNode>& slot, KxNode* image, bool visible)
{
    // The same image again returns early, so it is not removed and re-added.
    if (image == slot.get())
        return;
    KXAssert(!image || rgba(image), "Menu item images must have a colour");
    if (image) {
        image->setAnchorPoint(KxPoint{0, 0});
        // Visibility is set before the image is added, so a new selected or disabled image stays
        // hidden until the state asks for it.
        image->setVisible(visible);
    }
    // The old image is removed with cleanup; a null image just empties the slot.
    if (slot)
        removeChild(slot, true);
    if (image)
        addChild(image);
    slot = image;
}

void KxMenuItemSprite::setNormalImage(KxNode* image)
{
    replaceImage(normalImage_, image, true);
}

void KxMenuItemSprite::setSelectedImage(KxNode* image)
{
    replaceImage(selectedImage_, image, false);
}

void KxMenuItemSprite::setDisabledImage(KxNode* image)
{
    replaceImage(disabledImage_, image, false);
}

void KxMenuItemSprite::show(bool normal, bool selected, bool disabled)
{
    if (normalImage_)
        normalImage_->setVisible(normal);
    if (selectedImage_)
        selectedImage_->setVisible(selected);
    if (disabledImage_)
        disabledImage_->setVisible(disabled);
}

void KxMenuItemSprite::selected()
{
    KxMenuItem::selected();
    // Without a selected image the normal one stays up, so a press shows no change.
    if (selectedImage_)
        show(false, true, false);
    else if (normalImage_)
        show(true, false, false);
}

void KxMenuItemSprite::unselected()
{
    KxMenuItem::unselected();
    // Always back to the normal image, even while disabled, since the disabled state is not
    // checked here.
    show(true, false, false);
}

void KxMenuItemSprite::setIsEnabled(bool enabled)
{
    KxMenuItem::setIsEnabled(enabled);
    // Disabling with no disabled image leaves the normal one showing; enabling always returns to
    // the normal image.
    if (enabled || !disabledImage_)
        show(true, false, false);
    else
        show(false, false, true);
}

kxColor3B KxMenuItemSprite::color() const
{
    return normalImage_ ? rgba(normalImage_)->color() : kxColor3B{};
}

void KxMenuItemSprite::setColor(kxColor3B color)
{
    // Null slots are skipped.
    for (KxNode* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (image)
            rgba(image)->setColor(color);
}

uint8_t KxMenuItemSprite::opacity() const
{
    return normalImage_ ? rgba(normalImage_)->opacity() : 0;
}

void KxMenuItemSprite::setOpacity(uint8_t opacity)
{
    for (KxNode* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (image)
            rgba(image)->setOpacity(opacity);
}
