/*
 * Tests the theme screen reached from the menu. Tapping kThemes runs the theme scene, and tapping
 * a theme button shows the spinner. After ThemeLayer::kSwitchDelay, the new GraphicTheme is
 * installed under the game layer and its id saved in the user defaults. The tests then check that
 * the screen's labels, the head-up display, the pause and results boxes, the loaded blocks, the
 * editor palette and the menu all pick up the new theme's sprites. Choosing the theme already in
 * use only logs a line.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/app/Settings.h"
#include "game/core/Board.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/ThemeLayer.h"
#include "game/screens/ThemeScene.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/ThemeIds.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Landscape game-space points of the menu's themes button and the theme screen's back button.
const KxPoint kThemes = KxPointMake(87, 21);
const KxPoint kBack = KxPointMake(50, 20);

struct ThemeTest : ScreenTest {
    ThemeLayer* themes() const { return static_cast<ThemeLayer*>(data()->themeLayer()); }
    // The buttons' centres, from where the screen put them.
    KxPoint pixelButton() const { return themes()->menuContainer()->myButtons()[3]->myPic()->position(); }
    KxPoint doodleButton() const { return themes()->doodle()->myPic()->position(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // Puts a block of the given type on the game layer's board at cell (x, y) and returns a raw
    // pointer to it.
    BlockType* place(int type, int x, int y)
    {
        KxRef<BlockType> block = data()->gameLayer()->getBlockOfType(type);
        data()->gameLayer()->addBlock(block.get(), KxPointMake(float(x), float(y)));
        return block.get();
    }
};

}  // namespace

TEST_F(ThemeTest, TheThemeInUseIsOnlyNamedAndEnteringSavesIt)
{
    // With no saved theme, entering the screen must still write the doodle id.
    defaults().removeObjectForKey(Settings::kSelectedTheme);
    tap(kThemes.x, kThemes.y);
    ASSERT_EQ(running(), data()->themeScene());
    EXPECT_EQ(data()->currScene(), data()->themeScene());
    EXPECT_EQ(themes()->themeInfo()->displayedString(), "Current : DOODLE");
    EXPECT_EQ(defaults().integerForKey(Settings::kSelectedTheme), kThemeIdDoodle);

    GraphicTheme* before = data()->currTheme();
    LogCapture log;
    // Tapping doodle while doodle is in use keeps the same theme object, shows no spinner and only
    // logs.
    tap(doodleButton().x, doodleButton().y);
    wait(0.3f);
    EXPECT_EQ(data()->currTheme(), before);
    EXPECT_FALSE(data()->spinnerVisible());
    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(), "CURRENT THEME IS ALREADY DOODLE!"),
              log.infos().end());
}

TEST_F(ThemeTest, ASwitchRunsUnderTheLoadingOverlayATenthOfASecondLater)
{
    GraphicTheme* doodle = data()->currTheme();
    ASSERT_EQ(doodle->parent(), data()->gameLayer());
    tap(kThemes.x, kThemes.y);
    tap(pixelButton().x, pixelButton().y);
    EXPECT_TRUE(data()->spinnerVisible());
    // Right after the tap the old theme is still current; the switch waits for the delay.
    EXPECT_EQ(data()->currTheme(), doodle);

    wait(ThemeLayer::kSwitchDelay);
    GraphicTheme* pixel = data()->currTheme();
    ASSERT_TRUE(dynamic_cast<FactoryTheme*>(pixel));
    EXPECT_FALSE(data()->spinnerVisible());
    EXPECT_EQ(pixel->parent(), data()->gameLayer());
    EXPECT_EQ(themes()->themeInfo()->displayedString(), "Current : PIXEL ART");
    EXPECT_EQ(themes()->themeInfo()->labelNormal()->anchorPoint(), KxPointMake(0, 0.5f));
    EXPECT_EQ(themes()->bg()->offPicS(), "factory_game_background.png");
    EXPECT_EQ(themes()->doodle()->offPicS(), "factory_menu_button_off.png");
    EXPECT_EQ(defaults().integerForKey(Settings::kSelectedTheme), kThemeIdFactory);
    // rfind from position 0 is 0 only when the name starts with "factory_".
    EXPECT_EQ(data()->guiLayer()->bg()->offPicS().rfind("factory_", 0), 0u) << "the head-up display follows";
    GameLayer* game = data()->gameLayer();
    for (ButtonContainer* box : {game->pauseLayer()->pauseContainer(), game->afterLevelLayer()->victoryContainer(),
                                 game->afterLevelLayer()->lostContainer()})
        for (const KxRef<ButtonSprite>& button : box->myButtons()) {
            // Buttons that refuse theme refresh are skipped.
            if (button->allowsThemeRefresh()) {
                EXPECT_EQ(button->myTheme(), pixel) << "the boxes follow: " << button->displayedString();
            }
        }

    // A restart reads the choice.
    data()->setProperTheme();
    EXPECT_EQ(data()->currTheme()->themeId(), kThemeIdFactory);
}

TEST_F(ThemeTest, TheLoadedLevelAndThePaletteGetTheNewThemesSprites)
{
    BlockType* spike = place(kBlockSpike, 6, 5);
    BlockType* wall = place(kBlockWall, 7, 5);
    wall->setState(0);
    KxSprite* oldWall = wall->mySprite();
    const KxPoint wallAt = oldWall->position();
    // The reference keeps the old spike sprite alive, so its parent can still be checked after the
    // switch.
    KxRef<KxSprite> oldSpike(spike->mySprite());

    tap(kThemes.x, kThemes.y);
    tap(pixelButton().x, pixelButton().y);
    wait(ThemeLayer::kSwitchDelay);
    GraphicTheme* pixel = data()->currTheme();
    ASSERT_EQ(pixel->themeId(), kThemeIdFactory);

    for (BlockType* block : {spike, wall}) {
        EXPECT_EQ(block->mySprite()->parent(), pixel->imgMgr());
        EXPECT_EQ(block->mySpriteName().rfind("factory_", 0), 0u) << block->mySpriteName();
    }
    // The old spike sprite was taken out of the scene graph, not reused.
    EXPECT_EQ(oldSpike->parent(), nullptr);
    EXPECT_EQ(wall->mySprite()->position(), wallAt);
    const KxPoint centre = Board::centreOfCell(6, 5);
    EXPECT_FLOAT_EQ(spike->mySprite()->position().y, centre.y + spike->mySprite()->contentSize().height - 10)
        << "the spike sits where the pixel-art theme puts it";

    // The editor palette's prototypes also get sprites in the new theme's sprite batch, and the
    // spike prototype sits at y 320.
    for (const KxRef<BlockType>& prototype : data()->gameLayer()->editorLayer()->blockTypes()) {
        ASSERT_TRUE(prototype->mySprite());
        EXPECT_EQ(prototype->mySprite()->parent(), pixel->imgMgr());
        if (prototype->myType() == kBlockSpike) {
            EXPECT_EQ(prototype->mySprite()->position().y, 320);
        }
    }
    // Destroys the level so teardown finds an empty board.
    data()->gameLayer()->destroyLevel();
}

TEST_F(ThemeTest, TheMenuFollowsTheNewThemeWhenEnteredAgain)
{
    tap(kThemes.x, kThemes.y);
    tap(pixelButton().x, pixelButton().y);
    wait(ThemeLayer::kSwitchDelay);
    // Back returns to the menu, which must take on the new theme's images when entered again.
    tap(kBack.x, kBack.y);
    ASSERT_EQ(running(), data()->menuScene());
    MenuLayer* menu = static_cast<MenuLayer*>(data()->menuLayer());
    EXPECT_EQ(menu->bg()->offPicS(), "factory_menu_background.png");
    EXPECT_EQ(menu->cont()->offPicS(), "factory_menu_button_off.png");
    EXPECT_TRUE(menu->barBottom()->isFrameDisplayed(
        KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("factory_menu_bottomBar.png")));
    // After re-theming, Continue stays disabled and keeps showing its disabled label.
    EXPECT_FALSE(menu->cont()->enabled());
    EXPECT_TRUE(menu->cont()->labelDisabled()->visible()) << "Continue keeps its disabled look";
    EXPECT_FALSE(menu->cont()->labelNormal()->visible());
}
