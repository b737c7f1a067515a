/*
 * Tests a single ButtonSprite: how it is built from theme frames and fonts, its touch handling,
 * its disabled and hidden looks, hit testing, action arguments, and how position, scale, color and
 * text reach its image and labels. It also covers theme renaming, refresh and cleanup. largeButton
 * builds the standard large "Play" button wired to the fixture's click target and puts its labels
 * in the layer. hasLook checks that the displayed frame and the visibility of the normal, selected
 * and disabled labels all agree with one of four looks. The touch tests follow one rule: a click
 * needs a touch-down inside, which sets the contact flag, and a release inside; the sound then
 * plays before the action.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/BSNewMediumButton.h"
#include "game/widgets/ButtonSprite.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// kInside is 5 pixels right of and above the button's centre; kOutside is far off at the lower
// left, clear of the button.
const KxPoint kButtonAt{160, 240};
const KxPoint kInside{165, 245};
const KxPoint kOutside{20, 20};

// These are the four states hasLook can verify.
enum class Look { normal, pressed, disabled, hidden };

class ButtonSpriteTest : public WidgetTest {
protected:
    // A large menu button with captions, its labels in the layer.
    KxRef<CustomNewButtonSprite> largeButton(KxPoint at = kButtonAt)
    {
        auto button = BSNewLargeButton::buttonSpriteForSheet(sheet_.get(), at, "Play",
                                                             gData::getSingleton()->Theme_fontInfoMenu(),
                                                             target_.get(), &ClickTarget::click);
        button->addLabelsToNode(layer_.get());
        return button;
    }

    // The frame is looked up in the shared cache, and a name missing from the cache gives false
    // rather than a comparison against null.
    static bool shows(ButtonSprite* button, const std::string& frame)
    {
        KxSpriteFrame* wanted = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return wanted && button->myPic()->isFrameDisplayed(wanted);
    }

    // Image frame and visible labels agree with the look.
    static testing::AssertionResult hasLook(ButtonSprite* button, Look look)
    {
        bool pic = button->myPic()->visible();
        bool n = button->labelNormal()->visible();
        bool s = button->labelSelected()->visible();
        bool d = button->labelDisabled()->visible();
        bool ok = false;
        switch (look) {
        case Look::normal:
            ok = pic && shows(button, button->offPicS()) && n && !s && !d;
            break;
        case Look::pressed:
            ok = pic && shows(button, button->onPicS()) && !n && s && !d;
            break;
        case Look::disabled:
            ok = pic && shows(button, button->disPicS()) && !n && !s && d;
            break;
        case Look::hidden:
            // Only visibility is checked for the hidden look, since no frame shows while the image
            // is hidden.
            ok = !pic && !n && !s && !d;
            break;
        }
        if (ok)
            return testing::AssertionSuccess();
        // On failure this reports each visibility and which of the three frames is shown, so the
        // mismatching part can be seen; the labels are printed as three digits in the order
        // normal, selected, disabled.
        return testing::AssertionFailure() << "image " << pic << " off " << shows(button, button->offPicS())
                                           << " on " << shows(button, button->onPicS()) << " dis "
                                           << shows(button, button->disPicS()) << "; labels " << n << s << d;
    }
};

TEST_F(ButtonSpriteTest, MadeWithTheThemesFramesAndFontsAtItsPosition)
{
    auto large = largeButton();
    // This Back button gets no target and no operation, so it is built without an invocation.
    auto back = BSNewMediumButton::buttonSpriteForSheet(sheet_.get(), KxPointMake(50, 20), "Back",
                                                        gData::getSingleton()->Theme_fontInfoMenu(), nullptr, nullptr);
    EXPECT_EQ(large->offPicS(), "doodle_menu_button_off.png");
    EXPECT_EQ(large->onPicS(), "doodle_menu_button_on.png");
    EXPECT_EQ(large->disPicS(), "doodle_menu_button_dis.png");
    EXPECT_EQ(back->offPicS(), "doodle_menu_back_off.png");
    EXPECT_FALSE(back->invocation());
    EXPECT_EQ(large->myPic()->parent(), sheet_.get());
    EXPECT_TRUE(hasLook(large.get(), Look::normal));
    EXPECT_EQ(large->labelNormal()->parent(), layer_.get());
    EXPECT_EQ(large->labelNormal()->position(), kButtonAt);
    EXPECT_EQ(large->labelSelected()->position(), kButtonAt) << "offset (0, 0): exactly on the normal label";
    // The disabled label carries its own scale of 0.95 from the menu font settings, while the
    // button itself is at scale 1.
    EXPECT_FLOAT_EQ(large->labelDisabled()->scale(), 0.95f);
    EXPECT_EQ(large->myPic()->position(), kButtonAt);
}

TEST_F(ButtonSpriteTest, TapInsidePlaysTheClickSoundThenRunsTheActionOnce)
{
    auto button = largeButton();
    // A touch-down inside presses the button (selected label and on frame) but does not run the
    // action yet.
    button->OnTouch(kInside);
    EXPECT_TRUE(hasLook(button.get(), Look::pressed));
    EXPECT_TRUE(button->hadTouchDownContact());
    EXPECT_EQ(target_->clicks, 0);

    // A release inside restores the normal look, clears the flag, plays the click sound and then
    // runs the action.
    button->OnRelease(kInside);
    EXPECT_TRUE(hasLook(button.get(), Look::normal));
    EXPECT_FALSE(button->hadTouchDownContact());
    EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});
    ASSERT_EQ(target_->clicks, 1);
    // soundsBefore holds, for each click, how many sounds had played when it ran; 1 shows that the
    // sound came first.
    EXPECT_EQ(target_->soundsBefore[0], 1u) << "the sound plays before the action";

    // The first release cleared the flag, so this release has no touch-down to complete.
    button->OnRelease(kInside);
    EXPECT_EQ(target_->clicks, 1) << "a second release without touch-down does nothing";
}

TEST_F(ButtonSpriteTest, AFingerThatLeavesAndComesBackStillClicks)
{
    auto button = largeButton();
    button->OnTouch(kInside);
    // Moving out restores the normal look but keeps the contact flag, so moving back in presses
    // the button again.
    button->OnMove(kOutside);
    EXPECT_TRUE(hasLook(button.get(), Look::normal));
    button->OnMove(kInside);
    EXPECT_TRUE(hasLook(button.get(), Look::pressed));
    button->OnRelease(kInside);
    EXPECT_EQ(target_->clicks, 1);
}

TEST_F(ButtonSpriteTest, ReleaseOutsideRestoresTheLookWithoutSoundOrAction)
{
    auto button = largeButton();
    button->OnTouch(kInside);
    // A release outside only restores the look.
    button->OnRelease(kOutside);
    EXPECT_TRUE(hasLook(button.get(), Look::normal));
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(target_->clicks, 0);
    EXPECT_TRUE(button->hadTouchDownContact()) << "kept until the next touch-down";
}

TEST_F(ButtonSpriteTest, ATouchDownOutsideNeverPressesNorClicks)
{
    auto button = largeButton();
    // A touch-down outside never sets the flag, so a later move or release inside neither presses
    // nor clicks.
    button->OnTouch(kOutside);
    button->OnMove(kInside);
    EXPECT_TRUE(hasLook(button.get(), Look::normal));
    button->OnRelease(kInside);
    EXPECT_EQ(target_->clicks, 0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ButtonSpriteTest, ADisabledButtonTakesTheContactButKeepsItsLookAndNeverActs)
{
    auto button = largeButton();
    // disableButton shows the disabled frame and label.
    button->disableButton();
    EXPECT_TRUE(hasLook(button.get(), Look::disabled));
    // The touch still sets the contact flag, yet the look stays disabled, and the release
    // afterwards neither plays a sound nor acts.
    button->OnTouch(kInside);
    EXPECT_TRUE(button->hadTouchDownContact());
    EXPECT_TRUE(hasLook(button.get(), Look::disabled));
    button->OnMove(kOutside);
    button->OnRelease(kInside);
    EXPECT_TRUE(hasLook(button.get(), Look::disabled));
    EXPECT_EQ(target_->clicks, 0);
    EXPECT_TRUE(sounds().empty());

    // enableButton returns the button straight to its normal look.
    button->enableButton();
    EXPECT_TRUE(hasLook(button.get(), Look::normal));
}

TEST_F(ButtonSpriteTest, AHiddenButtonShowsNothingAndIgnoresTouches)
{
    auto button = largeButton();
    button->OnTouch(kInside);
    // setVisible(false) marks the button hidden and hides its image and labels, while the node's
    // own visible flag stays true.
    button->setVisible(false);
    EXPECT_TRUE(button->hidden());
    EXPECT_TRUE(button->visible()) << "the node itself stays visible";
    EXPECT_TRUE(hasLook(button.get(), Look::hidden));
    button->OnMove(kOutside);
    // The touch-down came before hiding, yet this release inside does not click.
    button->OnRelease(kInside);
    EXPECT_EQ(target_->clicks, 0);
    EXPECT_TRUE(hasLook(button.get(), Look::hidden)) << "a touch begun before hiding does not show it again";
    // A touch-down while hidden clears the contact flag instead of setting it.
    button->OnTouch(kInside);
    EXPECT_FALSE(button->hadTouchDownContact()) << "its touch-down clears the flag";
    EXPECT_TRUE(hasLook(button.get(), Look::hidden));

    // Disabling while hidden shows nothing, but the state is kept: showMe then reveals the
    // disabled look.
    button->disableButton();
    EXPECT_TRUE(hasLook(button.get(), Look::hidden)) << "no look while hidden";
    button->showMe();
    EXPECT_TRUE(hasLook(button.get(), Look::disabled));
}

TEST_F(ButtonSpriteTest, ALabelOnlyButtonIsHitTestedOnItsNormalLabel)
{
    // This button has only labels and no image, so hit testing uses the normal label's bounding
    // box.
    auto title = ButtonSprite::buttonSpriteWithFont(gData::getSingleton()->Theme_fontInfoMenu(), "Options", kButtonAt,
                                                    target_.get(), &ClickTarget::click);
    title->addLabelsToNode(layer_.get());
    EXPECT_EQ(title->myPic(), nullptr);
    KxRect box = title->labelNormal()->boundingBox();
    EXPECT_TRUE(title->hasMouseOver(KxPointMake(box.origin.x + 1, box.origin.y + 1)));
    // A point one pixel past the label box's right edge misses.
    EXPECT_FALSE(title->hasMouseOver(KxPointMake(box.origin.x + box.size.width + 1, kButtonAt.y)));

    title->OnTouch(kButtonAt);
    EXPECT_TRUE(title->labelSelected()->visible());
    title->OnRelease(kButtonAt);
    EXPECT_EQ(target_->clicks, 1);
    EXPECT_TRUE(title->labelNormal()->visible());

    // With empty frame names and no font, the button has neither image nor label, so no point can
    // hit it.
    auto bare = ButtonSprite::buttonSpriteFULL("", "", "", sheet_.get(), kButtonAt, "x", nullptr, nullptr, nullptr);
    EXPECT_FALSE(bare->hasMouseOver(kButtonAt)) << "neither image nor label";
}

TEST_F(ButtonSpriteTest, ArgumentsReachTheActionAndMissingOnesArriveEmpty)
{
    auto argument = kxMake<KxObject>();
    // clickWith records the arguments it receives: the single argument given arrives first, and
    // the missing second one arrives as null.
    auto button = ButtonSprite::buttonSpriteFULL("doodle_menu_button_off.png", "", "", sheet_.get(), kButtonAt, "", nullptr,
                                                 target_.get(), &ClickTarget::clickWith, argument.get());
    button->OnTouch(kButtonAt);
    button->OnRelease(kButtonAt);
    ASSERT_EQ(target_->clicks, 1);
    EXPECT_EQ(target_->args, (std::vector<KxObject*>{argument.get(), nullptr}));

    auto noTarget = ButtonSprite::buttonSpriteFULL("doodle_menu_button_off.png", "", "", sheet_.get(), kButtonAt, "",
                                                   nullptr, nullptr, &ClickTarget::click);
    EXPECT_FALSE(noTarget->invocation()) << "an action needs both target and operation";
    noTarget->OnTouch(kButtonAt);
    noTarget->OnRelease(kButtonAt);
    // The single sound is the first button's click; tapping noTarget added none.
    EXPECT_EQ(sounds().size(), 1u) << "a button without action plays no sound";
}

TEST_F(ButtonSpriteTest, TwoButtonsEachGetEveryTouch)
{
    // Both buttons get every touch-down, and each one sets or clears the flag by whether it hit
    // that button, so the last touch-down decides the flags.
    auto top = largeButton(KxPointMake(160, 300));
    auto bottom = largeButton(KxPointMake(160, 100));
    top->OnTouch(KxPointMake(160, 300));
    bottom->OnTouch(KxPointMake(160, 300));
    bottom->OnTouch(KxPointMake(160, 100));
    top->OnTouch(KxPointMake(160, 100));
    EXPECT_FALSE(top->hadTouchDownContact());
    EXPECT_TRUE(bottom->hadTouchDownContact());
}

TEST_F(ButtonSpriteTest, SettingsArePassedToImageAndLabels)
{
    // These font settings give a normal scale of 0.5, a selected font at scale 2.0 offset by (3,
    // -4), and no disabled font.
    auto offset = CharMapInfo::CharMapInfoWithNormal("font_button.fnt", 0.5f, "font_button.fnt", 2.0f,
                                                     KxPointMake(3, -4));
    auto button = ButtonSprite::buttonSpriteFULL("doodle_menu_button_off.png", "", "", sheet_.get(), kButtonAt, "Play",
                                                 offset.get(), nullptr, nullptr);
    EXPECT_EQ(button->labelDisabled(), nullptr) << "no disabled font, no disabled label";
    // The selected label sits at the button position plus the offset: (160 + 3, 240 - 4) = (163,
    // 236).
    EXPECT_EQ(button->labelSelected()->position(), KxPointMake(163, 236));

    // Moving the button moves the image and normal label to (10, 20) and the selected label to (10
    // + 3, 20 - 4).
    button->setPosition(KxPointMake(10, 20));
    EXPECT_EQ(button->myPic()->position(), KxPointMake(10, 20));
    EXPECT_EQ(button->labelNormal()->position(), KxPointMake(10, 20));
    EXPECT_EQ(button->labelSelected()->position(), KxPointMake(13, 16));

    // setScale(2) puts the image at 2 and each label at 2 times its font scale: 2 × 0.5 = 1 for
    // normal and 2 × 2 = 4 for selected.
    button->setScale(2);
    EXPECT_FLOAT_EQ(button->myPic()->scale(), 2);
    EXPECT_FLOAT_EQ(button->labelNormal()->scale(), 1);
    EXPECT_FLOAT_EQ(button->labelSelected()->scale(), 4);
    // setLabelScale sets the label scale directly and leaves the image alone.
    button->setLabelScale(3);
    EXPECT_FLOAT_EQ(button->labelNormal()->scale(), 3);
    EXPECT_FLOAT_EQ(button->myPic()->scale(), 2);

    // Only the labels take the color; the image stays white.
    button->setLabelColor(kxColor3B{1, 2, 3});
    EXPECT_EQ(button->labelSelected()->color(), (kxColor3B{1, 2, 3}));
    EXPECT_EQ(button->myPic()->color(), (kxColor3B{255, 255, 255}));
    button->setString("Back");
    EXPECT_EQ(button->labelNormal()->string(), "Back");
    EXPECT_EQ(button->displayedString(), "Back");
}

TEST_F(ButtonSpriteTest, TheNamingRuleReplacesThePieceBeforeTheFirstUnderscore)
{
    // Under the factory theme, the piece of a name before its first underscore becomes "factory".
    useTheme(kThemeIdFactory);
    struct Case {
        const char* name;
        const char* themed;
    } cases[] = {
        {"doodle_menu_button_off.png", "factory_menu_button_off.png"},
        {"factory_switch_on.png", "factory_switch_on.png"},
        {"gui_black_particle.png", "factory_black_particle.png"},
        {"plain.png", "factory_plain.png"},
    };
    auto button = kxMake<ButtonSprite>();
    // A name already starting with factory_ is unchanged, and a name with no underscore, such as
    // plain.png, gets factory_ put in front.
    for (const Case& c : cases)
        EXPECT_EQ(button->makeThemeFilenameForString(c.name), c.themed) << c.name;
}

TEST_F(ButtonSpriteTest, ThemeRefreshRenamesFramesAndRebuildsLabelsInTheNewFonts)
{
    auto button = largeButton();
    // The color and disabled state are set before the refresh to see which survives: the color is
    // carried onto the rebuilt labels, but the disabled look is not.
    button->setLabelColor(kxColor3B{10, 20, 30});
    button->disableButton();
    KxLabelBMFont* oldNormal = button->labelNormal();
    useTheme(kThemeIdFactory);
    // The refresh renames the three frames, builds new labels in the theme's fonts and swaps them
    // into the layer in place of the old ones.
    button->refreshThemeImages();

    EXPECT_EQ(button->offPicS(), "factory_menu_button_off.png");
    EXPECT_EQ(button->onPicS(), "factory_menu_button_on.png");
    EXPECT_EQ(button->disPicS(), "factory_menu_button_dis.png");
    EXPECT_TRUE(hasLook(button.get(), Look::normal)) << "normal frame and label until disabled again";
    EXPECT_NE(button->labelNormal(), oldNormal);
    EXPECT_EQ(button->labelNormal()->parent(), layer_.get());
    // Only the three new labels remain in the layer.
    EXPECT_EQ(childCount(layer_.get()), 3u) << "the old labels left the layer";
    // The new font's atlas name starts with factory_, which shows the label was rebuilt in the new
    // theme's font.
    EXPECT_EQ(button->labelNormal()->configuration()->atlasName().find("factory_"), 0u)
        << button->labelNormal()->configuration()->atlasName();
    EXPECT_EQ(button->labelDisabled()->color(), (kxColor3B{10, 20, 30}));
    EXPECT_EQ(button->labelNormal()->position(), kButtonAt);
    // The button records the theme it was refreshed for, and a second refresh for that same theme
    // leaves the labels as they are.
    EXPECT_EQ(button->myTheme(), gData::getSingleton()->currTheme());

    button->disableButton();
    KxLabelBMFont* rebuilt = button->labelNormal();
    button->refreshThemeImages();
    EXPECT_EQ(button->labelNormal(), rebuilt) << "a second refresh for the same theme changes nothing";
    EXPECT_TRUE(hasLook(button.get(), Look::disabled));
}

TEST_F(ButtonSpriteTest, AButtonThatRefusesThemeRefreshKeepsItsFramesAndFonts)
{
    auto dimmer = ButtonSprite::buttonSpriteFULL("gui_black_particle.png", "", "", sheet_.get(), kButtonAt, "Play",
                                                 gData::getSingleton()->Theme_fontInfoMenu(), nullptr, nullptr);
    // With refresh turned off, the frame name keeps its gui_ prefix, which the naming rule would
    // otherwise turn into factory_black_particle.png, and the label is not rebuilt.
    dimmer->setAllowThemeRefresh(false);
    KxLabelBMFont* label = dimmer->labelNormal();
    useTheme(kThemeIdFactory);
    dimmer->refreshThemeImages();
    EXPECT_EQ(dimmer->offPicS(), "gui_black_particle.png");
    EXPECT_EQ(dimmer->labelNormal(), label);
}

TEST_F(ButtonSpriteTest, CleanupTakesImageAndLabelsOutOfTheTree)
{
    auto button = largeButton();
    // LogCapture collects the info lines logged while it is alive, here the two cleanup messages.
    LogCapture log;
    // cleanup takes the image off the sheet and the labels out of the layer, and drops the
    // invocation.
    button->cleanup();
    EXPECT_EQ(childCount(sheet_.get()), 0u);
    EXPECT_EQ(childCount(layer_.get()), 0u);
    EXPECT_FALSE(button->invocation());
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"ButtonSprite CLEANUP START...", "ButtonSprite CLEANUP DONE..."}));
}

}  // namespace
