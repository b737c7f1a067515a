/*
 * Base menu item: it holds an action, is anchored at its centre, runs the action only when enabled
 * and reports its box.
 */
#include "KxMenuItem.h"

KxMenuItem::KxMenuItem(KxMenuAction action) : action_(std::move(action))
{
    setAnchorPoint(KxPoint{0.5f, 0.5f});
}

KxRef<KxMenuItem> KxMenuItem::itemWithTarget(KxMenuAction action)
{
    return kxMake<KxMenuItem>(std::move(action));
}

void KxMenuItem::activate()
{
    if (!isEnabled_ || !action_)
        return;
    // The held reference and the copied action keep the item and its action alive if the action
    // removes the item.
    KxRef<KxMenuItem> keep(this);
    KxMenuAction action = action_;
    action(this);
}

KxRect KxMenuItem::rect() const
{
    return KxRectMake(position_.x - contentSize_.width * anchorPoint_.x,
                      position_.y - contentSize_.height * anchorPoint_.y, contentSize_.width, contentSize_.height);
}
