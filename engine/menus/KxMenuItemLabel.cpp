/*
 * Label item behaviour: the label is its only image and sets its size. Selection and activation do
 * nothing while it is disabled. The zoom runs as a tagged action, so a new press or release
 * replaces the one still running.
 */
#include "KxMenuItemLabel.h"

#include "engine/actions/KxScale.h"
#include "platform/KxAssert.h"

KxMenuItemLabel::KxMenuItemLabel(KxNode* label, KxMenuAction action) : KxMenuItem(std::move(action))
{
    setLabel(label);
}

KxRef<KxMenuItemLabel> KxMenuItemLabel::itemWithLabel(KxNode* label, KxMenuAction action)
{
    return kxMake<KxMenuItemLabel>(label, std::move(action));
}

void KxMenuItemLabel::setLabel(KxNode* label)
{
    // Setting the same label again returns early, so it is not removed and re-added.
    if (label == label_.get())
        return;
    KXAssert(dynamic_cast<KxLabelProtocol*>(label) && dynamic_cast<KxRGBAProtocol*>(label),
             "Menu item label must be a label with colour");
    if (label_)
        removeChild(label_, true);
    label_ = label;
    label->setAnchorPoint(KxPoint{0, 0});
    addChild(label);
    setContentSize(label->contentSize());
}

void KxMenuItemLabel::setString(const std::string& string)
{
    dynamic_cast<KxLabelProtocol*>(label_.get())->setString(string);
    // The item's size follows the new text, so its hit box grows or shrinks with it.
    setContentSize(label_->contentSize());
}

void KxMenuItemLabel::selected()
{
    if (!isEnabled())
        return;
    KxMenuItem::selected();
    stopActionByTag(kKxZoomActionTag);
    // Also the scale of a zoom-out still running: sliding off and back on starts from there.
    originalScale_ = scale();
    KxRef<KxAction> zoom = KxScaleTo::actionWithDuration(0.1f, originalScale_ * 1.2f);
    zoom->setTag(kKxZoomActionTag);
    runAction(zoom);
}

void KxMenuItemLabel::unselected()
{
    if (!isEnabled())
        return;
    KxMenuItem::unselected();
    // Stopping the running zoom first keeps two scale actions from fighting over the scale.
    stopActionByTag(kKxZoomActionTag);
    KxRef<KxAction> zoom = KxScaleTo::actionWithDuration(0.1f, originalScale_);
    zoom->setTag(kKxZoomActionTag);
    runAction(zoom);
}

void KxMenuItemLabel::activate()
{
    if (!isEnabled())
        return;
    // Any zoom is stopped and the press-time scale restored before the action runs, so the action
    // sees the item at rest.
    stopAllActions();
    setScale(originalScale_);
    KxMenuItem::activate();
}

void KxMenuItemLabel::setIsEnabled(bool enabled)
{
    // Only a real change swaps colours; disabling twice would otherwise overwrite the backup with
    // the disabled colour and lose the original.
    if (enabled != isEnabled()) {
        if (enabled) {
            rgba()->setColor(colorBackup_);
        } else {
            colorBackup_ = rgba()->color();
            rgba()->setColor(disabledColor_);
        }
    }
    KxMenuItem::setIsEnabled(enabled);
}
