/*
 * Checks the editor's list of block records, currEdition, against the blocks on the scene's layer.
 * The tests cover records made by placeRecorded, the rebuild by reloadEdited that recreates blocks
 * from them, finding and dropping a cell's record, two player records, clearing, and an unknown
 * type. levelBlocks() flattens the layer's blocks into (type, column, row, state) tuples in layer
 * order, so two layouts compare with ==.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/core/Direction.h"
#include "game/core/blocks/BlockType.h"
#include "game/screens/EditorLayer.h"
#include "tests/game/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Cell = std::tuple<int, int, int, int>; // type, column, row, state

class EditorRecordsTest : public SceneTest {
protected:
    EditorLayer* editor() const { return layer()->editorLayer(); }

    std::vector<Cell> levelBlocks() const
    {
        std::vector<Cell> cells;
        for (const auto& b : layer()->blocks())
            cells.emplace_back(b->myType(), b->posX(), b->posY(), b->myState());
        return cells;
    }
};

} // namespace

TEST_F(EditorRecordsTest, ARebuildRestoresEveryBlockWithItsStateAfterTheAttemptChangedThem)
{
    placeRecorded(kBlockPlayer, 1, 5);
    placeRecorded(kBlockStar, 4, 5);
    placeRecorded(kBlockWall, 8, 5);
    BlockType* corner = placeRecorded(kBlockCorner, 3, 9, 2);
    const std::vector<Cell> designed = levelBlocks();

    // The swipe right takes the star at (4,5), and the corner's state is then changed, so the
    // layer departs from the design.
    swipe(kDirectionRight);
    ASSERT_TRUE(settle());
    ASSERT_EQ(gData::getSingleton()->collectedStars().size(), 1u);
    corner->changeState();
    // Proves the attempt really changed the layer, so the equality after the rebuild means
    // something.
    ASSERT_NE(levelBlocks(), designed);

    editor()->reloadEdited(false);
    EXPECT_EQ(levelBlocks(), designed);
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->posX(), 1);
    EXPECT_EQ(layer()->board()->spotAt(KxPointMake(4, 5))->currBlock()->myType(), kBlockStar);
    EXPECT_EQ(editor()->currEdition().size(), 4u) << "a rebuild adds no records";
    // Cell (1,5) has its centre at (20*1+10, 20*5+10) = (30,110).
    EXPECT_EQ(player()->mySprite()->position(), KxPointMake(30, 110)) << "the sprite stands on its cell again";
}

TEST_F(EditorRecordsTest, TheLaterOfTwoRecordsAtACellIsTheOneFoundAndDropped)
{
    placeRecorded(kBlockWall, 2, 2);
    // Both records name cell (2,2), and the lookup answers the corner, the later one.
    placeRecorded(kBlockCorner, 2, 2, 1);
    placeRecorded(kBlockWall, 3, 2);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(2, 2)->myType(), kBlockCorner);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(9, 9), nullptr);

    // Only the later record goes; the wall at (2,2) and the record at (3,2) remain.
    editor()->deleteBlockDescriptorWithX(2, 2);
    ASSERT_EQ(editor()->currEdition().size(), 2u);
    EXPECT_EQ(editor()->getBlockDescriptorWithX(2, 2)->myType(), kBlockWall);
    // A cell with no record drops nothing.
    editor()->deleteBlockDescriptorWithX(9, 9);
    EXPECT_EQ(editor()->currEdition().size(), 2u);
}

TEST_F(EditorRecordsTest, RecordsOfTwoPlayersRebuildWithTheLaterPlayerAndOneRecord)
{
    placeRecorded(kBlockPlayer, 1, 1);
    KxRef<BlockDescriptor> second = BlockDescriptor::descriptor();
    second->setMyType(kBlockPlayer);
    second->setPosX(6);
    second->setPosY(6);
    // Pushed straight onto the list without placing a block, so the list holds two player records.
    editor()->currEdition().push_back(second);

    // The rebuild keeps the later player at (6,6) and drops the first record, leaving the very
    // descriptor that was pushed.
    editor()->reloadEdited(false);
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->posX(), 6);
    EXPECT_EQ(layer()->blocks().size(), 1u);
    ASSERT_EQ(editor()->currEdition().size(), 1u);
    EXPECT_EQ(editor()->currEdition()[0].get(), second.get());
}

TEST_F(EditorRecordsTest, ClearingForgetsTheRecordsAndTheLevel)
{
    placeRecorded(kBlockPlayer, 1, 1);
    placeRecorded(kBlockWall, 4, 1);
    editor()->clearLevel();
    EXPECT_TRUE(editor()->currEdition().empty());
    EXPECT_TRUE(layer()->blocks().empty());
    EXPECT_FALSE(player());
    // With no records, the rebuild leaves the layer empty.
    editor()->reloadEdited(false);
    EXPECT_TRUE(layer()->blocks().empty());
}

TEST_F(EditorRecordsTest, AnUnknownTypeGivesNoBlockAndIsLogged)
{
    LogCapture log;
    // 13 is not a type the editor knows, so no block comes back and a single info line is logged.
    EXPECT_FALSE(editor()->getBlockOfType(13));
    EXPECT_EQ(log.infos(), std::vector<std::string>{"NO SUCH TYPE YET IN THE ARRAY"});
}
