// KxMenuItem: a node that a menu can select, unselect and activate. Activation runs the item's
// action (see KxMenuAction) when the item is enabled. A disabled item is never hit by a menu.
#pragma once

#include "engine/core/KxNode.h"
#include "engine/menus/KxMenuAction.h"

class KxMenuItem : public KxNode {
public:
    explicit KxMenuItem(KxMenuAction action = {});

    static KxRef<KxMenuItem> itemWithTarget(KxMenuAction action);
    static KxRef<KxMenuItem> itemWithBlock(KxMenuAction block) { return itemWithTarget(std::move(block)); }

    // Runs the action when enabled; the item stays alive while it runs, even when the action
    // removes it or its menu.
    virtual void activate();
    virtual void selected() { isSelected_ = true; }
    virtual void unselected() { isSelected_ = false; }
    bool isEnabled() const { return isEnabled_; }
    virtual void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    bool isSelected() const { return isSelected_; }

    // The item's box in its parent's space, in points.
    KxRect rect() const;

private:
    KxMenuAction action_;
    bool isEnabled_ = true;
    bool isSelected_ = false;
};
