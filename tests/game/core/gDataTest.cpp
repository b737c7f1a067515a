/*
 * Tests the gData singleton, the shared game state that the head-up display, the play layer, theme
 * choice and scene cleanup all reach through getSingleton(). Every test reads and changes that one
 * instance through the data() helper. The starting values in the first test therefore hold only
 * for an instance no earlier step has changed. Star collection calls back into a head-up display
 * and level endings into a play layer, and each is only called once it has been handed to gData.
 */
#include <gtest/gtest.h>

#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/core/KxScene.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"
#include "game/screens/GUILayer.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/CharMapInfo.h"
#include "platform/UserDefaults.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A head-up display that counts what the game core asks of it.
class CountingGUILayer : public GUILayer {
public:
    // The overrides count calls instead of drawing, so a test can see how often gData asked for a
    // star refresh or a key hide.
    void updateStars() override { ++starUpdates; }
    void hideKey() override { ++keyHides; }
    int starUpdates = 0;
    int keyHides = 0;
};

class gDataTest : public GameTest {
protected:
    // Each call returns the same singleton pointer, as the first test checks.
    static gData* data() { return gData::getSingleton(); }
};

TEST_F(gDataTest, StartsWithTheInitialValuesAndTheFontDescriptions)
{
    EXPECT_EQ(data(), gData::getSingleton());
    EXPECT_EQ(data()->currLevel(), 1);
    EXPECT_EQ(data()->currPack(), 1);
    EXPECT_EQ(data()->nextLevel(), -1);
    EXPECT_EQ(data()->nextPack(), -1);
    EXPECT_EQ(data()->skipCount(), 4);
    EXPECT_EQ(data()->currentLevelBestStars(), -1);
    EXPECT_EQ(data()->currentLevelMaxMoves(), -1);
    EXPECT_EQ(data()->debugLevel(), 0);
    // No theme is chosen until setProperTheme runs.
    EXPECT_FALSE(data()->currTheme());
    EXPECT_TRUE(data()->collectedStars().empty());

    // The themed menu description and the plain fontInfoMenu differ in their disabled font, so
    // they are separate objects.
    CharMapInfo* button = data()->Theme_fontInfoMenu();
    EXPECT_EQ(button->fontNormal(), "font_button.fnt");
    EXPECT_EQ(button->fontSelected(), "font_button.fnt");
    EXPECT_EQ(button->fontDisabled(), "font_button_dis.fnt");
    EXPECT_FLOAT_EQ(button->disabledScale(), 0.95f);
    EXPECT_EQ(data()->fontInfoMenu()->fontDisabled(), "chalk.fnt");
    EXPECT_FLOAT_EQ(data()->Theme_menu_bottom()->selectedScale(), 1.0f);
    EXPECT_EQ(data()->Theme_small()->fontNormal(), "font_text_small.fnt");
}

TEST_F(gDataTest, RecordsCollectedStarsByColumnAndRowAndTellsTheHeadUpDisplay)
{
    // gData gets only a raw pointer to the display, so gui keeps it alive for the test.
    auto gui = kxMake<CountingGUILayer>();
    data()->setGuiLayer(gui.get());
    data()->addStarWithPos(KxPointMake(3, 7));
    // The same cell added twice is kept twice, and each addition refreshes the display: 2 entries
    // and 2 refreshes.
    data()->addStarWithPos(KxPointMake(3, 7));
    ASSERT_EQ(data()->collectedStars().size(), 2u);
    EXPECT_EQ(data()->collectedStars()[1], KxPointMake(3, 7));
    EXPECT_EQ(gui->starUpdates, 2);

    // Clearing the stars also hides the key on the display, once for this one call.
    data()->cleanStars();
    EXPECT_TRUE(data()->collectedStars().empty());
    EXPECT_EQ(gui->keyHides, 1);

    data()->setLevelMoves(5);
    data()->setLevelTime(2.5f);
    data()->resetLevelStats();
    EXPECT_EQ(data()->levelMoves(), 0);
    EXPECT_FLOAT_EQ(data()->levelTime(), 0);
}

TEST_F(gDataTest, TheBlocksEndTheLevelThroughThePlayLayer)
{
    // With no play layer set, a loss must return quietly.
    data()->gameLost();  // no play layer: nothing to tell
    auto layer = GameLayer::node();
    data()->setGameLayer(layer.get());
    data()->gameLost();
    EXPECT_TRUE(layer->levelLost());
    EXPECT_FALSE(layer->levelFinished());
    // After a loss, completion still sets the finished flag.
    data()->gameComplete();
    EXPECT_TRUE(layer->levelFinished());
}

TEST_F(gDataTest, ChoosesTheThemeTheSettingsName)
{
    struct Case {
        int setting;
        int themeId;
        const char* log;
    };
    // Settings 0 and 7 both fall back to the factory default with the "(DEFAULT)" log. An explicit
    // 2 picks the factory theme without it, and only 1 picks doodle.
    const Case cases[] = {
        {0, kThemeIdFactory, " FACTORY THEME(DEFAULT) SELECTED"},
        {1, kThemeIdDoodle, " DOODLE THEME SELECTED"},
        {2, kThemeIdFactory, " FACTORY THEME SELECTED"},
        {7, kThemeIdFactory, " FACTORY THEME(DEFAULT) SELECTED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        platform::UserDefaults::standardUserDefaults().setInteger(c.setting, "setting_selected_theme");
        // Keeps a reference to the theme this call replaces, to check afterwards that gData
        // dropped its own.
        KxRef<GraphicTheme> before = data()->currTheme();
        LogCapture log;
        data()->setProperTheme();
        ASSERT_TRUE(data()->currTheme());
        EXPECT_EQ(data()->currTheme()->themeId(), c.themeId);
        ASSERT_EQ(log.infos().size(), 1u);
        EXPECT_EQ(log.infos()[0], c.log);
        // gData was the old theme's one owner: it is gone once the test lets go of it.
        if (before) {
            EXPECT_EQ(before->retainCount(), 1u);
        }
    }
    // The setting is removed so later tests see no chosen theme.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey("setting_selected_theme");
}

TEST_F(gDataTest, HitTestsHoldTheMinimumEdgesAndNotTheMaximumOnes)
{
    const KxSize size = KxSizeMake(20, 20);
    const KxPoint centre = KxPointMake(10, 10);
    // A 20x20 rect centred at (10,10) covers [0,20) on each axis. So (0,0) and (19.5,19.5) are
    // inside, while x=20 and x=-0.5 fall outside.
    EXPECT_TRUE(data()->checkIntersectionWith(size, centre, KxPointMake(0, 0)));
    EXPECT_TRUE(data()->checkIntersectionWith(size, centre, KxPointMake(19.5f, 19.5f)));
    EXPECT_FALSE(data()->checkIntersectionWith(size, centre, KxPointMake(20, 10)));
    EXPECT_FALSE(data()->checkIntersectionWith(size, centre, KxPointMake(-0.5f, 10)));
    // This is the same rect with centre and size in the other argument order; (0,19) lies on the
    // kept minimum x edge.
    EXPECT_TRUE(data()->checkIntersectionWithRectAt(centre, size, KxPointMake(0, 19)));

    auto node = KxNode::node();
    node->setContentSize(KxSizeMake(40, 20));
    node->setAnchorPoint(KxPointMake(0.5f, 0.5f));
    node->setPosition(KxPointMake(100, 100));
    // Anchor (0.5,0.5) puts the origin half the size back from the position: (100-20, 100-10) =
    // (80,90). The rect therefore spans x 80 to 120 and y 90 to 110.
    EXPECT_EQ(data()->getRectForNode(node.get()), KxRectMake(80, 90, 40, 20));
    EXPECT_TRUE(data()->checkIntersectionFor(node.get(), KxPointMake(80, 90)));
    // x=120 is the node's maximum edge, so it counts as outside.
    EXPECT_FALSE(data()->checkIntersectionFor(node.get(), KxPointMake(120, 100)));
    auto other = KxNode::node();
    other->setContentSize(KxSizeMake(10, 10));
    other->setPosition(KxPointMake(115, 105));
    // The 10x10 node at (115,105) overlaps that rect near its right edge.
    EXPECT_TRUE(data()->checkSpriteIntersection(node.get(), other.get()));
}

TEST_F(gDataTest, CleanSpriteStopsTheActionsAndRemovesTheNodeFromItsParent)
{
    // A null node must be ignored.
    data()->cleanSprite(nullptr);

    auto parent = KxNode::node();
    auto child = KxNode::node();
    parent->addChild(child.get());
    auto loner = KxNode::node();
    // A one-second delay keeps an action running on each node until cleanSprite stops it.
    for (KxNode* node : {child.get(), loner.get()})
        node->runAction(KxDelayTime::actionWithDuration(1).get());

    // A node with no parent only has its actions stopped.
    data()->cleanSprite(loner.get());
    EXPECT_EQ(loner->numberOfRunningActions(), 0u);
    data()->cleanSprite(child.get());
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->children()->count(), 0u);
}

TEST_F(gDataTest, TheHiddenOverlayKeepsItsIndicatorSpinning)
{
    EXPECT_FALSE(data()->spinnerVisible());
    data()->showSpinner();
    // Hiding takes the overlay away but leaves its indicator animating, so showing it again finds
    // it still spinning.
    data()->hideSpinner();
    EXPECT_FALSE(data()->spinnerVisible());
    EXPECT_TRUE(data()->spinnerAnimating());
    data()->showSpinner();
    EXPECT_TRUE(data()->spinnerVisible());
}

TEST_F(gDataTest, CleanupLetsGoOfTheScenesAndLayers)
{
    auto scene = KxScene::node();
    data()->setMenuScene(scene.get());
    data()->setCurrScene(scene.get());
    data()->setGameLayer(GameLayer::node().get());
    data()->addStarWithPos(KxPointMake(1, 1));
    // cleanup drops gData's references, so the scene's count falls back to the test's one. The
    // plain menu font info goes, while the themed one stays.
    data()->cleanup();
    EXPECT_EQ(scene->retainCount(), 1u);
    EXPECT_FALSE(data()->menuScene());
    EXPECT_FALSE(data()->currScene());
    EXPECT_FALSE(data()->gameLayer());
    EXPECT_FALSE(data()->fontInfoMenu());
    EXPECT_TRUE(data()->Theme_fontInfoMenu());
    EXPECT_TRUE(data()->collectedStars().empty());
}

}  // namespace
