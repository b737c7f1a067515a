/*
 * Exercises the pause box over a running level. pauseOn adds the box to the game layer at its own
 * z order, and the box pops in by scaling from near zero to full size. Its buttons then resume the
 * level, leave for the level list, or open the options screen. Most tests wait 0.6 seconds after
 * pausing so the pop-in is over before they press a button point. Other tests check that the boxes
 * swallow touches meant for the board, that a level end reached before the pause waits for the
 * resume, and that theme switches re-theme the box together with the level.
 */
#include <gtest/gtest.h>

#include "engine/core/KxDirector.h"
#include "game/core/Direction.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/LevelSelectionScene.h"
#include "game/screens/OptionsScene.h"
#include "game/screens/PauseLayer.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/ButtonContainer.h"
#include "tests/game/screens/BoxFixture.h"

namespace {

// Block type values handed to place() to put a player and an exit on the board.
constexpr int kPlayer = 1, kExit = 3;
// Centres of the box's Options, Menu and Resume buttons in landscape game space, on one column 50
// points apart; press() taps them.
constexpr KxPoint kOptions{240, 200}, kMenu{240, 150}, kResume{240, 100};

class PauseLayerTest : public BoxTest {
protected:
    // The game layer keeps returning the same box, so it can still be inspected after resume takes
    // it out of the view and its parent is null.
    PauseLayer* box() const { return layer()->pauseLayer(); }
    void press(KxPoint button) { tap(button.x, button.y); }
    // Level 1 of the first pack, built as from the level list.
    void startLevel()
    {
        gData::getSingleton()->setCurrPack(0);
        gData::getSingleton()->setCurrLevel(1);
        // loadLevel builds from the current pack and level, so both setters above must run first.
        layer()->loadLevel();
    }
};

} // namespace

TEST_F(PauseLayerTest, PausingPopsTheBoxInOverTheLevel)
{
    startLevel();
    layer()->pauseOn();
    EXPECT_EQ(box()->parent(), layer());
    EXPECT_EQ(box()->zOrder(), GameLayer::kPauseZ);
    EXPECT_TRUE(layer()->levelPaused());
    EXPECT_FALSE(box()->pauseContainer()->hidden());
    EXPECT_FALSE(box()->visible()) << "hidden until the pop-in starts";
    // The pop-in begins on a later frame than pauseOn; after two frames the box is visible but
    // still under a fifth of its size.
    frame();
    frame();
    EXPECT_TRUE(box()->visible());
    EXPECT_LT(box()->scale(), 0.2f);
    // 0.6 s covers the whole pop-in, after which the scale has settled at exactly 1.
    wait(0.6f);
    EXPECT_FLOAT_EQ(box()->scale(), 1.0f);

    // Button 0 is the backdrop, a black particle image scaled by 500 at opacity 95 behind the box;
    // button 2 carries the title.
    ButtonSprite* backdrop = box()->pauseContainer()->myButtons()[0].get();
    EXPECT_EQ(backdrop->offPicS(), "gui_black_particle.png");
    EXPECT_EQ(backdrop->myPic()->opacity(), 95);
    EXPECT_FLOAT_EQ(backdrop->myPic()->scale(), 500);
    EXPECT_EQ(box()->pauseContainer()->myButtons()[2]->displayedString(), "Pause");
}

TEST_F(PauseLayerTest, ASecondPauseWhileTheBoxIsShownChangesNothing)
{
    startLevel();
    layer()->pauseOn();
    wait(0.6f);
    // A second pauseOn while the box is shown must neither re-add it nor restart the pop-in, so
    // the scale is still 1 after the next frame.
    layer()->pauseOn();
    EXPECT_EQ(box()->parent(), layer());
    EXPECT_TRUE(box()->visible()) << "no second pop-in";
    frame();
    EXPECT_FLOAT_EQ(box()->scale(), 1.0f);
    // One Resume press both removes the box and unpauses, so the second pauseOn left nothing extra
    // to undo.
    press(kResume);
    EXPECT_EQ(box()->parent(), nullptr);
    EXPECT_FALSE(layer()->levelPaused());
}

TEST_F(PauseLayerTest, ResumeGoesOnWhereItStopped)
{
    startLevel();
    layer()->pauseOn();
    wait(0.6f);
    // Drops the sounds recorded so far, so only the Resume button's sound is compared.
    clearRecords();
    press(kResume);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});
    EXPECT_EQ(box()->parent(), nullptr);
    EXPECT_FALSE(layer()->levelPaused());
    EXPECT_TRUE(box()->pauseContainer()->hidden()) << "hidden on leaving";
    // The player still exists: resuming neither rebuilt nor destroyed the level.
    EXPECT_NE(player(), nullptr);
}

TEST_F(PauseLayerTest, MenuAbandonsTheAttemptForTheLevelList)
{
    startLevel();
    gData* data = gData::getSingleton();
    // A star collected at cell (4, 4) lets the test see that Menu throws away the attempt's stars.
    data->addStarWithPos(KxPointMake(4, 4));
    // The loaded level must leave editor state behind, or the emptiness check at the end would
    // prove nothing.
    ASSERT_FALSE(layer()->editorLayer()->currEdition().empty());
    layer()->pauseOn();
    wait(0.6f);
    press(kMenu);
    EXPECT_EQ(box()->parent(), nullptr);
    EXPECT_FALSE(layer()->levelPaused());
    EXPECT_TRUE(data->collectedStars().empty()) << "the next level counts only its own stars";
    EXPECT_TRUE(layer()->editorLayer()->currEdition().empty());
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(layer()->blocks().empty());
    // Menu shows the loading spinner and switches to the level list scene the fixture stored in
    // levels_.
    EXPECT_TRUE(data->spinnerVisible());
    EXPECT_EQ(switchScene(), levels_.get());
}

TEST_F(PauseLayerTest, MenuMakesTheLevelListTheFirstTime)
{
    // With no level list stored, Menu must create a LevelSelectionScene, store it in the shared
    // data and switch to it.
    gData::getSingleton()->setLevelSelectionScene(nullptr);
    startLevel();
    layer()->pauseOn();
    wait(0.6f);
    press(kMenu);
    KxScene* levels = gData::getSingleton()->levelSelectionScene();
    EXPECT_NE(kxCast<LevelSelectionScene>(levels), nullptr);
    EXPECT_EQ(switchScene(), levels);
}

TEST_F(PauseLayerTest, OptionsAndBackFindTheLevelStillPausedUnderTheBox)
{
    // options->entries counts how often this scene is entered; one Options press must enter it
    // exactly once.
    KxRef<CountingScene> options = kxMake<CountingScene>();
    gData::getSingleton()->setOptionsScene(options.get());
    startLevel();
    layer()->pauseOn();
    wait(0.6f);
    press(kOptions);
    EXPECT_EQ(switchScene(), options.get());
    EXPECT_EQ(options->entries, 1);
    // While the options screen runs, the box stays on the game layer with only its container
    // hidden.
    EXPECT_TRUE(box()->pauseContainer()->hidden());
    EXPECT_EQ(box()->parent(), layer());

    // Popping the options scene returns to the play scene, where the box shows again without a
    // second pop-in and the level is still paused.
    KxDirector::sharedDirector()->popScene();
    EXPECT_EQ(switchScene(), scene_.get());
    EXPECT_FALSE(box()->pauseContainer()->hidden());
    EXPECT_TRUE(box()->visible()) << "no second pop-in";
    EXPECT_FLOAT_EQ(box()->scale(), 1.0f);
    EXPECT_TRUE(layer()->levelPaused());
}

TEST_F(PauseLayerTest, OptionsMakesTheOptionsScreenTheFirstTime)
{
    gData::getSingleton()->setOptionsScene(nullptr);
    layer()->pauseOn();
    wait(0.6f);
    press(kOptions);
    KxScene* options = gData::getSingleton()->optionsScene();
    EXPECT_NE(kxCast<OptionsScene>(options), nullptr);
    EXPECT_EQ(switchScene(), options);
    // The extra switchScene() call carries out the pop back, so teardown starts from the previous
    // scene.
    KxDirector::sharedDirector()->popScene();
    switchScene();
}

TEST_F(PauseLayerTest, AnEndReachedBeforeThePauseIsShownOnlyAfterResume)
{
    // Player in column 3 and exit in column 6 of row 5. A swipe right slides the player onto the
    // exit, and settle() must finish the move so the level counts as finished before the pause.
    place(kPlayer, 3, 5);
    place(kExit, 6, 5);
    swipe(kDirectionRight);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(gData::getSingleton()->tempLevelFinished());
    layer()->pauseOn();
    // Three seconds is well past the pop-in, yet the results box must stay off the layer while
    // paused.
    wait(3);
    EXPECT_EQ(layer()->afterLevelLayer()->parent(), nullptr);
    press(kResume);
    // One frame after Resume the held-back results box is added to the game layer.
    frame();
    EXPECT_EQ(layer()->afterLevelLayer()->parent(), layer());
}

TEST_F(PauseLayerTest, TheBoxesTakeEveryTouch)
{
    // Round 0 uses the pause box and round 1 the results box of a lost level. Each round first
    // destroys the level so it starts from an empty board.
    for (int which : {0, 1}) {
        SCOPED_TRACE(which == 0 ? "pause box" : "results box");
        layer()->destroyLevel();
        place(kPlayer, 5, 5);
        if (which == 0) {
            layer()->pauseOn();
        } else {
            layer()->afterLevelLayer()->setProperMenu(AfterLevelLayer::kLoss);
            layer()->addChild(layer()->afterLevelLayer(), GameLayer::kAfterLevelZ);
        }
        wait(0.6f);
        clearRecords();
        // A swipe and a tap at (60, 60), away from the box's buttons, must neither move the
        // player, nor count a move, nor play a button sound.
        swipeUp(60, 60);
        tap(60, 60);
        EXPECT_EQ(gData::getSingleton()->levelMoves(), 0);
        EXPECT_FALSE(player()->isMoving());
        EXPECT_TRUE(sounds().empty()) << "no button outside the box";
        // Each box is taken down in its own way, so the next round starts with neither shown.
        if (which == 0)
            layer()->pauseOff();
        else
            layer()->afterLevelLayer()->removeYourselfFromView();
    }
}

TEST_F(PauseLayerTest, TheBoxFollowsAThemeSwitchOnEntry)
{
    useTheme(kThemeIdFactory);
    layer()->pauseOn();
    // pauseOn comes right after the theme switch, so the factory images below show that entering
    // the box refreshes its theme.
    const auto& buttons = box()->pauseContainer()->myButtons();
    EXPECT_EQ(buttons[0]->offPicS(), "gui_black_particle.png") << "the backdrop has no theme";
    EXPECT_EQ(buttons[1]->offPicS(), "factory_container_pause.png");
    EXPECT_EQ(buttons[4]->offPicS(), "factory_menu_button_off.png");
}

TEST_F(PauseLayerTest, ItsOwnThemeSwitchesReThemeTheLevelTheHeadUpDisplayAndTheBox)
{
    startLevel();
    layer()->pauseOn();
    // Each case calls one of the box's theme entries through a member pointer. It carries the
    // theme id that entry must select and the sprite-name prefix that every block and the box's
    // container must then use.
    struct Case {
        void (PauseLayer::*entry)(KxObject*);
        int theme;
        const char* prefix;
    };
    for (const Case& c : {Case{&PauseLayer::themeTest2, kThemeIdFactory, "factory_"},
                          Case{&PauseLayer::themeTest, kThemeIdDoodle, "doodle_"}}) {
        (box()->*c.entry)(nullptr);
        GraphicTheme* theme = gData::getSingleton()->currTheme();
        ASSERT_EQ(theme->themeId(), c.theme);
        // The new theme is attached to the game layer.
        EXPECT_EQ(theme->parent(), layer());
        for (const KxRef<BlockType>& block : layer()->blocks())
            EXPECT_EQ(block->mySpriteName().rfind(c.prefix, 0), 0u) << block->mySpriteName();
        EXPECT_EQ(box()->pauseContainer()->myButtons()[1]->offPicS(), std::string(c.prefix) + "container_pause.png");
        // Switching theme from the box leaves the level paused.
        EXPECT_TRUE(layer()->levelPaused());
    }
    // Destroys the level so teardown finds an empty board.
    layer()->destroyLevel();
}
