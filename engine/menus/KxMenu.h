// KxMenu: a layer of menu items that turns touches into selection and activation. It takes
// touches as a swallowing targeted delegate at priority -128: a touch that begins on one of
// its items is claimed (so no layer behind sees it), the item under the finger is shown
// selected while the finger moves, and the item under the finger when it lifts is activated.
// A touch that begins elsewhere, a second finger, or any touch while the menu is invisible
// is left to the layers behind. Layout helpers line the items up in a column, a row or a
// grid, centred on the menu's position (the centre of the window).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/KxLayer.h"
#include "engine/menus/KxMenuItem.h"
#include "engine/support/KxRGBAProtocol.h"

enum {
    kKxMenuStateWaiting = 0,
    kKxMenuStateTrackingTouch = 1,
};

inline constexpr int kKxMenuTouchPriority = -128;

class KxMenu : public KxLayer, public KxRGBAProtocol {
public:
    // The items at z 0, 1, 2... in this order.
    explicit KxMenu(std::initializer_list<KxMenuItem*> items);

    static KxRef<KxMenu> menuWithItems(std::initializer_list<KxMenuItem*> items);

    // Only menu items are accepted ("Menu only supports MenuItem objects as children").
    using KxNode::addChild;
    void addChild(KxNode* child, int z, int tag) override;

    void registerWithTouchDispatcher() override;
    // Unselects an item still pressed, so it is not left looking pressed.
    void onExit() override;

    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchMoved(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchEnded(platform::Touch* touch, const platform::Event& event) override;
    void kxTouchCancelled(platform::Touch* touch, const platform::Event& event) override;

    // The first visible, enabled item whose box holds the touch (right and top edges outside).
    KxMenuItem* itemForTouch(const platform::Touch* touch);

    // Padding 5 points.
    void alignItemsVertically();
    void alignItemsHorizontally();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows from the top down, each with the given number of items spread across the window.
    // Asserts when the counts and the items do not match or a count is 0.
    void alignItemsInColumns(const std::vector<int>& columnsPerRow);
    // Columns from the left on, each with the given number of items.
    void alignItemsInRows(const std::vector<int>& rowsPerColumn);

    int state() const { return state_; }
    KxMenuItem* selectedItem() const { return selectedItem_.get(); }

    // Stored and passed to every item with a colour.
    kxColor3B color() const override { return color_; }
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;

private:
    KxMenuItem* item(KxObject* child) const { return static_cast<KxMenuItem*>(child); }

    int state_ = kKxMenuStateWaiting;
    // Held while tracking, so an item removed meanwhile is still safe to unselect.
    KxRef<KxMenuItem> selectedItem_;
    uint8_t opacity_ = 0;
    kxColor3B color_;
};
