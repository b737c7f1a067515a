/*
 * Exercises the editor layer's direct editing. editAt with a GL point selects a board cell, or a
 * palette entry on the row at y 300 and above. In paint mode a touched cell gets a copy of the
 * paint block, and the toolbar rotates or deletes the selected block. Each board edit changes both
 * the block on the layer and its record in currEdition, and the tests check the two together. The
 * last tests reach the editor through the touch dispatcher after showEditorLayer puts it in place
 * of the head-up display, and they open the save panel and the clear alert.
 */
#include <gtest/gtest.h>

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/core/blocks/BlockType.h"
#include "game/levels/FileReader.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "tests/game/scene/SceneFixture.h"

namespace {

class EditorTest : public SceneTest {
protected:
    EditorLayer* editor() const { return layer()->editorLayer(); }
    // The centre of a cell of the board, in GL points.
    static KxPoint cell(int column, int row) { return KxPointMake(20 * float(column) + 10, 20 * float(row) + 10); }
    // The palette entry of the type, in GL points.
    KxPoint paletteEntry(int type) const
    {
        // The palette entries are the prototypes in blockTypes(); a touch at a prototype's sprite
        // position picks that type.
        for (const auto& prototype : editor()->blockTypes())
            if (prototype->myType() == type)
                return prototype->mySprite()->position();
        // A missing type fails the test, and the origin is returned so the caller can go on.
        ADD_FAILURE() << "no prototype of type " << type;
        return KxPointZero;
    }
    BlockType* blockAt(int column, int row) const
    {
        return layer()->board()->spotAt(KxPointMake(float(column), float(row)))->currBlock();
    }
    // The toolbar's items as code and x, in order.
    std::vector<std::pair<int, float>> toolbarItems() const
    {
        std::vector<std::pair<int, float>> items;
        KxArray* children = editor()->toolbar()->children();
        // A null child array gives an empty list.
        for (uint32_t i = 0; children && i < children->count(); ++i) {
            auto* item = static_cast<KxNode*>(children->objectAtIndex(i));
            items.emplace_back(item->tag(), item->position().x);
        }
        return items;
    }
    // A touch through the dispatcher at a GL point, with the device held as the game holds it.
    void touchAt(KxPoint point)
    {
        // The orientation is set before the conversion, so the GL point maps the way it does on
        // the device as the game holds it.
        static_cast<KxDirectorIOS*>(KxDirector::sharedDirector())
            ->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        const KxPoint view = KxDirector::sharedDirector()->convertToUI(point);
        KxRef<platform::Touch> touch = kxMake<platform::Touch>(view, 0.0);
        const platform::Event event;
        // A begin and an end 0.05 s apart make a tap, and the same event object serves both.
        KxTouchDispatcher::sharedDispatcher()->touchesBegan({touch}, event);
        touch->end(view, 0.05);
        KxTouchDispatcher::sharedDispatcher()->touchesEnded({touch}, event);
    }
};

} // namespace

TEST_F(EditorTest, PaintingPlacesACopyInTheTouchedCellAndReplacesWhatStoodThere)
{
    editor()->resetLayer();
    // resetLayer makes the wall prototype, blockTypes()[1], the paint block.
    ASSERT_EQ(editor()->paintBlock(), editor()->blockTypes()[1].get()) << "the wall paints first";
    placeRecorded(kBlockDoor, 6, 4);
    // Switches painting on, so from here a board touch places a copy of the paint block.
    editor()->changePaintMode(nullptr);

    editor()->editAt(cell(3, 4));
    BlockType* wall = blockAt(3, 4);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->myType(), kBlockWall);
    EXPECT_NE(wall, editor()->blockTypes()[1].get()) << "a copy, not the prototype";
    ASSERT_EQ(editor()->currEdition().size(), 2u);
    EXPECT_EQ(editor()->currEdition().back()->posX(), 3);

    // Painting over the door at (6,4) replaces both its block and its record, so the layer still
    // holds two blocks and the list two records.
    editor()->editAt(cell(6, 4));
    EXPECT_EQ(blockAt(6, 4)->myType(), kBlockWall);
    EXPECT_EQ(layer()->blocks().size(), 2u) << "the door left the level";
    ASSERT_EQ(editor()->currEdition().size(), 2u);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(6, 4)->myType(), kBlockWall);

    // A palette touch makes the corner the paint block; the next board touch then paints a corner.
    editor()->editAt(paletteEntry(kBlockCorner));
    EXPECT_EQ(editor()->paintBlock()->myType(), kBlockCorner);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(6, 4), nullptr) << "a palette touch drops the selected cell's record";
    EXPECT_EQ(blockAt(6, 4)->myType(), kBlockWall) << "while its block stays";
    editor()->editAt(cell(9, 9));
    EXPECT_EQ(blockAt(9, 9)->myType(), kBlockCorner);
}

TEST_F(EditorTest, TheTopRowOfCellsBelongsToThePalette)
{
    // x 50 lies in column 2 (40 to 60) and y 299.9 in row 14 (280 to 300). The selection sprite
    // moves to that cell's centre, (50,290).
    editor()->editAt(KxPointMake(50, 299.9f));
    EXPECT_EQ(editor()->currSelX(), 2);
    EXPECT_EQ(editor()->currSelY(), 14);
    EXPECT_EQ(editor()->selSprite()->position(), KxPointMake(50, 290));
    // y 300 falls in row 15, which the palette owns, so the selection keeps row 14. x 22 hits no
    // entry, so nothing is placed.
    editor()->editAt(KxPointMake(22, 300));
    EXPECT_EQ(editor()->currSelY(), 14) << "y 300 is the palette row";
    EXPECT_TRUE(layer()->blocks().empty()) << "no entry there";
}

TEST_F(EditorTest, PickingFromThePaletteWithoutPaintModeReplacesTheSelectedCellsBlock)
{
    placeRecorded(kBlockWall, 5, 5);
    editor()->editAt(cell(5, 5));
    // Without paint mode, the palette touch puts the picked type in place of the selected cell's
    // block and record, and the new block becomes current.
    editor()->editAt(paletteEntry(kBlockKey));
    EXPECT_EQ(blockAt(5, 5)->myType(), kBlockKey);
    ASSERT_EQ(editor()->currEdition().size(), 1u);
    EXPECT_EQ(editor()->currEdition()[0]->myType(), kBlockKey);
    EXPECT_EQ(editor()->currBlock(), blockAt(5, 5));
}

TEST_F(EditorTest, TheToolbarShowsTheItemsOfTheSelectedBlock)
{
    placeRecorded(kBlockKey, 2, 2);
    placeRecorded(kBlockCorner, 3, 2);
    struct Case {
        KxPoint at;
        std::vector<std::pair<int, float>> items;
    };
    // Each case selects a cell and lists (tag, x). Tag 0 at x 340 appears for every selection; a
    // key adds tag 2 at 365, a corner tag 1 at 365, and an empty cell nothing more.
    for (const Case& c : {Case{cell(2, 2), {{0, 340}, {2, 365}}}, Case{cell(3, 2), {{0, 340}, {1, 365}}},
                          Case{cell(8, 8), {{0, 340}}}}) {
        editor()->editAt(c.at);
        EXPECT_EQ(toolbarItems(), c.items) << c.at.x;
    }
}

TEST_F(EditorTest, TheToolbarTurnsAndDeletesTheSelectedBlockAndItsRecord)
{
    placeRecorded(kBlockCorner, 3, 2, 1);
    placeRecorded(kBlockWall, 4, 2);
    editor()->editAt(cell(3, 2));
    // The corner, selected in state 1, rotates to state 2 on both the block and its record.
    editor()->rotateBlock(nullptr);
    EXPECT_EQ(blockAt(3, 2)->myState(), 2);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(3, 2)->myState(), 2);

    // Removes the block and its record, while the toolbar keeps its two items until the next
    // frame.
    editor()->deleteBlock(nullptr);
    EXPECT_FALSE(blockAt(3, 2));
    EXPECT_EQ(editor()->getBlockDescriptorWithX(3, 2), nullptr);
    EXPECT_EQ(layer()->blocks().size(), 1u);
    EXPECT_EQ(toolbarItems().size(), 2u) << "the pressed items stay for the press";
    // One frame lets the toolbar drop to its single item.
    frame();
    EXPECT_EQ(toolbarItems(), (std::vector<std::pair<int, float>>{{0, 340}}));
    // The delete cleared the current block, so the rotate leaves the neighbouring wall at state 0.
    editor()->rotateBlock(nullptr);
    EXPECT_EQ(blockAt(4, 2)->myState(), 0) << "no current block after a delete";
}

TEST_F(EditorTest, AToolbarActionOnABlockThatLeftTheLevelDoesNothing)
{
    placeRecorded(kBlockCorner, 3, 2);
    editor()->editAt(cell(3, 2));
    // The rebuild replaces every block, so the selection is cleared and the rotate touches neither
    // the record nor the new block.
    editor()->reloadEdited(false);
    EXPECT_EQ(editor()->currBlock(), nullptr);
    editor()->rotateBlock(nullptr);
    EXPECT_EQ(editor()->currEdition()[0]->myState(), 0);
    EXPECT_EQ(blockAt(3, 2)->myState(), 0);
}

TEST_F(EditorTest, PlacingASecondPlayerKeepsOnePlayerAndItsRecord)
{
    placeRecorded(kBlockPlayer, 1, 1);
    editor()->editAt(cell(7, 7));
    // Picking the player for the selected cell (7,7) moves the single player there and drops its
    // old record at (1,1), rather than keeping two.
    editor()->editAt(paletteEntry(kBlockPlayer));
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->posX(), 7);
    ASSERT_EQ(editor()->currEdition().size(), 1u);
    EXPECT_EQ(editor()->currEdition()[0]->posX(), 7);
}

TEST_F(EditorTest, OnStageTheEditorTakesTheBoardsTouchesAndLeavesItsMenuTheirs)
{
    // The editor takes the layer's stage and the head-up display comes off it.
    layer()->showEditorLayer();
    ASSERT_EQ(editor()->parent(), layer());
    EXPECT_EQ(layer()->guiLayer()->parent(), nullptr);
    place(kBlockPlayer, 5, 5);

    // A board touch selects the cell and does not reach the player as a swipe.
    touchAt(cell(2, 3));
    EXPECT_EQ(editor()->currSelX(), 2);
    EXPECT_EQ(editor()->currSelY(), 3);
    EXPECT_FALSE(player()->isMoving());

    // At y 310 the menu buttons take the touch: the paint-mode button at x 10 turns painting on,
    // and the selected row stays 3.
    touchAt(KxPointMake(10, 310));
    EXPECT_TRUE(editor()->paintMode()) << "the paint-mode button";
    EXPECT_EQ(editor()->currSelY(), 3);

    touchAt(KxPointMake(440, 310));
    EXPECT_TRUE(FileReader::getSingleton()->saveViewShown()) << "the save button";

    // The back button at x 470 swaps the head-up display back in and takes the editor off.
    touchAt(KxPointMake(470, 310));
    EXPECT_EQ(layer()->guiLayer()->parent(), layer()) << "the back button";
    EXPECT_EQ(editor()->parent(), nullptr);
}

TEST_F(EditorTest, TheSavePanelOpensWithTheCurrentLevelAndItsDesiredMoves)
{
    gData::getSingleton()->setCurrPack(0);
    gData::getSingleton()->setCurrLevel(2);
    FileReader* reader = FileReader::getSingleton();
    // The reader's updates run before toSave opens the panel, which fills in level 2, its desired
    // moves and the default name.
    reader->performNecessaryUpdates(0);
    editor()->toSave(nullptr);
    EXPECT_TRUE(reader->saveViewShown());
    EXPECT_EQ(reader->levelField()->text(), "2");
    EXPECT_EQ(reader->movesField()->text(), std::to_string(reader->fetchMaxMovesForCurrentLevel(2)));
    EXPECT_EQ(reader->nameField()->text(), "levelX");
}

TEST_F(EditorTest, TheClearButtonAsksBeforeTheLevelAndItsRecordsGo)
{
    placeRecorded(kBlockWall, 2, 2);
    // Answer 0, Cancel, keeps the wall's block and record; answer 1, OK, then removes both. Each
    // answer closes its alert.
    for (int answer : {0, 1}) {
        editor()->showClearLevelAlert(nullptr);
        platform::AlertView* alert = platform::AlertView::topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Delete All ?");
        EXPECT_EQ(alert->message(), "Are you sure ?");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "OK");
        alert->clickButton(answer);
        EXPECT_EQ(editor()->currEdition().size(), answer ? 0u : 1u) << answer;
        EXPECT_EQ(layer()->blocks().size(), answer ? 0u : 1u) << answer;
    }
    EXPECT_FALSE(platform::AlertView::topAlert());
}
