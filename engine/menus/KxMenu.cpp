/*
 * Implements a touch-driven menu layer whose children must all be menu items. The menu registers
 * as a swallowing targeted touch delegate. A touch that begins on a visible, enabled item selects
 * it and moves the menu from waiting to tracking; moves reselect whichever item is under the
 * finger, and the end unselects and activates the last one, while a cancel or onExit only
 * unselects. The align methods place items relative to the menu's origin, which the constructor
 * puts at the window centre.
 */
#include "KxMenu.h"

#include <algorithm>

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "platform/KxAssert.h"
#include "platform/Touch.h"

namespace {

// This system has no status bar over the game.
constexpr float kStatusBarThickness = 0;

}  // namespace

KxMenu::KxMenu(std::initializer_list<KxMenuItem*> items)
{
    setIsTouchEnabled(true);
    KxSize win = KxDirector::sharedDirector()->winSize();
    setPosition(KxPoint{win.width / 2, (win.height - kStatusBarThickness) / 2});
    // Items get z 0, 1, 2, … in list order, and the layout methods walk the children in that
    // order.
    int z = 0;
    for (KxMenuItem* item : items)
        addChild(item, z++);
}

KxRef<KxMenu> KxMenu::menuWithItems(std::initializer_list<KxMenuItem*> items)
{
    return kxMake<KxMenu>(items);
}

void KxMenu::addChild(KxNode* child, int z, int tag)
{
    KXAssert(dynamic_cast<KxMenuItem*>(child), "Menu only supports MenuItem objects as children");
    KxLayer::addChild(child, z, tag);
}

void KxMenu::registerWithTouchDispatcher()
{
    // true swallows the touch, so lower-priority delegates do not receive it once the menu claims
    // it.
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kKxMenuTouchPriority, true);
}

void KxMenu::onExit()
{
    // Leaving the stage mid-touch resets the state; otherwise kxTouchBegan, which requires
    // waiting, would refuse every later touch.
    if (state_ == kKxMenuStateTrackingTouch) {
        if (KxRef<KxMenuItem> item = std::exchange(selectedItem_, nullptr))
            item->unselected();
        state_ = kKxMenuStateWaiting;
    }
    KxLayer::onExit();
}

// Touches

KxMenuItem* KxMenu::itemForTouch(const platform::Touch* touch)
{
    if (!children_)
        return nullptr;
    // The hit test runs in item space from the item's bottom-left corner and is half-open: a point
    // exactly on the right or top edge misses. When items overlap, the first one in child order
    // wins.
    KxPoint location = KxDirector::sharedDirector()->convertToGL(touch->locationInView());
    for (KxObject* child : *children_) {
        KxMenuItem* candidate = item(child);
        if (!candidate->visible() || !candidate->isEnabled())
            continue;
        KxPoint local = candidate->convertToNodeSpace(location);
        KxSize size = candidate->rect().size;
        if (local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height)
            return candidate;
    }
    return nullptr;
}

bool KxMenu::kxTouchBegan(platform::Touch* touch, const platform::Event&)
{
    // Returning false leaves the touch to other delegates.
    if (state_ != kKxMenuStateWaiting || !visible_)
        return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_)
        return false;
    selectedItem_->selected();
    state_ = kKxMenuStateTrackingTouch;
    return true;
}

void KxMenu::kxTouchMoved(platform::Touch* touch, const platform::Event&)
{
    KXAssert(state_ == kKxMenuStateTrackingTouch, "[Menu kxTouchMoved] -- invalid state");
    // Moving off all items leaves no selection but keeps tracking, so returning to an item selects
    // it again.
    KxMenuItem* current = itemForTouch(touch);
    if (current == selectedItem_.get())
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_)
        selectedItem_->selected();
}

void KxMenu::kxTouchEnded(platform::Touch*, const platform::Event&)
{
    KXAssert(state_ == kKxMenuStateTrackingTouch, "[Menu kxTouchEnded] -- invalid state");
    state_ = kKxMenuStateWaiting;
    // The action may remove the menu and its items: both stay alive until it returns.
    KxRef<KxMenu> keep(this);
    // The selection is cleared before activate, so the action sees a waiting menu with no selected
    // item.
    if (KxRef<KxMenuItem> item = std::exchange(selectedItem_, nullptr)) {
        item->unselected();
        item->activate();
    }
}

void KxMenu::kxTouchCancelled(platform::Touch*, const platform::Event&)
{
    KXAssert(state_ == kKxMenuStateTrackingTouch, "[Menu kxTouchCancelled] -- invalid state");
    state_ = kKxMenuStateWaiting;
    if (KxRef<KxMenuItem> item = std::exchange(selectedItem_, nullptr))
        item->unselected();
}

// Layout

void KxMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(5);
}

void KxMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(5);
}

void KxMenu::alignItemsVerticallyWithPadding(float padding)
{
    if (!children_)
        return;
    // Starting at -padding gives n items n-1 gaps. For example, scaled heights 30 and 20 with
    // padding 5 total 55, so the centres land at 27.5 - 15 = 12.5 and -7.5 - 10 = -17.5.
    float height = -padding;
    for (KxObject* child : *children_)
        height += item(child)->contentSize().height * item(child)->scaleY() + padding;
    float y = height / 2;
    for (KxObject* child : *children_) {
        float h = item(child)->contentSize().height * item(child)->scaleY();
        item(child)->setPosition(KxPoint{0, y - h / 2});
        y -= h + padding;
    }
}

void KxMenu::alignItemsHorizontallyWithPadding(float padding)
{
    if (!children_)
        return;
    float width = -padding;
    for (KxObject* child : *children_)
        width += item(child)->contentSize().width * item(child)->scaleX() + padding;
    // This mirrors the vertical case: the block is centred on x 0 and each item's centre is half
    // its scaled width past the running edge.
    float x = -width / 2;
    for (KxObject* child : *children_) {
        float w = item(child)->contentSize().width * item(child)->scaleX();
        item(child)->setPosition(KxPoint{x + w / 2, 0});
        x += w + padding;
    }
}

void KxMenu::alignItemsInColumns(const std::vector<int>& rows)
{
    if (!children_)
        return;
    // rows[i] is the number of items in row i. The total height is the sum of row heights
    // (unscaled, truncated to integers) plus 5 between rows. Every item must be used exactly, or
    // the asserts fire.
    int height = -5;
    size_t row = 0;
    unsigned rowHeight = 0;
    int columnsOccupied = 0;
    for (KxObject* child : *children_) {
        KXAssert(row < rows.size(), "Too many menu items for the amount of rows/columns.");
        KXAssert(rows[row] > 0, "Can't have zero columns on a row");
        rowHeight = unsigned(std::max(float(rowHeight), item(child)->contentSize().height));
        if (++columnsOccupied >= rows[row]) {
            height += int(rowHeight) + 5;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }
    KXAssert(columnsOccupied == 0, "Too many rows/columns for available menu items.");

    float winWidth = KxDirector::sharedDirector()->winSize().width;
    row = 0;
    rowHeight = 0;
    int rowColumns = 0;
    // height / 2 is integer division.
    float w = 0, x = 0, y = float(height / 2);
    for (KxObject* child : *children_) {
        if (rowColumns == 0) {
            rowColumns = rows[row];
            // Each row splits the window width into columns + 1 parts and steps by w + 10. In a
            // 480-wide window with 3 columns, w = 120, x = 120, 250, 380, shifted to -120, 10,
            // 140.
            w = winWidth / float(rowColumns + 1);
            x = w;
        }
        float h = item(child)->contentSize().height;
        rowHeight = unsigned(std::max(float(rowHeight), h));
        item(child)->setPosition(KxPoint{x - winWidth / 2, y - h / 2});
        x += w + 10;
        if (++columnsOccupied >= rowColumns) {
            y -= float(rowHeight + 5);
            columnsOccupied = 0;
            rowColumns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

void KxMenu::alignItemsInRows(const std::vector<int>& columns)
{
    if (!children_)
        return;
    std::vector<unsigned> columnWidths;
    std::vector<int> columnHeights;
    // columns[i] is the number of items in column i. The total width is the sum of truncated
    // column widths plus 10 between columns.
    int width = -10;
    int columnHeight = -5;
    size_t column = 0;
    unsigned columnWidth = 0;
    int rowsOccupied = 0;
    for (KxObject* child : *children_) {
        KXAssert(column < columns.size(), "Too many menu items for the amount of rows/columns.");
        KXAssert(columns[column] > 0, "Can't have zero rows on a column");
        KxSize size = item(child)->contentSize();
        columnWidth = unsigned(std::max(float(columnWidth), size.width));
        columnHeight = int(float(columnHeight) + size.height + 5);
        if (++rowsOccupied >= columns[column]) {
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += int(columnWidth) + 10;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    }
    KXAssert(rowsOccupied == 0, "Too many rows/columns for available menu items.");

    float winHeight = KxDirector::sharedDirector()->winSize().height;
    column = 0;
    int columnRows = 0;
    float x = float(-width / 2), y = 0;
    for (KxObject* child : *children_) {
        if (columnRows == 0) {
            columnRows = columns[column];
            // Subtracting winHeight / 2 below leaves the column's top item starting at half its
            // total height.
            y = (float(columnHeights[column]) + winHeight) * 0.5f;
        }
        // Both halves are integers here, so an odd column width loses half a point.
        item(child)->setPosition(KxPoint{x + float(columnWidths[column] / 2), y - winHeight / 2});
        y -= item(child)->contentSize().height + 10;
        if (++rowsOccupied >= columnRows) {
            // Columns are placed 5 apart, and items within a column step by their height plus 10.
            x += float(columnWidths[column] + 5);
            rowsOccupied = 0;
            columnRows = 0;
            ++column;
        }
    }
}

// Colour

void KxMenu::setColor(kxColor3B color)
{
    color_ = color;
    // Only children that implement the colour protocol receive the value; the menu keeps it either
    // way.
    if (children_)
        for (KxObject* child : *children_)
            if (auto* rgba = dynamic_cast<KxRGBAProtocol*>(child))
                rgba->setColor(color);
}

void KxMenu::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    if (children_)
        for (KxObject* child : *children_)
            if (auto* rgba = dynamic_cast<KxRGBAProtocol*>(child))
                rgba->setOpacity(opacity);
}
