/*
 * Builds and runs the parts shared by the pack list and the level list. A subclass calls
 * buildFixedParts once to make the sheets, the scroll layer, the caption and Back. Each time the
 * list is shown, it calls prepareRows and then the addRow and addTouchArea helpers, and it calls
 * removeRows when the list leaves. removeRows drops the rows' sheet, so prepareRows must run again
 * before addTouchArea, which draws on that sheet and fills the row container. Touches on the layer
 * itself go only to the fixed-control container.
 */
#include "ListLayer.h"

#include "ScreenTouches.h"
#include "game/core/gData.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewMediumButton.h"

namespace {

constexpr const char* kGuiSheet = "gui.pvr.kxz";
constexpr const char* kBackgroundsSheet = "backgrounds.pvr.kxz";
// Touch areas are this wide whatever the row.
constexpr float kTouchAreaScaleX = 235;
const KxPoint kBackAt = KxPointMake(50, 20);

}  // namespace

// Both containers let go of their buttons; either may still be null if buildFixedParts or
// prepareRows never ran.
ListLayer::~ListLayer()
{
    if (rows_)
        rows_->removeAllButtons();
    if (buttonContainer_)
        buttonContainer_->removeAllButtons();
}

void ListLayer::buildFixedParts(ScrollLayer* scroll, const std::string& caption, KxPoint captionAt,
                                ButtonSelector back)
{
    setIsTouchEnabled(true);
    sheetBack_ = KxSpriteBatchNode::batchNodeWithFile(kBackgroundsSheet);
    addChild(sheetBack_.get(), 0);
    // scroll_ must be set before makeSheetScroll, which adds the rows' sheet to it.
    scroll_ = scroll;
    addChild(scroll, 0);
    makeSheetScroll();
    sheetFront_ = KxSpriteBatchNode::batchNodeWithFile(kGuiSheet);
    addChild(sheetFront_.get(), 2);
    TextureLoader* loader = TextureLoader::getSingleton();
    // A theme without this frame leaves bg_ null, and reloadLayer checks for that.
    if ((bg_ = loader->themeAdd("game_background.png", sheetBack_.get())))
        bg_->setPosition(KxPointMake(240, 160));
    if ((barBottom_ = loader->themeAdd("menu_bottomBar.png", sheetFront_.get()))) {
        barBottom_->setAnchorPoint(KxPointZero);
        barBottom_->setPosition(KxPointZero);
    }
    buttonContainer_ = ButtonContainer::container();
    gData* data = gData::getSingleton();
    KxRef<ButtonSprite> title = ButtonSprite::buttonSpriteWithFont(data->Theme_menu_bottom(), caption, captionAt);
    title->addLabelsToNode(this, 2);
    // caption_ is a raw pointer; buttonContainer_ holds the reference that keeps the button alive.
    caption_ = title.get();
    buttonContainer_->addButton(title.get());
    KxRef<ButtonSprite> backButton = BSNewMediumButton::buttonSpriteForSheet(
        sheetFront_.get(), kBackAt, "Back", data->Theme_fontInfoMenu(), this, std::move(back));
    backButton->addLabelsToNode(this, 2);
    buttonContainer_->addButton(backButton.get());
}

void ListLayer::makeSheetScroll()
{
    sheetScroll_ = KxSpriteBatchNode::batchNodeWithFile(kGuiSheet);
    scroll_->addChild(sheetScroll_.get(), 1, kSheetScrollTag);
}

void ListLayer::reloadLayer()
{
    if (bg_)
        bg_->reloadSprite();
    if (barBottom_)
        barBottom_->reloadSprite();
    buttonContainer_->refreshTheme();
}

void ListLayer::prepareRows()
{
    if (!rows_)
        rows_ = ButtonContainer::container();
    if (!sheetScroll_)
        makeSheetScroll();
}

void ListLayer::removeRows()
{
    if (sheetScroll_)
        sheetScroll_->removeAllChildrenWithCleanup(true);
    // Clearing the scroll layer also removes the rows' sheet, which is one of its children, so
    // sheetScroll_ is reset and the next prepareRows builds a fresh sheet.
    scroll_->removeAllChildrenWithCleanup(true);
    sheetScroll_ = nullptr;
    if (rows_)
        rows_->removeAllButtons();
}

ThemeSprite* ListLayer::addRowPicture(const std::string& plainName, KxPoint at, KxNode* to)
{
    KxRef<ThemeSprite> picture = TextureLoader::getSingleton()->themeAdd(plainName, to);
    if (picture)
        picture->setPosition(at);
    return picture.get();
}

KxLabelBMFont* ListLayer::addRowLabel(const std::string& text, const std::string& plainFont, KxPoint at,
                                      kxColor3B color, KxPoint anchor)
{
    // The plain font name goes through the current theme, so the same call resolves to each
    // theme's own font file.
    KxRef<KxLabelBMFont> label = KxLabelBMFont::labelWithString(text, TextureLoader::themedName(plainFont));
    if (!label)
        return nullptr;
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    scroll_->addChild(label.get(), 0);
    return label.get();
}

void ListLayer::addTouchArea(KxPoint at, float scaleY, ButtonSelector action, KxObject* argument)
{
    // Needs prepareRows first, because sheetScroll_ and rows_ are used without a null check. The
    // cell is scaled by 235 across and by scaleY down, so every row's area has the same width.
    const std::string cell = TextureLoader::themedName("cell.png");
    KxRef<ButtonSprite> area = ButtonSprite::buttonSpriteFULL(cell, cell, "", sheetScroll_.get(), at, "", nullptr,
                                                              this, std::move(action), argument);
    area->setScaleX(kTouchAreaScaleX);
    area->setScaleY(scaleY);
    rows_->addButton(area.get());
}

std::string ListLayer::numbered(const char* pattern, int value)
{
    char text[64];
    // Output longer than 63 characters is cut off. For example, the pattern "Level %d" with 12
    // gives "Level 12".
    snprintf(text, sizeof text, pattern, value);
    return text;
}

void ListLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *buttonContainer_, &ButtonContainer::updateOnTouch);
}

void ListLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *buttonContainer_, &ButtonContainer::updateOnMove);
}

void ListLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *buttonContainer_, &ButtonContainer::updateOnRelease);
}
