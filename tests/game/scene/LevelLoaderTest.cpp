/*
 * Tests how levels are read from a pack property list into the play layer. Each test ships a
 * pack0.plist into a temporary resource folder, then loads a level and checks the blocks, the
 * edition records and the log. ship writes the pack and purges the FileReader so the new file is
 * read. load goes through the play layer the way the screens do, and cellsOf collects the cells of
 * one block type.
 */
#include <gtest/gtest.h>

#include "game/core/blocks/CornerBlock.h"
#include "game/levels/FileReader.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/PackFormat.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "platform/Bundle.h"
#include "tests/game/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Builds a block record with the four keys the loader reads; the state is 0 unless given.
KxValue block(int type, int x, int y, int state = 0)
{
    return KxValue::Dictionary{{"block type", type}, {"posX", x}, {"posY", y}, {"myState", state}};
}

// Resources holding "pack0" with the given levels, beside the sheets already loaded.
class LevelLoaderTest : public SceneTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, then the bundle is pointed at the temporary folder. TearDown
        // restores the old path before the base teardown.
        SceneTest::SetUp();
        previous_ = platform::Bundle::mainBundle().resourcePath();
        platform::Bundle::mainBundle().setResourcePath(resources_.path());
        gData::getSingleton()->setCurrPack(0);
    }
    void TearDown() override
    {
        platform::Bundle::mainBundle().setResourcePath(previous_);
        SceneTest::TearDown();
    }

    void ship(const KxValue& levels)
    {
        KxValue pack = KxValue::Dictionary{
            {"info", KxValue::Dictionary{{"filename", "pack0.save"}, {"version", "1"}}}, {"levels", levels}};
        ASSERT_TRUE(pack.writeToFile(resources_.file("pack0.plist")));
        // A pack ships with a new start of the game: a run keeps the packs it has read.
        FileReader::purgeSingleton();
    }
    // Level of pack 0 through the play layer, as the screens load it.
    void load(int level)
    {
        gData::getSingleton()->setCurrLevel(level);
        layer()->loadLevel();
    }
    // The cells of the level's blocks of a type, in list order.
    std::vector<KxPoint> cellsOf(int type) const
    {
        std::vector<KxPoint> cells;
        // The order follows the layer's block list, so tests can compare against an ordered
        // vector.
        for (const auto& b : layer()->blocks())
            if (b->myType() == type)
                cells.push_back(KxPointMake(float(b->posX()), float(b->posY())));
        return cells;
    }

    // Holds the shipped plist files; previous_ keeps the resource path in place before the test.
    TempDir resources_;
    std::string previous_;
};

KxValue threeStars()
{
    // A level with one type 1 block and three type 9 blocks in a row at y 4, and 3 desired moves.
    KxValue blocks = KxValue::Dictionary{{"block0", block(1, 1, 1)},
                                         {"block1", block(9, 4, 4)},
                                         {"block2", block(9, 6, 4)},
                                         {"block3", block(9, 8, 4)}};
    return KxValue::Dictionary{{"level01", KxValue::Dictionary{{"desired moves", 3}, {"blocks", blocks}}}};
}

} // namespace

TEST_F(LevelLoaderTest, StarsCollectedBeforeAreLeftOut)
{
    ship(threeStars());
    FileReader::getSingleton()->performNecessaryUpdates(0);
    gData::getSingleton()->setCurrLevel(1);
    gData::getSingleton()->setLevelMoves(3);
    // The star at (6,4) is recorded as collected in 3 moves, and the file maintenance stores it
    // for level 1.
    gData::getSingleton()->setCollectedStars({{6, 4}});
    FileReader::getSingleton()->performFileMaintenanceForLevel(1);

    load(1);
    // The recorded cell is left out, and the other two type 9 blocks keep their list order.
    EXPECT_EQ(cellsOf(9), (std::vector<KxPoint>{{4, 4}, {8, 4}}));
    EXPECT_EQ(layer()->editorLayer()->currEdition().size(), 3u) << "the player and two stars";

    // Level 0 loads level 1 but looks for the collected stars of level 0: there are none.
    load(0);
    EXPECT_EQ(cellsOf(9).size(), 3u);
}

TEST_F(LevelLoaderTest, AStarRecordAtTheSameCellNotYetCollectedChangesNothing)
{
    ship(threeStars());
    FileReader::getSingleton()->performNecessaryUpdates(0);
    load(1);
    // With nothing recorded as collected, all three type 9 blocks load.
    EXPECT_EQ(cellsOf(9).size(), 3u);
}

TEST_F(LevelLoaderTest, BlocksTakeTheirStateAndComeInAStableOrder)
{
    // Keys listed out of order: the last player of block order (block10) is the one kept.
    KxValue blocks = KxValue::Dictionary{{"block10", block(1, 9, 9)},
                                         {"block9", block(1, 1, 1)},
                                         {"block2", block(1, 5, 5)},
                                         {"block3", block(6, 7, 7, 3)}};
    ship(KxValue::Dictionary{{"level02", KxValue::Dictionary{{"blocks", blocks}}}});
    load(2);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->posX(), 9);
    const auto& edition = layer()->editorLayer()->currEdition();
    // Only the last player survives, so the edition holds the type 6 block first and the kept
    // player at x 9 second.
    ASSERT_EQ(edition.size(), 2u);
    EXPECT_EQ(edition[0]->myType(), 6);
    EXPECT_EQ(edition[1]->posX(), 9);
    auto* corner = static_cast<CornerBlock*>(layer()->board()->spotAt(KxPointMake(7, 7))->currBlock());
    ASSERT_NE(corner, nullptr);
    // State 3 turns the corner sprite to 270 degrees and opens it from the top and the left.
    EXPECT_EQ(corner->mySprite()->rotation(), 270);
    EXPECT_TRUE(corner->availableFromTop());
    EXPECT_TRUE(corner->availableFromLeft());
}

TEST_F(LevelLoaderTest, MissingOrBadDataLoadsNothingOrSkipsTheBlock)
{
    LogCapture log;
    // A pack file that is missing logs this message and loads nothing.
    LevelLoader::getInstance()->loadPackFromPlist("pack7", 1);
    EXPECT_EQ(log.infos().back(), "A co to ? pusta plista ?");
    ship(KxValue::Dictionary{});
    KxValue noLevels = KxValue::Dictionary{{"info", KxValue::Dictionary{}}};
    ASSERT_TRUE(noLevels.writeToFile(resources_.file("pack1.plist")));
    // A pack with an info entry but no levels logs the empty-levels message and returns.
    LevelLoader::getInstance()->loadPackFromPlist("pack1", 1);
    EXPECT_EQ(log.infos().back(), "LEVELS DICTIONARY EMTPY!, RETURNING!");

    ship(KxValue::Dictionary{{"level01", KxValue::Dictionary{{"blocks", KxValue::Dictionary{}}}}});
    load(1);
    EXPECT_TRUE(layer()->blocks().empty());
    EXPECT_EQ(player(), nullptr);
    // Moving right is called even though the level has no player.
    layer()->guiLayer()->moveRight();

    KxValue blocks = KxValue::Dictionary{{"block0", block(1, 1, 1)},
                                         {"block1", block(13, 2, 2)},
                                         {"block2", block(2, 24, 3)},
                                         {"block3", block(2, 3, -1)},
                                         {"block4", "not a block"}};
    ship(KxValue::Dictionary{{"level01", KxValue::Dictionary{{"blocks", blocks}}}});
    log.clear();
    load(1);
    EXPECT_EQ(layer()->blocks().size(), 1u);
    // Four of the five entries are rejected, each with one error: the type 13 block, the x of 24,
    // the y of -1 and the string entry. Only the first block loads.
    EXPECT_EQ(log.errors().size(), 4u);
}
