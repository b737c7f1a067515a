// EditorLayer: the level editor of the play screen, and the keeper of the level in play as a
// list of block records.
//
// The data side serves every level: the palette holds one prototype of each block type (for
// the life of the program) and every block on the board is a copy of one; the level loader
// appends a record per block it places, and a restart or a skip rebuilds the level from the
// records (reloadEdited).
//
// The editing side is a touch layer shown by the play layer in the head-up display's place:
// the palette row along the top (y 300 and above), a red marker on the selected 20-point
// cell of the board below it, a paint mode, a toolbar for the selected block and four menu
// buttons (paint mode, clear, save, back). It claims and swallows every touch ahead of the
// other handlers, except a touch that begins on one of its own menu or toolbar items, which
// it leaves to that menu. Main thread only.
#pragma once

#include <vector>

#include "BlockDescriptor.h"
#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/menus/KxMenu.h"
#include "platform/AlertView.h"

class BlockType;

class EditorLayer : public KxLayer, public platform::AlertViewDelegate {
public:
    ~EditorLayer() override;

    // Made and built (init).
    static KxRef<EditorLayer> node();
    void init();

    // Data side.
    void addBlockType(BlockType* block);
    // The palette in one row at y 310, x = 40 + 22 x index; the factory spike at y 320.
    void placeBlockTypes();
    // A copy of the first prototype of that type, or null (logged) when there is none.
    KxRef<BlockType> getBlockOfType(int type);
    // Tears the play layer's level down and builds it again from the records, in their order,
    // each block in its recorded state. The argument is not used.
    void reloadEdited(bool);
    // Tears the play layer's level down, then forgets the records, the last first, and
    // leaves only the delete item in the toolbar.
    void clearLevel();
    // No current block; the wall to paint with; the selection at cell (0, 0).
    void resetLayer();
    // The last record at that cell, or null.
    BlockDescriptor* getBlockDescriptorWithX(int x, int andY) const;
    // Forgets the last record at that cell, if any.
    void deleteBlockDescriptorWithX(int x, int andY);

    // The level as recorded, in placing order; the editor holds one reference to each.
    std::vector<KxRef<BlockDescriptor>>& currEdition() { return currEdition_; }
    const std::vector<KxRef<BlockDescriptor>>& currEdition() const { return currEdition_; }
    void setCurrEdition(std::vector<KxRef<BlockDescriptor>> edition) { currEdition_ = std::move(edition); }
    const std::vector<KxRef<BlockType>>& blockTypes() const { return blockTypes_; }
    void setBlockTypes(std::vector<KxRef<BlockType>> types) { blockTypes_ = std::move(types); }

    // Editing side. The palette's sprites shown on entry; hideMe does nothing.
    void onEnter() override;
    void onExit() override;
    void showMe(bool);
    void hideMe(bool) {}

    void registerWithTouchDispatcher() override;
    bool kxTouchBegan(platform::Touch* touch, const platform::Event& event) override;
    // Selects, paints or picks from the palette, by the point and the paint mode.
    void kxTouchEnded(platform::Touch* touch, const platform::Event& event) override;
    // A GL point released on the editor, as kxTouchEnded handles it.
    void editAt(KxPoint location);

    void showEditorSelection();
    // Items 0 delete, 1 rotate, 2 colour, 3 teleport pair, each at the next place of the
    // toolbar; any other code adds nothing.
    void addItemToToolbar(int item);
    // Only the delete item left.
    void clearToolbar();
    void abcd(KxObject*) { clearToolbar(); }

    // Menu.
    void changePaintMode(KxObject*);
    void changeToGUI(KxObject*);
    // Asks "Delete All ?" ("Cancel", "OK"); OK clears the level.
    void showClearLevelAlert(KxObject*);
    void alertView(platform::AlertView* alertView, int clickedButtonAtIndex) override;
    platform::AlertView* cleanAllAlert() const { return cleanAllAlert_.get(); }
    void toSave(KxObject*);
    // The records rebuilt, then the save panel.
    void sendLevel(KxObject*);
    // The play layer's level loaded again from its pack, with fresh records.
    void reloadLevel(KxObject*);
    // Mails nothing.
    void toEmail(KxObject*) {}

    // Toolbar: the current block deleted, or turned to its next state (rotation, colour or
    // teleport pair) with its record following.
    void deleteBlock(KxObject*);
    void rotateBlock(KxObject*);
    void colorizeBlock(KxObject*) { rotateBlock(nullptr); }
    void teleportBlock(KxObject*) { rotateBlock(nullptr); }

    // The toolbar's item codes, in order.
    const std::vector<int>& toolbarItems() const { return toolbarItems_; }
    KxMenu* toolbar() const { return toolbar_.get(); }
    KxMenu* menu() const { return menu_.get(); }
    int currSelX() const { return currSelX_; }
    int currSelY() const { return currSelY_; }
    KxSprite* selSprite() const { return selSprite_.get(); }
    // The block the toolbar acts on: null once it has left the level.
    BlockType* currBlock() const;
    BlockType* paintBlock() const { return paintBlock_; }
    bool paintMode() const { return paintMode_; }

private:
    // A copy of the block in the selected cell, replacing what stands there, recorded.
    void placeBlock(BlockType* block);
    void select(int column, int row);
    // The toolbar of the current block (the delete item alone without one).
    void showToolbarOfCurrentBlock();

    std::vector<KxRef<BlockType>> blockTypes_;
    KxRef<KxMenu> toolbar_;
    std::vector<int> toolbarItems_;
    int currSelX_ = 0;
    int currSelY_ = 0;
    KxRef<KxSprite> selSprite_;
    KxRef<BlockType> currBlock_;
    std::vector<KxRef<BlockDescriptor>> currEdition_;
    KxRef<KxSpriteBatchNode> imgMgr_;
    bool paintMode_ = false;
    BlockType* paintBlock_ = nullptr;
    KxRef<KxMenu> menu_;
    // Held while it is asked, so that its answer is known for this question.
    KxRef<platform::AlertView> cleanAllAlert_;
};
