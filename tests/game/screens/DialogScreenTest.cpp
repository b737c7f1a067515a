#include <gtest/gtest.h>

#include "game/core/GameLayer.h"
#include "game/screens/OptionsLayer.h"
#include "game/screens/OptionsScene.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ThemeLayer.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// The dialog as the game shows it: made at start-up, drawn by the director over the screen
// that opened it.
class DialogScreenTest : public ScreenTest {
protected:
    explicit DialogScreenTest(float scale = 1) : ScreenTest(scale) {}
    static PopupLayer* popup() { return data()->popupLayer(); }
    // The play scene on level 1 of the first pack, as the lists start it.
    void play(int level)
    {
        data()->setCurrPack(0);
        data()->setCurrLevel(level);
        data()->gameLayer()->loadLevel();
        director_->replaceScene(data()->gameScene());
        frame();
    }
};

TEST_F(DialogScreenTest, ASwitchOnTheThemeScreenReloadsTheDialog)
{
    tap(87, 21);
    ASSERT_EQ(running(), data()->themeScene());
    auto* themes = static_cast<ThemeLayer*>(data()->themeLayer());
    const KxPoint pixel = themes->menuContainer()->myButtons()[3]->myPic()->position();
    tap(pixel.x, pixel.y);
    wait(0.3f);
    ASSERT_EQ(data()->currTheme()->themeId(), kThemeIdFactory);
    // Reloaded at once, though no dialog is shown.
    EXPECT_EQ(popup()->mainContainer()->myButtons()[1]->offPicS(), "factory_container_win.png");
    EXPECT_EQ(popup()->tutorialContainer()->myButtons()[0]->offPicS(), "factory_menu_button_off.png");
    EXPECT_EQ(popup()->parent(), nullptr);
}

class DialogScreenHdTest : public DialogScreenTest {
protected:
    DialogScreenHdTest() : DialogScreenTest(2) {}
};

TEST_F(DialogScreenTest, ResetPacksOnTheOptionsScreenAsksFirst)
{
    tap(392, 21);
    ASSERT_EQ(running(), data()->optionsScene());
    tap(400, 20);
    EXPECT_EQ(popup()->parent(), data()->optionsScene()->children()->objectAtIndex(0));
    EXPECT_FALSE(popup()->resetPacksContainer()->hidden());
    wait(1);
    EXPECT_TRUE(matchesGolden("game/dialog_reset", screen()));
    // The options beneath get nothing: the sound switch stays as it was.
    auto* options = static_cast<OptionsLayer*>(data()->optionsScene()->children()->objectAtIndex(0));
    const bool sound = options->soundToggler()->status();
    tap(240, 160);
    EXPECT_EQ(options->soundToggler()->status(), sound);
    tap(160, 90);
    EXPECT_EQ(popup()->parent(), nullptr);
    tap(240, 160);
    EXPECT_NE(options->soundToggler()->status(), sound);
}

TEST_F(DialogScreenHdTest, TheFirstLevelsTutorialPageAtDoubleResolution)
{
    data()->setTutorialAllowed(true);
    play(1);
    EXPECT_EQ(popup()->parent(), data()->gameLayer());
    wait(1);
    EXPECT_TRUE(matchesGolden("game/dialog_tutorial_hd", screen()));
}

}  // namespace
