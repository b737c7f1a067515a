/*
 * Tests the in-game head-up display: its labels, its star row, its skip, restart and pause
 * buttons, its key icon, its theming and its high-resolution layout. Each test writes the level
 * state into the gData singleton, then either calls GUILayer methods or taps through its button
 * container, and reads back labels, sprite frames, positions and popups. The GUI reads gData,
 * FileReader and TextureLoader, which are shared singletons, so each test sets the pack, level and
 * counts it depends on before acting.
 */
#include <gtest/gtest.h>

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/core/Direction.h"
#include "game/core/blocks/BlockType.h"
#include "game/levels/FileReader.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/scene/SceneFixture.h"

namespace {

using Answer = GUILayer::SkipAnswer;

// Helpers reach the GUI through the play layer that the scene fixture builds.
class HeadUpDisplayTest : public SceneTest {
protected:
    GUILayer* gui() const { return layer()->guiLayer(); }
    // The GUI takes its counts and flags from this singleton, so tests set the state by writing it
    // here directly.
    static gData* data() { return gData::getSingleton(); }

    // Which stars of the row are lit, in row order.
    std::vector<bool> litStars() const
    {
        // The lit frame comes from the current theme, so what counts as lit follows a theme
        // switch.
        KxSpriteFrame* on = TextureLoader::getSingleton()->themeGetSpriteFrame("hud_star_on.png");
        std::vector<bool> lit;
        // One entry per star sprite in the row; an empty row gives an empty vector.
        for (const auto& star : gui()->stars())
            lit.push_back(star->isFrameDisplayed(on));
        return lit;
    }
    // A tap at a GL point through the button group, as the layer passes touches on.
    void tap(KxPoint point) const
    {
        // Press and release at the same point with no frame in between, so both land on the same
        // button.
        gui()->guiContainer()->updateOnTouch(point);
        gui()->guiContainer()->updateOnRelease(point);
    }
};

} // namespace

// The texts are read right after a reset. The moves label trails the data on a 0.1 s timer, while
// the skip label changes only when it is refreshed.
TEST_F(HeadUpDisplayTest, TheTextsShowTheLevelAndFollowTheMovesWithinATenthOfASecond)
{
    data()->setCurrPack(0);
    data()->setCurrLevel(7);
    data()->setSkipCount(3);
    gui()->resetLayer();
    // The pack label shows the stored index plus one (0 gives "pck: 1"), while the level label
    // shows the stored number as it is (7).
    EXPECT_EQ(gui()->pack()->labelNormal()->string(), "pck: 1");
    EXPECT_EQ(gui()->level()->labelNormal()->string(), "lvl: 7");
    EXPECT_EQ(gui()->moves()->labelNormal()->string(), "moves: 0");
    EXPECT_EQ(gui()->skip()->string(), "3");
    // This is the standard-resolution spot; the retina test below expects the same x and 2 points
    // more in y.
    EXPECT_EQ(gui()->skip()->position(), KxPointMake(390, 308.8f));

    frame(); // the timer's first tick only starts it
    data()->setLevelMoves(12);
    // These two steps come to 0.09 s after the timer started, still under a tenth, so the label
    // keeps the old count.
    frame(0.05f);
    frame(0.04f);
    EXPECT_EQ(gui()->moves()->labelNormal()->string(), "moves: 0");
    // This step brings the total to 0.11 s, past the tenth, so the label now shows the 12 moves.
    frame(0.02f);
    EXPECT_EQ(gui()->moves()->labelNormal()->string(), "moves: 12");

    data()->setSkipCount(1);
    // The skip label changes on this explicit refresh; the level label is checked to show that the
    // refresh touches nothing else.
    gui()->refreshSkipLabel();
    EXPECT_EQ(gui()->skip()->string(), "1");
    EXPECT_EQ(gui()->level()->labelNormal()->string(), "lvl: 7");
}

// The row has maxStars sprites. The lit count is the best stars (a negative best counts as zero)
// plus the collected ones, capped at maxStars. For example, {2,2,2} has 4 stars but lights only 2,
// {3,-1,5} lights all 3, and maxStars 0 gives no row at all.
TEST_F(HeadUpDisplayTest, TheStarRowLightsTheBestAndCollectedStarsUpToTheLevelsStars)
{
    struct Case {
        int maxStars, best, collected;
        std::vector<bool> lit;
    };
    for (const Case& c : {Case{0, 2, 1, {}}, Case{3, -1, 0, {false, false, false}},
                          Case{3, 1, 0, {true, false, false}}, Case{3, 1, 1, {true, true, false}},
                          Case{2, 2, 2, {true, true}}, Case{3, -1, 5, {true, true, true}}}) {
        data()->setCurrentLevelMaxStars(c.maxStars);
        data()->setCurrentLevelBestStars(c.best);
        // Collected stars are cleared before the row is rebuilt, so the previous case's
        // collections don't light this row.
        data()->cleanStars();
        gui()->removeStars();
        gui()->createStars();
        for (int i = 0; i < c.collected; ++i)
            data()->addStarWithPos(KxPointMake(float(i), 1));
        EXPECT_EQ(litStars(), c.lit) << c.maxStars << " " << c.best << " " << c.collected;
    }
    // The last case leaves a three-star row, which is used to check where the stars sit and who
    // owns them.
    ASSERT_EQ(gui()->stars().size(), 3u);
    EXPECT_EQ(gui()->stars()[2]->position(), KxPointMake(285, 310.4f));
    EXPECT_EQ(gui()->stars()[2]->parent(), gui()->imgMgr());
    gui()->removeStars();
    EXPECT_TRUE(gui()->stars().empty());
    // removeStars takes out only the star sprites and leaves the other four children of the image
    // manager.
    EXPECT_EQ(gui()->imgMgr()->children()->count(), 4u) << "the top bar and the three buttons stay";
}

// The cases fix the order in which skipAnswer picks its dialog. A won attempt gives none, even
// with skips left. Zero skips gives noMoreSkips, even for a completed level. A completed level
// then gives completedLevel. Pack 8, level 10 gives lastLevel. Anything else, including a lost
// attempt or pack 7, level 10, gives confirm.
TEST_F(HeadUpDisplayTest, TheSkipButtonChoosesItsDialogFromTheAttemptAndTheProgress)
{
    struct Case {
        int pack, level, skips;
        bool completed, won, lost;
        Answer answer;
    };
    for (const Case& c : {Case{0, 4, 2, false, false, false, Answer::confirm},
                          Case{0, 4, 2, false, true, false, Answer::none},
                          Case{0, 4, 2, false, false, true, Answer::confirm},
                          Case{0, 4, 0, true, false, false, Answer::noMoreSkips},
                          Case{8, 10, 0, false, false, false, Answer::noMoreSkips},
                          Case{0, 4, 2, true, false, false, Answer::completedLevel},
                          Case{8, 10, 1, true, false, false, Answer::completedLevel},
                          Case{8, 10, 1, false, false, false, Answer::lastLevel},
                          Case{7, 10, 1, false, false, false, Answer::confirm}}) {
        data()->setCurrPack(c.pack);
        data()->setCurrLevel(c.level);
        data()->setSkipCount(c.skips);
        data()->setTempLevelFinished(c.won);
        data()->setTempLevelLost(c.lost);
        // The pack's progress is brought up to date before the status is written: status 3 when
        // the case is completed, 1 otherwise.
        FileReader::getSingleton()->performNecessaryUpdates(c.pack);
        FileReader::getSingleton()->setLevelStatusTo(c.completed ? 3 : 1, c.level, c.pack);
        // skipAnswer is static and reads only the singletons set above.
        EXPECT_EQ(GUILayer::skipAnswer(), c.answer) << c.pack << " " << c.level << " " << c.skips;
    }
}

TEST_F(HeadUpDisplayTest, TheSkipButtonOpensTheChosenDialog)
{
    // The popup is registered in gData so the skip button can find it. It is unregistered at the
    // end, before this reference goes away.
    KxRef<PopupLayer> popup = PopupLayer::node();
    data()->setPopupLayer(popup.get());
    data()->setCurrPack(0);
    data()->setCurrLevel(4);
    for (int skips : {2, 0}) {
        data()->setSkipCount(skips);
        // This point is the skip button. Tapping it opens the popup with the text that skipAnswer
        // chose for the current skip count.
        tap(KxPointMake(360, 310));
        EXPECT_EQ(popup->line3()->displayedString(), skips ? "  Are you sure you want to skip this level?"
                                                           : "     You have no more skip points.");
    }
    data()->setPopupLayer(nullptr);
}

TEST_F(HeadUpDisplayTest, RestartRebuildsTheLevelAndTheAttemptUnlessTheLevelHasEnded)
{
    data()->setCurrPack(0);
    data()->setCurrLevel(1);
    // placeRecorded also adds each block to the editor's edition, which restart rebuilds the level
    // from.
    placeRecorded(kBlockPlayer, 1, 5);
    placeRecorded(kBlockStar, 4, 5);
    placeRecorded(kBlockWall, 8, 5);
    data()->setCurrentLevelMaxStars(1);
    // One star is allowed, so the row has a single sprite, and collecting the star lights it.
    gui()->createStars();

    swipe(kDirectionRight);
    ASSERT_TRUE(settle());
    // A tenth of a second lets the moves label timer catch up with the move.
    frame(0.1f);
    ASSERT_EQ(gui()->moves()->labelNormal()->string(), "moves: 1");
    ASSERT_EQ(litStars(), std::vector<bool>{true});

    // This point is the restart button.
    tap(KxPointMake(430, 310));
    EXPECT_EQ(player()->posX(), 1);
    EXPECT_EQ(layer()->board()->spotAt(KxPointMake(4, 5))->currBlock()->myType(), kBlockStar);
    EXPECT_EQ(data()->levelMoves(), 0);
    EXPECT_EQ(gui()->moves()->labelNormal()->string(), "moves: 0");
    EXPECT_TRUE(data()->collectedStars().empty());
    // The max stars set by hand above are replaced by the value read from the level file.
    EXPECT_EQ(data()->currentLevelMaxStars(), FileReader::getSingleton()->fetchMaxStarsForCurrentLevel(1))
        << "the level's values are read again";

    // The lost case slides the player into a spike. The won case stops the player at a wall and
    // sets the finished flag by hand.
    for (bool won : {false, true}) {
        layer()->destroyLevel();
        layer()->editorLayer()->currEdition().clear();
        placeRecorded(kBlockPlayer, 1, 5);
        placeRecorded(won ? kBlockWall : kBlockSpike, 4, 5);
        swipe(kDirectionRight);
        if (won)
            data()->setTempLevelFinished(true);
        else
            ASSERT_TRUE(settle());
        ASSERT_TRUE(data()->tempLevelFinished() || data()->tempLevelLost());
        const int moves = data()->levelMoves();
        const BlockType* before = player();
        gui()->eventRestart();
        // The same pointer shows that the player was not rebuilt, and the unchanged move count
        // shows that the attempt was not reset.
        EXPECT_EQ(player(), before) << "nothing rebuilt after the level ended";
        EXPECT_EQ(data()->levelMoves(), moves);
    }
}

TEST_F(HeadUpDisplayTest, ThePauseButtonPausesThePlayLayerUnderThePauseBox)
{
    // Goes through the real touch dispatcher, so the GL point of the pause button is turned into
    // view coordinates for a landscape device.
    static_cast<KxDirectorIOS*>(KxDirector::sharedDirector())->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    const KxPoint pauseButton = KxDirector::sharedDirector()->convertToUI(KxPointMake(10, 310));
    KxRef<platform::Touch> touch = kxMake<platform::Touch>(pauseButton, 0.0);
    const platform::Event event;
    KxTouchDispatcher::sharedDispatcher()->touchesBegan({touch}, event);
    // The touch ends 0.05 s later at the same point, so it is a tap and not a swipe.
    touch->end(pauseButton, 0.05);
    KxTouchDispatcher::sharedDispatcher()->touchesEnded({touch}, event);
    EXPECT_TRUE(layer()->levelPaused());
    EXPECT_EQ(layer()->pauseLayer()->parent(), layer());
    // Pausing also plays the menu sound.
    EXPECT_TRUE(played("menu v2.wav"));
}

TEST_F(HeadUpDisplayTest, TheKeyIconShowsBouncesAndFadesWithTheKeyEvents)
{
    ButtonSprite* key = gui()->key();
    KxSprite* icon = key->myPic();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->visible());
    // The icon starts hidden at its resting scale of 0.9.
    EXPECT_FLOAT_EQ(icon->scale(), 0.9f);

    gui()->keyBroken();
    wait(0.2f);
    EXPECT_FALSE(icon->visible()) << "a broken key bounces a hidden icon unseen";
    // Partway through the bounce the scale is above 0.9, and by 0.5 s it is back at 0.9.
    EXPECT_GT(icon->scale(), 0.9f);
    wait(0.3f);
    EXPECT_FLOAT_EQ(icon->scale(), 0.9f);

    // Collecting shows the icon and fades it in: after one frame it is partly clear, and by 0.4 s
    // it is fully opaque at its resting scale.
    gui()->keyCollected(nullptr);
    frame();
    EXPECT_TRUE(icon->visible());
    EXPECT_LT(icon->opacity(), 255);
    wait(0.4f);
    EXPECT_EQ(icon->opacity(), 255);
    EXPECT_FLOAT_EQ(icon->scale(), 0.9f);

    gui()->keyBroken();
    wait(0.4f);
    EXPECT_TRUE(icon->visible()) << "a broken key leaves a shown icon shown";

    // A used key stays visible for at least 0.3 s and is hidden by 0.4 s.
    gui()->keyUsed();
    wait(0.3f);
    EXPECT_TRUE(icon->visible());
    wait(0.1f);
    EXPECT_FALSE(icon->visible());

    gui()->keyCollected(nullptr);
    wait(0.1f);
    // Clearing the stars also hides the key icon that was collected just before.
    data()->cleanStars();
    EXPECT_FALSE(icon->visible());
}

TEST_F(HeadUpDisplayTest, AThemeSwitchReachesTheBarTheButtonsAndTheKey)
{
    useTheme(kThemeIdFactory);
    // Reloading the layer picks up the factory theme's sprite names and fonts.
    gui()->reloadLayer();
    EXPECT_EQ(gui()->bg()->offPicS(), "factory_topbar.png");
    EXPECT_EQ(gui()->key()->offPicS(), "factory_key.png");
    EXPECT_EQ(gui()->guiContainer()->myButtons()[0]->offPicS(), "factory_hud_pause_off.png");
    // The moves label uses the theme's small font.
    EXPECT_EQ(gui()->moves()->myFontInfo(), data()->Theme_small());
}

TEST_F(HeadUpDisplayTest, OnAHighResolutionScreenTheSkipPointsSitTwoPointsHigher)
{
    data()->setRetinaEnabled(true);
    // A layer built while retina is enabled places the skip label at y 310.8, 2 points above the
    // standard 308.8.
    KxRef<GUILayer> retina = GUILayer::node();
    EXPECT_EQ(retina->skip()->position(), KxPointMake(390, 310.8f));
    // Points gData back at the play layer's own GUI, so nothing reaches the local layer after it
    // is released.
    data()->setGuiLayer(gui());
}
