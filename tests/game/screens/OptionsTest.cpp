/*
 * Tests the options screen: what its switches, music slider and Reset Packs button show when it is
 * opened from the menu or over the play scene, and when a changed setting takes effect and when it
 * is written to user defaults. It also covers how Back and transitToScene return to the scene the
 * screen was opened from. The fixture reaches the options layer as the first child of the shared
 * options scene and opens it by tapping the menu's Options button. The scene-stack tests push
 * options over the play scene and check that each return leaves the stack as it was.
 */
#include <gtest/gtest.h>

#include "game/app/Settings.h"
#include "game/core/GameLayer.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/OptionsLayer.h"
#include "game/screens/OptionsScene.h"
#include "game/screens/PopupLayer.h"
#include "game/sound/soundManager.h"
#include "game/widgets/ButtonSprite.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

struct OptionsTest : ScreenTest {
    OptionsLayer* options() const
    {
        // The layer is taken as the scene's first child, unchecked. The result is null only while
        // no options scene has been made.
        return data()->optionsScene() ? static_cast<OptionsLayer*>(data()->optionsScene()->children()->objectAtIndex(0))
                                      : nullptr;
    }
    // The menu's Options button.
    void openFromMenu() { tap(392, 21); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
};

const KxPoint kBack = KxPointMake(50, 20);
const KxPoint kSound = KxPointMake(240, 160);
const KxPoint kTutorial = KxPointMake(240, 110);

}  // namespace

TEST_F(OptionsTest, OpenedFromTheMenuTheSwitchesShowTheSettingsAndResetIsOffered)
{
    soundManager::getSingleton()->setSoundEnabled(false);
    data()->setTutorialAllowed(true);
    openFromMenu();
    ASSERT_TRUE(options());
    EXPECT_EQ(running(), data()->optionsScene());
    EXPECT_EQ(data()->currScene(), data()->optionsScene());
    EXPECT_FALSE(options()->soundToggler()->status());
    EXPECT_TRUE(options()->tutorialToggler()->status());
    EXPECT_TRUE(options()->reset()->enabled());
    // The handle sits on the slider's row at GL y 210, the same y the music test touches.
    EXPECT_EQ(options()->musicSlider()->myHandle()->position().y, 210);
    EXPECT_EQ(options()->myContainer()->myButtons()[0]->displayedString(), "Options");
}

TEST_F(OptionsTest, ASwitchTakesEffectAtItsReleaseAndIsSavedWhenTheScreenIsLeft)
{
    data()->setTutorialAllowed(true);
    openFromMenu();
    tap(kSound.x, kSound.y);
    EXPECT_FALSE(soundManager::getSingleton()->soundEnabled());
    tap(kTutorial.x, kTutorial.y);
    EXPECT_FALSE(data()->tutorialAllowed());
    // The sound switch has already changed the sound manager, but its key is still absent from the
    // defaults.
    EXPECT_TRUE(defaults().objectForKey(Settings::kSoundEnabled).isNull()) << "nothing is written before leaving";

    tap(kBack.x, kBack.y);
    EXPECT_EQ(running(), data()->menuScene());
    EXPECT_TRUE(data()->optionsSaved());
    // After the shared defaults are reset, the saved values are still read back, so they were
    // written out and not only held in memory.
    platform::UserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(defaults().boolForKey("setting_options_saved"));
    EXPECT_FALSE(defaults().boolForKey("setting_sound_enabled"));
    // The null check makes the false below come from a stored value, not from a missing key.
    ASSERT_FALSE(defaults().objectForKey("setting_tutorial_popup_enalbed").isNull());
    EXPECT_FALSE(defaults().boolForKey("setting_tutorial_popup_enalbed"));
    // The untouched music volume is saved at its full value of 1.
    EXPECT_FLOAT_EQ(defaults().floatForKey("setting_music_volume"), 1.0f);
}

TEST_F(OptionsTest, TheMusicFollowsTheHandleBeforeTheFingerIsLifted)
{
    soundManager* sound = soundManager::getSingleton();
    sound->playSoundNamed("game loop v3.wav", 1.0f);
    openFromMenu();
    Slider* slider = options()->musicSlider();
    // left is the background's left edge, its centre x less half its width. A touch at left +
    // width/2 maps to 0.5, and one at left + width/4 maps to 0.25.
    const float left = slider->myBg()->position().x - slider->myBg()->contentSize().width / 2;
    const float width = slider->myBg()->contentSize().width;
    audio()->clearCalls();

    // The volume changes on the touch down and on each move, before any release.
    touchDown(left + width / 2, 210);
    EXPECT_FLOAT_EQ(sound->globalMusicVolume(), 0.5f);
    touchMove(left + width / 4, 210);
    EXPECT_FLOAT_EQ(sound->globalMusicVolume(), 0.25f);
    const auto volumes = audio()->callsOf("volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_FLOAT_EQ(float(volumes.back().value), 0.25f) << "the playing music is at the new volume";
    touchMove(left, 210);
    // Released 5 points past the left edge, the volume stays at 0.
    touchUp(left - 5, 210);
    EXPECT_FLOAT_EQ(sound->globalMusicVolume(), 0.0f);
    frame();

    // Leaving and coming back: the handle stays where it was left.
    tap(kBack.x, kBack.y);
    openFromMenu();
    EXPECT_FLOAT_EQ(slider->fetchSliderValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->myHandle()->position().x, left);
}

TEST_F(OptionsTest, OpenedOverThePlaySceneResetIsRefusedAndBackReturnsToIt)
{
    // Options is pushed over the play scene, so the previous scene is the play scene and Reset
    // Packs is disabled.
    director_->replaceScene(data()->gameScene());
    frame();
    director_->pushScene(OptionsScene::node().get());
    frame();
    ASSERT_EQ(data()->prevScene(), data()->gameScene());
    OptionsLayer* layer = static_cast<OptionsLayer*>(running()->children()->objectAtIndex(0));
    EXPECT_FALSE(layer->reset()->enabled());
    EXPECT_TRUE(layer->reset()->labelDisabled()->visible());
    tap(400, 20);
    EXPECT_FALSE(data()->popupLayer()->parent()) << "a disabled Reset Packs asks nothing";

    tap(kBack.x, kBack.y);
    EXPECT_EQ(running(), data()->gameScene());
    EXPECT_EQ(data()->currScene(), data()->gameScene());
    // Leaving by Back saves the options even when the screen returns to the play scene.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(Settings::kOptionsSaved));
}

TEST_F(OptionsTest, BackToTheMenuKeepsTheNextLevelsTutorialPage)
{
    data()->setTutorialAllowed(true);
    openFromMenu();
    tap(kBack.x, kBack.y);
    ASSERT_EQ(running(), data()->menuScene());
    // Options opened from the menu does not mark the game layer as coming from options, so the
    // next level still shows its tutorial page.
    EXPECT_FALSE(data()->gameLayer()->fromOptions());

    // Pack 0, level 1 is the level whose tutorial page is titled Basics.
    data()->setCurrPack(0);
    data()->setCurrLevel(1);
    director_->replaceScene(data()->gameScene());
    frame();
    EXPECT_NE(data()->popupLayer()->parent(), nullptr);
    EXPECT_EQ(data()->popupLayer()->titleLabel()->displayedString(), "Basics");
}

TEST_F(OptionsTest, VisitsFromThePlaySceneLeaveTheSceneStackAsItWas)
{
    director_->pushScene(data()->gameScene());
    frame();
    // Three push-and-Back visits. Each Back must pop rather than replace, or the final pop would
    // not reach the menu.
    for (int visit = 0; visit < 3; ++visit) {
        director_->pushScene(OptionsScene::node().get());
        frame();
        tap(kBack.x, kBack.y);
        ASSERT_EQ(running(), data()->gameScene());
    }
    // One pop leaves the play scene for the menu beneath it.
    director_->popScene();
    frame();
    EXPECT_EQ(running(), data()->menuScene());
}

TEST_F(OptionsTest, TransitPopsBackToTheScenePushedOverOnlyWhenThereIsOne)
{
    director_->replaceScene(data()->gameScene());
    frame();
    director_->pushScene(OptionsScene::node().get());
    frame();
    OptionsLayer* layer = static_cast<OptionsLayer*>(running()->children()->objectAtIndex(0));
    data()->setPrevScene(nullptr);
    layer->transitToScene();
    frame();
    EXPECT_NE(running(), data()->gameScene()) << "nowhere to go back to";

    // With the previous scene set again, the same call pops back to the play scene.
    data()->setPrevScene(data()->gameScene());
    layer->transitToScene();
    frame();
    EXPECT_EQ(running(), data()->gameScene());
}
