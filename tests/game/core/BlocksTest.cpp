/*
 * Tests the game's block classes against one shared table of prototypes, each row pairing a
 * factory with the type code, plain frame name, z-order, solidity and toolbar items a fresh block
 * should have. Sprites come from the theme that useTheme makes current, so most tests choose a
 * theme before making any block. The tests cover each class's state cycle and rotation, its
 * placement in pixels, copying, the release lines logged at the detail level, toolbar items, and
 * the play layer and editor palette built from prototypes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BonusBlock.h"
#include "game/core/blocks/CornerBlock.h"
#include "game/core/blocks/DoorBlock.h"
#include "game/core/blocks/FatalBlock.h"
#include "game/core/blocks/FireballBlock.h"
#include "game/core/blocks/KeyBlock.h"
#include "game/core/blocks/OneWayBlock.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/blocks/TeleportBlock.h"
#include "game/core/blocks/TunnelBlock.h"
#include "game/core/blocks/VictoryBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/screens/EditorLayer.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ScopedDebugLevel.h"
#include "tests/support/LogCapture.h"

namespace {

// The expected traits of a fresh block of one class. The frame is joined to the theme prefix with
// an underscore, so doodle gives doodle_player.png. The toolbar lists the items addToolbarButtons
// adds, and is empty for the fireball.
struct Prototype {
    std::function<KxRef<BlockType>()> make;
    int type;
    const char* frame;  // plain frame name
    int z;
    bool solid;
    std::vector<int> toolbar;
};

const std::vector<Prototype>& prototypes()
{
    // Built once on the first call and shared by every test. The rows run in type-code order from
    // 1 to 12, so a row's index is its type minus one.
    static const std::vector<Prototype> all = {
        {makeBlock<PlayerBlock>, 1, "player.png", 69, true, {1}},
        {makeBlock<WallBlock>, 2, "wall_idle_00.png", 10, true, {1}},
        {makeBlock<VictoryBlock>, 3, "exit_00.png", 10, false, {1}},
        {makeBlock<FatalBlock>, 4, "spike.png", 10, true, {1}},
        {makeBlock<TunnelBlock>, 5, "tunnel_idle_00.png", 70, true, {1}},
        {makeBlock<CornerBlock>, 6, "corner_idle_00.png", 10, true, {1}},
        {makeBlock<OneWayBlock>, 7, "oneway_open_00.png", 10, true, {1}},
        {makeBlock<DoorBlock>, 8, "door.png", 10, true, {2}},
        {makeBlock<BonusBlock>, 9, "star.png", 10, true, {1}},
        {makeBlock<KeyBlock>, 10, "key.png", 10, true, {2}},
        {makeBlock<FireballBlock>, 11, "fire_00.png", 10, true, {}},
        {makeBlock<TeleportBlock>, 12, "teleport_00.png", 10, true, {3}},
    };
    return all;
}

class BlocksTest : public GameTest {
protected:
    // The name of the frame the sprite shows, found by its rectangle among the candidates.
    static bool shows(KxSprite* sprite, const std::string& frameName)
    {
        // Only rectangles are compared, so an unknown frame name gives false, and two frames cut
        // from the same rectangle cannot be told apart.
        KxSpriteFrame* frame = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        return frame && sprite->textureRect() == frame->rect();
    }
};

TEST_F(BlocksTest, EachTypeGetsItsThemedSpriteTwentyPointsWideInTheAnimBatch)
{
    // Both themes are checked, because the prefix, the batch that parents the sprite and the frame
    // all follow the current theme.
    for (int themeId : {kThemeIdDoodle, kThemeIdFactory}) {
        GraphicTheme* theme = useTheme(themeId);
        for (const Prototype& p : prototypes()) {
            SCOPED_TRACE(std::string(theme->themePrefix()) + " " + p.frame);
            KxRef<BlockType> block = p.make();
            EXPECT_EQ(block->myType(), p.type);
            EXPECT_EQ(block->isSolid(), p.solid);
            EXPECT_EQ(block->myState(), 0);
            EXPECT_EQ(block->mySpriteName(), theme->themePrefix() + "_" + p.frame);
            ASSERT_TRUE(block->mySprite());
            EXPECT_EQ(block->mySprite()->parent(), theme->imgMgr());
            EXPECT_EQ(block->mySprite()->zOrder(), p.z);
            // Twenty points is one board cell: placeMe puts cell x at 10 + 20 * x, as the placing
            // test below shows.
            EXPECT_FLOAT_EQ(block->mySprite()->boundingBox().size.width, 20);
        }
    }
}

TEST_F(BlocksTest, WithoutAThemeBlocksHaveNoSprite)
{
    auto corner = makeBlock<CornerBlock>();
    EXPECT_FALSE(corner->mySprite());
    // Setting the state, placing and cleaning up all run without a sprite. The corner's openings
    // still follow the state: state 2 opens from the left, as in the corner table below.
    corner->setState(2);
    corner->placeMe();
    corner->Cleanup();
    EXPECT_TRUE(corner->availableFromLeft());
}

// The release lines of a block, in order.
std::vector<std::string> deallocLines(const LogCapture& log)
{
    // Matching " dealloc " with its spaces keeps only release lines such as "WallBlock dealloc
    // start" and drops other captured info lines.
    std::vector<std::string> lines;
    for (const std::string& line : log.infos())
        if (line.find(" dealloc ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Released, every block logs BlockType's pair at the detail level; eight classes wrap it in
// a pair of their own, their start first and their end last.
TEST_F(BlocksTest, ReleaseLinesWrapBlockTypesPairAtTheDetailLevel)
{
    useTheme(kThemeIdDoodle);
    // Strings are compared exactly, spacing and case included. A null start means the class logs
    // only BlockType's pair.
    const struct {
        std::function<KxRef<BlockType>()> make;
        const char* start;  // the class's own pair, if it has one
        const char* end;
    } cases[] = {
        {makeBlock<PlayerBlock>, nullptr, nullptr},
        {makeBlock<WallBlock>, "WallBlock dealloc start", "WallBlock dealloc end"},
        {makeBlock<VictoryBlock>, "VictoryBlock dealloc start", "VictoryBlock dealloc end"},
        {makeBlock<FatalBlock>, "FatalBlock dealloc start", "FatalBlock dealloc end"},
        {makeBlock<TunnelBlock>, "TUNNEL MAIN dealloc start", "TUNNEL MAIN dealloc end"},
        {makeBlock<CornerBlock>, "CORNER MAIN dealloc start", "CORNER MAIN dealloc end"},
        {makeBlock<OneWayBlock>, "ONE WAY MAIN dealloc start", "ONE WAY  MAIN dealloc end"},
        {makeBlock<DoorBlock>, "DOOR BLOCK dealloc start", "DOOR BLOCK dealloc end"},
        {makeBlock<BonusBlock>, nullptr, nullptr},
        {makeBlock<KeyBlock>, nullptr, nullptr},
        {makeBlock<FireballBlock>, nullptr, nullptr},
        {makeBlock<TeleportBlock>, "TELEPORT dealloc start", "TELEPORT dealloc end"},
    };
    for (const auto& c : cases) {
        KxRef<BlockType> block = c.make();
        SCOPED_TRACE(block->myType());
        std::vector<std::string> expected = {"BlockType dealloc start", "BlockType dealloc end"};
        if (c.start) {
            // For WallBlock this gives: WallBlock start, BlockType start, BlockType end, WallBlock
            // end.
            expected.insert(expected.begin(), c.start);
            expected.push_back(c.end);
        }
        // The level and the capture start after the block is made, so only lines from the release
        // on the next line are seen. Each pass gets its own scope.
        ScopedDebugLevel detail(2);
        LogCapture log;
        block = nullptr;
        EXPECT_EQ(deallocLines(log), expected);
    }

    KxRef<BlockType> quiet = makeBlock<WallBlock>();
    ScopedDebugLevel debug(1);
    LogCapture log;
    quiet = nullptr;
    EXPECT_TRUE(deallocLines(log).empty()) << "detail lines only";
}

// BlockType's end line follows the release of the node itself: a child node goes between.
TEST_F(BlocksTest, BlockTypesEndLineFollowsTheNodesRelease)
{
    KxRef<BlockType> wall = makeBlock<WallBlock>();
    // The temporary reference dies at the end of this statement, so the key lives on only through
    // the wall. That is why its BlockType pair is logged inside the wall's own.
    wall->addChild(makeBlock<KeyBlock>().get());
    ScopedDebugLevel detail(2);
    LogCapture log;
    wall = nullptr;
    const std::vector<std::string> expected = {"WallBlock dealloc start", "BlockType dealloc start",
                                               "BlockType dealloc start", "BlockType dealloc end",
                                               "BlockType dealloc end",   "WallBlock dealloc end"};
    EXPECT_EQ(deallocLines(log), expected);
}

TEST_F(BlocksTest, ACopyIsANewBlockOfTheClassInItsInitialState)
{
    useTheme(kThemeIdDoodle);
    auto corner = makeBlock<CornerBlock>();
    corner->setState(3);
    corner->setPosX(5);
    corner->setPosY(5);
    // The original is in state 3 at cell (5, 5), yet the copy starts at state 0 and cell (0, 0),
    // with its own unrotated sprite.
    KxRef<BlockType> copy = corner->copy();
    ASSERT_TRUE(dynamic_cast<CornerBlock*>(copy.get()));
    EXPECT_EQ(copy->myState(), 0);
    EXPECT_EQ(copy->posX(), 0);
    EXPECT_EQ(copy->posY(), 0);
    EXPECT_NE(copy->mySprite(), corner->mySprite());
    EXPECT_FLOAT_EQ(copy->mySprite()->rotation(), 0);

    for (const Prototype& p : prototypes())
        EXPECT_EQ(p.make()->copy()->myType(), p.type);
}

TEST_F(BlocksTest, CornerStatesTurnTheSpriteAndItsOpenings)
{
    useTheme(kThemeIdDoodle);
    auto corner = makeBlock<CornerBlock>();
    struct Step {
        int state;
        bool fromTop;
        bool fromLeft;
        float rotation;
    };
    // setState applies the state at once. Each changeState then steps on by one, wrapping from 3
    // to 0, and the rotation is 90 times the state: 2 gives 180.
    corner->setState(2);
    const Step steps[] = {{2, false, true, 180}, {3, true, true, 270}, {0, true, false, 0}, {1, false, false, 90}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        EXPECT_EQ(corner->myState(), s.state);
        EXPECT_EQ(corner->availableFromTop(), s.fromTop);
        EXPECT_EQ(corner->availableFromLeft(), s.fromLeft);
        EXPECT_FLOAT_EQ(corner->mySprite()->rotation(), s.rotation);
        corner->changeState();
    }
    // An unknown state turns the sprite but keeps the openings.
    corner->setState(5);
    EXPECT_FLOAT_EQ(corner->mySprite()->rotation(), 450);
    EXPECT_FALSE(corner->availableFromTop());
    EXPECT_TRUE(corner->availableFromLeft());
    // setMyState stores only.
    corner->setMyState(3);
    EXPECT_FLOAT_EQ(corner->mySprite()->rotation(), 450);
}

TEST_F(BlocksTest, OneWayPassagesTurnByQuarters)
{
    useTheme(kThemeIdFactory);
    auto oneWay = makeBlock<OneWayBlock>();
    // Each call adds a quarter turn. The fourth call wraps to 0 rather than 360.
    for (float rotation : {90.0f, 180.0f, 270.0f, 0.0f}) {
        oneWay->changeState();
        EXPECT_FLOAT_EQ(oneWay->mySprite()->rotation(), rotation);
    }
}

TEST_F(BlocksTest, TunnelsTurnInTheDoodleThemeAndChangeFrameInOthers)
{
    useTheme(kThemeIdDoodle);
    auto doodle = makeBlock<TunnelBlock>();
    // Only two states here: changeState from 1 goes back to 0. Doodle shows state 1 by turning the
    // same frame 90 degrees.
    doodle->setState(1);
    EXPECT_FLOAT_EQ(doodle->mySprite()->rotation(), 90);
    EXPECT_TRUE(shows(doodle->mySprite(), "doodle_tunnel_idle_00.png"));
    doodle->changeState();
    EXPECT_EQ(doodle->myState(), 0);
    EXPECT_FLOAT_EQ(doodle->mySprite()->rotation(), 0);
    EXPECT_TRUE(shows(doodle->mySprite(), "doodle_tunnel_idle_00.png"));

    useTheme(kThemeIdFactory);
    auto factory = makeBlock<TunnelBlock>();
    // The factory theme shows state 1 with its own horizontal frame and no rotation.
    factory->setState(1);
    EXPECT_FLOAT_EQ(factory->mySprite()->rotation(), 0);
    EXPECT_TRUE(shows(factory->mySprite(), "factory_tunnel_idle_horizontal.png"));
    factory->setState(0);
    EXPECT_TRUE(shows(factory->mySprite(), "factory_tunnel_idle_00.png"));
    EXPECT_FLOAT_EQ(factory->mySprite()->rotation(), 0);
}

TEST_F(BlocksTest, DoorKeyAndTeleportCycleThreeColoursThatLookAlike)
{
    useTheme(kThemeIdFactory);
    for (KxRef<BlockType> block : {KxRef<BlockType>(makeBlock<DoorBlock>()), KxRef<BlockType>(makeBlock<KeyBlock>()),
                                   KxRef<BlockType>(makeBlock<TeleportBlock>())}) {
        SCOPED_TRACE(block->myType());
        KxRect picture = block->mySprite()->textureRect();
        // Starting from 0, the cycle runs 1, 2, 0 and back to 1, so there are three states.
        // Neither the frame rectangle nor the rotation changes on any step.
        for (int state : {1, 2, 0, 1}) {
            block->changeState();
            EXPECT_EQ(block->myState(), state);
            EXPECT_EQ(block->mySprite()->textureRect(), picture);
            EXPECT_FLOAT_EQ(block->mySprite()->rotation(), 0);
        }
    }
    // Types without states ignore changeState.
    auto wall = makeBlock<WallBlock>();
    wall->changeState();
    EXPECT_EQ(wall->myState(), 0);
}

TEST_F(BlocksTest, PlacingMovesTheSpriteOnlyWhenAsked)
{
    useTheme(kThemeIdDoodle);
    auto wall = makeBlock<WallBlock>();
    wall->placeMe();
    wall->setPosX(4);
    // setPosX alone leaves the sprite at the (10, 10) of the first placeMe. Only the second
    // placeMe moves it, to 10 + 20 * 4 = 90.
    EXPECT_EQ(wall->mySprite()->position(), KxPointMake(10, 10));
    wall->placeMe();
    EXPECT_EQ(wall->mySprite()->position(), KxPointMake(90, 10));

    auto spike = makeBlock<FatalBlock>();
    spike->setPosX(2);
    spike->setPosY(3);
    spike->placeMe();
    // Cell (2, 3) gives (10 + 40, 10 + 60).
    EXPECT_EQ(spike->mySprite()->position(), KxPointMake(50, 70));

    // Cleanup takes the sprite out of its batch; a second Cleanup has nothing to do.
    wall->Cleanup();
    EXPECT_EQ(wall->mySprite()->parent(), nullptr);
    wall->Cleanup();
}

TEST_F(BlocksTest, TheFactorySpikeStandsOnTheFloorOfItsCell)
{
    useTheme(kThemeIdFactory);
    auto spike = makeBlock<FatalBlock>();
    spike->setPosX(2);
    spike->setPosY(3);
    spike->placeMe();
    float height = spike->mySprite()->contentSize().height;
    // The factory spike is raised by its height less 10 from the cell's centre: a height of 14
    // would put it at y 74 instead of 70.
    EXPECT_EQ(spike->mySprite()->position(), KxPointMake(50, 70 + height - 10));
}

TEST_F(BlocksTest, BlocksAskTheEditorForTheirToolbarItems)
{
    useTheme(kThemeIdDoodle);
    auto layer = GameLayer::node();
    // The layer is registered in gData before any block asks for toolbar items. Each block's share
    // is the tail added after its own call.
    gData::getSingleton()->setGameLayer(layer.get());
    for (const Prototype& p : prototypes()) {
        auto before = layer->editorLayer()->toolbarItems().size();
        p.make()->addToolbarButtons();
        std::vector<int> added(layer->editorLayer()->toolbarItems().begin() + long(before),
                               layer->editorLayer()->toolbarItems().end());
        EXPECT_EQ(added, p.toolbar) << p.type;
    }
}

TEST_F(BlocksTest, ThePlayLayerMakesBlocksFromTheEditorsPrototypes)
{
    useTheme(kThemeIdDoodle);
    auto layer = GameLayer::node();
    gData::getSingleton()->setGameLayer(layer.get());
    for (const Prototype& p : prototypes())
        layer->editorLayer()->addBlockType(p.make().get());
    KxRef<BlockType> door = layer->getBlockOfType(kBlockDoor);
    ASSERT_TRUE(door);
    EXPECT_NE(door.get(), layer->editorLayer()->blockTypes()[10].get());
    EXPECT_FALSE(layer->getBlockOfType(13));

    auto first = makeBlock<PlayerBlock>();
    auto second = makeBlock<PlayerBlock>();
    // Three additions leave two blocks. The second player takes over as the player, and the first
    // one's sprite leaves its batch.
    layer->addBlock(first.get(), KxPointMake(1, 1));
    layer->addBlock(door.get(), KxPointMake(2, 1));
    layer->addBlock(second.get(), KxPointMake(5, 5));
    EXPECT_EQ(layer->player(), second.get());
    EXPECT_EQ(layer->blocks().size(), 2u);
    EXPECT_EQ(first->mySprite()->parent(), nullptr);

    // destroyLevel also clears the lost flag and empties the door's cell, besides dropping the
    // player and the blocks.
    layer->setLevelLost(true);
    layer->destroyLevel();
    EXPECT_FALSE(layer->player());
    EXPECT_TRUE(layer->blocks().empty());
    EXPECT_FALSE(layer->levelLost());
    EXPECT_FALSE(layer->board()->spotAt(KxPointMake(2, 1))->currBlock());
}

TEST_F(BlocksTest, ThePaletteLiesInOneRowUnderTheTopBar)
{
    useTheme(kThemeIdFactory);
    auto editor = EditorLayer::node();
    for (const Prototype& p : prototypes())
        editor->addBlockType(p.make().get());
    editor->placeBlockTypes();
    for (size_t i = 0; i < editor->blockTypes().size(); ++i) {
        BlockType* block = editor->blockTypes()[i].get();
        float y = block->myType() == kBlockSpike ? 320 : 310;
        // One row 22 points apart from x 40: the fourth block, the spike, is at x 106, and in this
        // theme it sits 10 points lower than the others.
        EXPECT_EQ(block->mySprite()->position(), KxPointMake(40 + 22 * float(i), y)) << block->myType();
    }
}

}  // namespace
