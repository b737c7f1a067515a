/*
 * Lets a level be built by touch over the play board. The editor shows a palette of block
 * prototypes along the top row, a selection marker on the board, a fixed menu bar and a per-block
 * toolbar. Each placement copies a prototype into the play layer and appends a BlockDescriptor to
 * currEdition_, the record list that reloadEdited replays after destroying the level. Touches are
 * taken at a priority near INT_MIN and swallowed, except where one of the editor's own menus has
 * an item under the touch. Prototypes must be registered with addBlockType before palette taps or
 * reloadEdited can find them.
 */
#include "EditorLayer.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/menus/KxMenuItemSprite.h"
#include "game/core/Board.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"

namespace {

constexpr const char* kSheet = "anim.pvr.kxz";
// The top row of cells, y 300 and above, is the palette's.
constexpr float kPaletteRowY = 300;
constexpr float kBarY = 310;
// A priority this close to INT_MIN puts the editor ahead of the menus, which kxTouchBegan relies
// on.
constexpr int kEditorPriority = INT_MIN + 1;

// A menu item showing the sheet's frame in both looks.
KxRef<KxMenuItemSprite> sheetItem(const char* frame, KxMenuAction action)
{
    TextureLoader* loader = TextureLoader::getSingleton();
    KxRef<KxSprite> normal = loader->getSprite(frame, kSheet);
    KxRef<KxSprite> selected = loader->getSprite(frame, kSheet);
    if (!normal || !selected)
        return nullptr;
    return KxMenuItemSprite::itemFromNormalSprite(normal.get(), selected.get(), std::move(action));
}

GameLayer* playLayer()
{
    return gData::getSingleton()->gameLayer();
}

} // namespace

EditorLayer::~EditorLayer()
{
    // Cancels a pending abcd call. The alert's delegate is dropped only if it still points here.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
    if (cleanAllAlert_ && cleanAllAlert_->delegate() == this)
        cleanAllAlert_->setDelegate(nullptr);
}

KxRef<EditorLayer> EditorLayer::node()
{
    KxRef<EditorLayer> layer = kxMake<EditorLayer>();
    layer->init();
    return layer;
}

void EditorLayer::init()
{
    setIsTouchEnabled(true);
    imgMgr_ = KxSpriteBatchNode::batchNodeWithFile(kSheet);
    if (imgMgr_)
        addChild(imgMgr_.get(), 5);
    blockTypes_.reserve(25);
    currEdition_.reserve(50);
    currSelX_ = 0;
    currSelY_ = 0;
    paintMode_ = false;
    if (imgMgr_)
        selSprite_ = TextureLoader::getSingleton()->add("editor_selection.png", imgMgr_.get());
    if (selSprite_) {
        selSprite_->setColor(kxColor3B{255, 0, 0});
        selSprite_->setOpacity(100);
    }
    showEditorSelection();

    menu_ = KxMenu::menuWithItems({});
    const struct {
        const char* frame;
        float x;
        void (EditorLayer::*action)(KxObject*);
    } items[] = {{"doodle_exit_00.png", 10, &EditorLayer::changePaintMode},
                 {"doodle_fire_00.png", 410, &EditorLayer::showClearLevelAlert},
                 {"doodle_player.png", 440, &EditorLayer::toSave},
                 {"doodle_exit_00.png", 470, &EditorLayer::changeToGUI}};
    // In order, the items toggle paint mode, ask before clearing the level, open the save view and
    // switch to the game's head-up display.
    for (const auto& item : items) {
        KxRef<KxMenuItemSprite> menuItem = sheetItem(item.frame, {this, item.action});
        if (!menuItem)
            continue;
        menuItem->setPosition(KxPointMake(item.x, kBarY));
        menu_->addChild(menuItem.get(), 0, 0);
    }
    menu_->setPosition(KxPointZero);
    addChild(menu_.get(), 0);

    toolbar_ = KxMenu::menuWithItems({});
    toolbar_->setPosition(KxPointZero);
    addChild(toolbar_.get(), 0);
    clearToolbar();
}

// Data side

void EditorLayer::addBlockType(BlockType* block)
{
    blockTypes_.emplace_back(block);
}

void EditorLayer::placeBlockTypes()
{
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    bool factory = theme && theme->themeId() == kThemeIdFactory;
    for (size_t i = 0; i < blockTypes_.size(); ++i) {
        KxSprite* sprite = blockTypes_[i]->mySprite();
        if (!sprite)
            continue;
        // Prototypes sit 22 points apart from x 40, so the fourth is at x 106. Under the factory
        // theme, spikes sit at y 320 rather than the bar's 310.
        float y = factory && blockTypes_[i]->myType() == kBlockSpike ? 320 : kBarY;
        sprite->setPosition(KxPointMake(40 + 22 * float(i), y));
    }
}

// Returns a fresh copy of the first prototype with that type, so the palette sprite itself never
// enters the level. Returns null for an unknown type.
KxRef<BlockType> EditorLayer::getBlockOfType(int type)
{
    for (const auto& prototype : blockTypes_)
        if (prototype->myType() == type)
            return prototype->copy();
    KXLOG("NO SUCH TYPE YET IN THE ARRAY");
    return nullptr;
}

void EditorLayer::reloadEdited(bool)
{
    GameLayer* layer = playLayer();
    if (!layer)
        return;
    layer->destroyLevel();
    // A second player drops the first one's record while the level is rebuilt, so the
    // records are walked as they were when the rebuild began.
    const std::vector<KxRef<BlockDescriptor>> records = currEdition_;
    // Records whose type has no prototype are skipped. The state is applied after addBlock, once
    // the block is on the board.
    for (const auto& record : records) {
        KxRef<BlockType> block = getBlockOfType(record->myType());
        if (!block)
            continue;
        layer->addBlock(block.get(), KxPointMake(float(record->posX()), float(record->posY())));
        block->setState(record->myState());
    }
}

void EditorLayer::clearLevel()
{
    if (GameLayer* layer = playLayer())
        layer->destroyLevel();
    // clearToolbar then leaves only the delete item.
    while (!currEdition_.empty())
        currEdition_.pop_back();
    clearToolbar();
}

void EditorLayer::resetLayer()
{
    currBlock_ = nullptr;
    // The second registered prototype becomes the default paint block; with fewer than two, paint
    // taps place nothing.
    paintBlock_ = blockTypes_.size() > 1 ? blockTypes_[1].get() : nullptr;
    currSelX_ = 0;
    currSelY_ = 0;
    showEditorSelection();
}

// Searched from the end, so when two records share a cell the latest one is found.
// deleteBlockDescriptorWithX removes that same record.
BlockDescriptor* EditorLayer::getBlockDescriptorWithX(int x, int andY) const
{
    for (auto it = currEdition_.rbegin(); it != currEdition_.rend(); ++it)
        if ((*it)->posX() == x && (*it)->posY() == andY)
            return it->get();
    return nullptr;
}

void EditorLayer::deleteBlockDescriptorWithX(int x, int andY)
{
    for (auto it = currEdition_.rbegin(); it != currEdition_.rend(); ++it) {
        if ((*it)->posX() == x && (*it)->posY() == andY) {
            // std::next(it).base() is the forward iterator to the element that it refers to.
            currEdition_.erase(std::next(it).base());
            return;
        }
    }
}

// Editing side

void EditorLayer::onEnter()
{
    KxLayer::onEnter();
    showMe(false);
}

void EditorLayer::onExit()
{
    KxLayer::onExit();
    hideMe(false);
}

void EditorLayer::showMe(bool)
{
    for (const auto& prototype : blockTypes_)
        if (KxSprite* sprite = prototype->mySprite())
            sprite->setVisible(true);
}

void EditorLayer::registerWithTouchDispatcher()
{
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kEditorPriority, true);
}

bool EditorLayer::kxTouchBegan(platform::Touch* touch, const platform::Event&)
{
    // The editor stands in front of every menu; its own items would never be pressed.
    for (KxMenu* own : {menu_.get(), toolbar_.get()})
        if (own && own->itemForTouch(touch))
            return false;
    return true;
}

void EditorLayer::kxTouchEnded(platform::Touch* touch, const platform::Event&)
{
    editAt(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

void EditorLayer::editAt(KxPoint location)
{
    gData* data = gData::getSingleton();
    // Taps below the palette row edit the board. A point slightly left of or below the board
    // truncates to column or row 0, so negative coordinates are rejected separately.
    if (location.y < kPaletteRowY) {
        const int column = int(location.x / Board::kCellSize);
        const int row = int(location.y / Board::kCellSize);
        if (!Board::isOnBoard(column, row) || location.x < 0 || location.y < 0)
            return;
        select(column, row);
        // In paint mode each tap stamps the paint block. Otherwise the tap selects the block in
        // that cell and shows its toolbar.
        if (paintMode_) {
            if (paintBlock_)
                placeBlock(paintBlock_);
            return;
        }
        GameLayer* layer = playLayer();
        BoardSpot* spot = layer ? layer->board()->spotAt(KxPointMake(float(column), float(row))) : nullptr;
        currBlock_ = spot ? spot->currBlock() : nullptr;
        showToolbarOfCurrentBlock();
        return;
    }
    // When palette sprites overlap, the last prototype hit wins.
    BlockType* hit = nullptr;
    for (const auto& prototype : blockTypes_)
        if (prototype->mySprite() && data->checkIntersectionFor(prototype->mySprite(), location))
            hit = prototype.get();
    if (paintMode_ && hit)
        paintBlock_ = hit;
    // Any tap on the palette row drops the latest record at the selected cell, in paint mode too
    // and even when nothing was hit.
    deleteBlockDescriptorWithX(currSelX_, currSelY_);
    if (!paintMode_ && hit)
        placeBlock(hit);
}

void EditorLayer::select(int column, int row)
{
    currSelX_ = column;
    currSelY_ = row;
    showEditorSelection();
}

void EditorLayer::placeBlock(BlockType* block)
{
    GameLayer* layer = playLayer();
    if (!layer)
        return;
    const KxPoint cell = KxPointMake(float(currSelX_), float(currSelY_));
    BoardSpot* spot = layer->board()->spotAt(cell);
    // An occupied cell loses both its record and its block before the copy goes in, so each cell
    // keeps one block.
    if (spot && spot->currBlock()) {
        deleteBlockDescriptorWithX(currSelX_, currSelY_);
        layer->board()->cleanSpot(cell);
    }
    KXLOG("ADDING");
    KxRef<BlockType> copy = block->copy();
    copy->setPosX(currSelX_);
    copy->setPosY(currSelY_);
    layer->addBlock(copy.get(), cell);
    currBlock_ = copy;
    showToolbarOfCurrentBlock();
    // The record copies the placed block's values, so reloadEdited can rebuild the block.
    KxRef<BlockDescriptor> record = BlockDescriptor::descriptor();
    record->setMyType(copy->myType());
    record->setPosX(copy->posX());
    record->setPosY(copy->posY());
    record->setMyState(copy->myState());
    currEdition_.push_back(record);
}

// Returns the block only while the play layer still lists it, so a block removed by other means is
// not handed to the toolbar.
BlockType* EditorLayer::currBlock() const
{
    GameLayer* layer = playLayer();
    if (!currBlock_ || !layer)
        return nullptr;
    const auto& blocks = layer->blocks();
    const bool inLevel =
        std::any_of(blocks.begin(), blocks.end(), [this](const auto& b) { return b.get() == currBlock_.get(); });
    return inLevel ? currBlock_.get() : nullptr;
}

void EditorLayer::showToolbarOfCurrentBlock()
{
    clearToolbar();
    if (BlockType* block = currBlock())
        block->addToolbarButtons();
}

void EditorLayer::showEditorSelection()
{
    // The marker is centred on a 20-point grid, so cell (2, 3) sits at (50, 70).
    if (selSprite_)
        selSprite_->setPosition(KxPointMake(20 * float(currSelX_) + 10, 20 * float(currSelY_) + 10));
}

void EditorLayer::addItemToToolbar(int item)
{
    static constexpr const char* frames[] = {"editor_delete.png", "editor_rotate.png", "editor_color.png",
                                             "editor_color.png"};
    static constexpr void (EditorLayer::*actions[])(KxObject*) = {
        &EditorLayer::deleteBlock, &EditorLayer::rotateBlock, &EditorLayer::colorizeBlock,
        &EditorLayer::teleportBlock};
    // item indexes both tables, so the toolbar constants must match their positions in them.
    // Values outside the range are ignored.
    if (item < kToolbarDelete || item > kToolbarPair)
        return;
    // Items are laid 25 points apart from x 340, so delete sits at 340 and the next item at 365.
    // The item is counted even when no toolbar or frame exists.
    const float x = 340 + 25 * float(toolbarItems_.size());
    toolbarItems_.push_back(item);
    if (!toolbar_)
        return;
    KxRef<KxMenuItemSprite> menuItem = sheetItem(frames[item], {this, actions[item]});
    if (!menuItem)
        return;
    menuItem->setPosition(KxPointMake(x, kBarY));
    toolbar_->addChild(menuItem.get(), 0, item);
}

void EditorLayer::clearToolbar()
{
    if (toolbar_)
        toolbar_->removeAllChildrenWithCleanup(true);
    toolbarItems_.clear();
    addItemToToolbar(kToolbarDelete);
}

// Menu

void EditorLayer::changePaintMode(KxObject*)
{
    paintMode_ = !paintMode_;
}

void EditorLayer::changeToGUI(KxObject*)
{
    if (GameLayer* layer = playLayer())
        layer->showGUILayer();
}

void EditorLayer::showClearLevelAlert(KxObject*)
{
    // Cancel is button 0 and OK is button 1, which is what alertView tests for.
    cleanAllAlert_ = platform::AlertView::alertWithTitle("Delete All ?", "Are you sure ?", this, "Cancel", {"OK"});
    cleanAllAlert_->show();
}

void EditorLayer::alertView(platform::AlertView* alertView, int clickedButtonAtIndex)
{
    // Answers from any other alert are ignored. The ref is cleared before the level is cleared.
    if (alertView != cleanAllAlert_.get())
        return;
    cleanAllAlert_ = nullptr;
    if (clickedButtonAtIndex == 1)
        clearLevel();
}

void EditorLayer::toSave(KxObject*)
{
    FileReader::getSingleton()->showSaveView();
}

void EditorLayer::sendLevel(KxObject*)
{
    // The level is rebuilt from the records first, so what is saved matches currEdition_.
    reloadEdited(false);
    FileReader::getSingleton()->showSaveView();
}

void EditorLayer::reloadLevel(KxObject*)
{
    GameLayer* layer = playLayer();
    if (!layer)
        return;
    layer->destroyLevel();
    // The records are dropped and the level is read from its pack. The edition then starts empty
    // even though the board holds the pack's blocks.
    currEdition_.clear();
    layer->loadLevel();
}

// Toolbar

void EditorLayer::deleteBlock(KxObject*)
{
    KXLOG("DELETE BLOCK !");
    deleteBlockDescriptorWithX(currSelX_, currSelY_);
    if (BlockType* block = currBlock())
        playLayer()->board()->cleanSpotAfterBlock(block);
    currBlock_ = nullptr;
    // The toolbar's items are still handling this press.
    platform::RunLoop::mainRunLoop().performSelector(
        this, "abcd", [this] { abcd(nullptr); }, 0.001);
}

void EditorLayer::rotateBlock(KxObject*)
{
    KXLOG("ROTATE BLOCK !");
    BlockType* block = currBlock();
    if (!block)
        return;
    block->changeState();
    // The record at the block's own cell gets the new state, so reloadEdited reproduces the
    // rotation.
    if (BlockDescriptor* record = getBlockDescriptorWithX(block->posX(), block->posY()))
        record->setMyState(block->myState());
}
