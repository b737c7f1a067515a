/*
 * Tests the course of a level through the play layer: results after a win or a loss, the pack and
 * level to continue to, endings that fire after a teardown, losing off the edge, pausing,
 * re-entering the scene, turning touches into moves, duplicate players, and the pause box taking
 * touches. The fixture places blocks, swipes, and advances a test clock with frame and wait.
 * kFrameStep is the player's slide per default frame, which is used to check exact positions.
 */
#include <gtest/gtest.h>

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/core/Direction.h"
#include "game/core/GestureManager.h"
#include "game/core/blocks/BlockType.h"
#include "game/levels/FileReader.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PauseLayer.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/TextureLoader.h"
#include "tests/game/scene/SceneFixture.h"

namespace {

// The player slides 250 points a second, so one 1/60 s frame moves it 250/60, about 4.17 points.
constexpr float kFrameStep = 250.0f / 60;

using LevelFlowTest = SceneTest;

} // namespace

TEST_F(LevelFlowTest, AWinShowsTheResultsAfterTheVictoryAnimationAndIsRecorded)
{
    gData* data = gData::getSingleton();
    data->setCurrPack(0);
    data->setCurrLevel(1);
    place(kBlockPlayer, 3, 5);
    place(kBlockExit, 6, 5);
    swipe(kDirectionRight);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(data->tempLevelFinished());
    // A swipe after the win is ignored, so the move count stays at the single winning move.
    swipe(kDirectionLeft);
    EXPECT_EQ(data->levelMoves(), 1) << "no move after the win";

    KxAnimation* victory =
        AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName("player_victory"));
    // The results wait for the themed victory animation (frame count times frame delay), or 1.5 s
    // when the theme has none.
    const float length = victory ? float(victory->frames().size()) * victory->delay() : 1.5f;
    // At 0.05 s before the end the results are not shown yet; 0.1 s later, 0.05 s past the end,
    // they are.
    wait(length - 0.05f);
    EXPECT_EQ(layer()->afterLevelLayer()->parent(), nullptr);
    wait(0.1f);
    EXPECT_EQ(layer()->afterLevelLayer()->parent(), layer());
    EXPECT_FALSE(layer()->levelFinished());
    EXPECT_EQ(data->levelMoves(), 0) << "the attempt was reset";
    EXPECT_TRUE(data->hasContinueValues());
    // Winning level 1 of pack 0 sets the continue values to pack 0, level 2.
    EXPECT_EQ(data->nextPack(), 0);
    EXPECT_EQ(data->nextLevel(), 2);
    // The win is stored in the level file as status 3 with 1 as the best move count.
    EXPECT_EQ(FileReader::getSingleton()->fetchStatusForCurrentLevel(1), 3);
    EXPECT_EQ(FileReader::getSingleton()->fetchBestMovesForCurrentLevel(1), 1);
}

TEST_F(LevelFlowTest, ContinueAfterTheTenthLevelIsTheNextPacksFirstUpToPackEight)
{
    gData* data = gData::getSingleton();
    struct Case {
        int pack, level, nextPack, nextLevel;
    };
    // Mid-pack, the next level is the following one (3,4 gives 3,5). Level 10 moves on to the next
    // pack's level 1 (3,10 gives 4,1). Pack 8 stays at pack 8 and starts again at level 1.
    for (const Case& c : {Case{3, 4, 3, 5}, Case{3, 10, 4, 1}, Case{8, 10, 8, 1}}) {
        data->setCurrPack(c.pack);
        data->setCurrLevel(c.level);
        layer()->afterLevelLayer()->setProperLevelAndPackValuesAfterVictory();
        EXPECT_EQ(data->nextPack(), c.nextPack);
        EXPECT_EQ(data->nextLevel(), c.nextLevel);
    }
}

TEST_F(LevelFlowTest, ALossShowsTheResultsThreeQuartersOfASecondAfterTheSpike)
{
    place(kBlockPlayer, 3, 5);
    place(kBlockSpike, 6, 5);
    swipe(kDirectionRight);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(gData::getSingleton()->tempLevelLost());
    const double lostAt = clock_->now();
    // Frames step until the results appear, with a 2 s cap so a missing result can't loop forever.
    while (!layer()->afterLevelLayer()->parent() && clock_->now() < lostAt + 2)
        frame();
    // The results must appear within one frame (1/60 s) of 0.75 s after the loss.
    EXPECT_NEAR(clock_->now() - lostAt, 0.75, 1.0 / 60 + 1e-6);
    // A loss leaves no continue values.
    EXPECT_FALSE(gData::getSingleton()->hasContinueValues());
}

TEST_F(LevelFlowTest, ALateEndOfATornDownLevelEndsNothing)
{
    for (int ending : {kBlockExit, kBlockSpike}) {
        place(kBlockPlayer, 3, 5);
        place(ending, 6, 5);
        swipe(kDirectionRight);
        ASSERT_TRUE(settle());
        // The level is torn down while its ending is still pending. The new player and the 3 s
        // wait show that the old ending never fires into the fresh level.
        layer()->destroyLevel();
        place(kBlockPlayer, 3, 5);
        wait(3);
        EXPECT_FALSE(layer()->levelFinished());
        EXPECT_FALSE(layer()->levelLost());
        EXPECT_EQ(layer()->afterLevelLayer()->parent(), nullptr) << ending;
        layer()->destroyLevel();
    }
}

TEST_F(LevelFlowTest, LeavingTheLeftEdgeIsLostTenPointsBeyondIt)
{
    place(kBlockPlayer, 0, 5);
    swipe(kDirectionLeft);
    float lastX = 0;
    // lastX holds the sprite's x before the frame that set the loss. The cap of 120 frames is two
    // seconds at the default step.
    for (int i = 0; i < 120 && !gData::getSingleton()->tempLevelLost(); ++i) {
        lastX = player()->mySprite()->position().x;
        frame();
    }
    ASSERT_TRUE(gData::getSingleton()->tempLevelLost());
    // Together these say the loss comes on the first frame that takes the sprite past -10. A
    // sprite at -8 would go to about -12.17 and be lost, while one at -5 would stop at about -9.17
    // and still be in play.
    EXPECT_GE(lastX, -10.0f);
    EXPECT_LT(lastX - kFrameStep, -10.0f);
    EXPECT_TRUE(played("out v3.wav"));
}

TEST_F(LevelFlowTest, PauseFreezesTheLevelTimeAndTheSlide)
{
    place(kBlockPlayer, 2, 5);
    swipe(kDirectionRight);
    // Two frames put the slide under way before the pause.
    frame();
    frame();
    const KxPoint at = player()->mySprite()->position();
    const float time = gData::getSingleton()->levelTime();
    layer()->pauseOn();
    EXPECT_EQ(layer()->pauseLayer()->parent(), layer());
    // During a full second of pause neither the sprite nor the level time moves.
    wait(1);
    EXPECT_EQ(player()->mySprite()->position(), at);
    EXPECT_EQ(gData::getSingleton()->levelTime(), time);
    layer()->pauseOff();
    EXPECT_EQ(layer()->pauseLayer()->parent(), nullptr);
    frame();
    // After resuming, one frame moves the sprite by exactly one step and adds 1/60 s to the level
    // time.
    EXPECT_FLOAT_EQ(player()->mySprite()->position().x, at.x + kFrameStep);
    EXPECT_FLOAT_EQ(gData::getSingleton()->levelTime(), time + 1.0f / 60);
}

TEST_F(LevelFlowTest, LeavingAndEnteringThePlaySceneKeepsOneUpdate)
{
    // Leaving and entering twice must not stack updates: one frame still moves the sprite exactly
    // one step, not two or three.
    scene_->onExit();
    scene_->onEnter();
    scene_->onExit();
    scene_->onEnter();
    place(kBlockPlayer, 2, 5);
    swipe(kDirectionRight);
    frame();
    const float x = player()->mySprite()->position().x;
    frame();
    EXPECT_FLOAT_EQ(player()->mySprite()->position().x, x + kFrameStep);
    EXPECT_EQ(gData::getSingleton()->currScene(), scene_.get());
}

TEST_F(LevelFlowTest, TouchesOnThePlayLayerBecomeMovesAndACancelledTouchIsForgotten)
{
    static_cast<KxDirectorIOS*>(KxDirector::sharedDirector())->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    place(kBlockPlayer, 5, 5);
    place(kBlockWall, 5, 9);
    // A landscape point as the portrait view sees it.
    auto touchAt = [](float x, float y) { return kxMake<platform::Touch>(KxPointMake(y, x), 0.0); };
    const platform::Event event;

    KxRef<platform::Touch> cancelled = touchAt(100, 100);
    layer()->kxTouchesBegan({cancelled}, event);
    layer()->kxTouchesCancelled({cancelled}, event);
    // A cancelled touch is removed from the gesture manager's list and makes no move.
    EXPECT_TRUE(GestureManager::getSingleton()->touched().empty());

    KxRef<platform::Touch> touch = touchAt(100, 100);
    layer()->kxTouchesBegan({touch}, event);
    // The touch moves 15 and then 30 points along the view's first axis, which is up on the
    // landscape screen.
    touch->move(KxPointMake(115, 100), 0.1); // up on the landscape screen
    layer()->kxTouchesMoved({touch}, event);
    touch->end(KxPointMake(130, 100), 0.2);
    layer()->kxTouchesEnded({touch}, event);
    // The move is counted when the touch ends, before the slide settles.
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
    ASSERT_TRUE(settle());
    // The wall at row 9 stops the player one cell short, at (5,8).
    EXPECT_EQ(playerCell(), KxPointMake(5, 8));
}

TEST_F(LevelFlowTest, TheSecondPlayerAddedIsTheOneKept)
{
    // place does not record the block, so the record at (2,2) is pushed by hand to stand for the
    // first player's entry in the edition.
    BlockType* first = place(kBlockPlayer, 2, 2);
    layer()->editorLayer()->currEdition().push_back(BlockDescriptor::descriptor());
    layer()->editorLayer()->currEdition().back()->setPosX(2);
    layer()->editorLayer()->currEdition().back()->setPosY(2);
    BlockType* second = place(kBlockPlayer, 7, 7);
    EXPECT_EQ(player(), second);
    EXPECT_NE(player(), first);
    EXPECT_EQ(layer()->blocks().size(), 1u);
    // Placing the second player removes the first player's block and its record from the edition.
    EXPECT_TRUE(layer()->editorLayer()->currEdition().empty()) << "the old player's record is dropped";
}

TEST_F(LevelFlowTest, ThePauseBoxTakesTheTouchesThatWouldSwipe)
{
    static_cast<KxDirectorIOS*>(KxDirector::sharedDirector())->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    place(kBlockPlayer, 5, 5);
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    // A touch that begins and ends 40 points apart within 0.1 s is an upward swipe in landscape.
    auto swipeUp = [&] {
        KxRef<platform::Touch> touch = kxMake<platform::Touch>(KxPointMake(100, 100), 0.0);
        const platform::Event event;
        dispatcher->touchesBegan({touch}, event);
        touch->end(KxPointMake(140, 100), 0.1);
        dispatcher->touchesEnded({touch}, event);
    };
    layer()->pauseOn();
    swipeUp();
    // While paused, the pause box takes the swipe: no move is counted and the player doesn't
    // slide.
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 0);
    EXPECT_FALSE(player()->isMoving());
    layer()->pauseOff();
    swipeUp();
    EXPECT_EQ(gData::getSingleton()->levelMoves(), 1);
}
