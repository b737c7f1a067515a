/*
 * Tests the Toggler switch and its TogglerContainer: how it is built, flipping on release, the
 * disabled state, theme refresh, hiding, scaling and cleanup. SetUp builds a "Sound FX" toggler at
 * kTogglerAt that starts on, puts its caption in the layer and adds it to the group. Most tests
 * drive it through the group's update methods. shows checks which of the on, off and disabled
 * frames the toggler's image displays.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/TogglerContainer.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

const KxPoint kTogglerAt{240, 160};
const KxPoint kAwayFromToggler{20, 20};
// The caption sits at the toggler position plus this offset: (240 - 78, 160) = (162, 160), as the
// tests check.
const KxPoint kCaptionOffset{-78, 0};

// The options screen's "Sound FX" switch, built with the doodle frames, in a group.
class TogglerTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        toggler_ = Toggler::togglerWithOnPic("doodle_switch_on.png", "doodle_switch_off.png", "doodle_switch_dis.png",
                                             sheet_.get(), kTogglerAt, true, "Sound FX", "sketch.fnt", kCaptionOffset,
                                             gData::getSingleton()->Theme_guiUpperFont());
        toggler_->addTogglerTextToNode(layer_.get());
        group_->addToggler(toggler_.get());
    }
    bool shows(const std::string& frame) const
    {
        KxSpriteFrame* wanted = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        // A frame name missing from the cache gives false.
        return wanted && toggler_->myPic()->isFrameDisplayed(wanted);
    }

    KxRef<Toggler> toggler_;
    KxRef<TogglerContainer> group_ = TogglerContainer::container();
};

TEST_F(TogglerTest, MadeWithItsFrameAndCaption)
{
    EXPECT_TRUE(toggler_->status());
    EXPECT_TRUE(shows("doodle_switch_on.png"));
    EXPECT_EQ(toggler_->myPic()->parent(), sheet_.get());
    EXPECT_EQ(toggler_->myLabel()->parent(), layer_.get());
    EXPECT_EQ(toggler_->myLabel()->position(), KxPointMake(162, 160));
    EXPECT_EQ(toggler_->myLabel()->string(), "Sound FX");
}

TEST_F(TogglerTest, ATapFlipsItAndASecondTapFlipsItBack)
{
    // A touch-down alone leaves the status as it was; the release inside flips it, changes the
    // frame and clears the flag.
    group_->updateOnTouch(kTogglerAt);
    EXPECT_TRUE(toggler_->status()) << "nothing changes before the release";
    group_->updateOnRelease(kTogglerAt);
    EXPECT_FALSE(toggler_->status());
    EXPECT_TRUE(shows("doodle_switch_off.png"));
    EXPECT_FALSE(toggler_->hadTouchDownContact());
    group_->updateOnTouch(kTogglerAt);
    group_->updateOnRelease(kTogglerAt);
    EXPECT_TRUE(toggler_->status());
    EXPECT_TRUE(shows("doodle_switch_on.png"));
    // Neither flip played a sound.
    EXPECT_TRUE(sounds().empty()) << "switches make no sound";
}

TEST_F(TogglerTest, OnlyATouchDownAndReleaseBothInsideFlipIt)
{
    struct Case {
        KxPoint down;
        KxPoint up;
    } cases[] = {{kTogglerAt, kAwayFromToggler}, {kAwayFromToggler, kTogglerAt}, {kAwayFromToggler, kAwayFromToggler}};
    for (const Case& c : cases) {
        group_->updateOnTouch(c.down);
        group_->updateOnRelease(c.up);
        EXPECT_TRUE(toggler_->status());
    }
    // A group hidden with setHidden(true) forwards nothing, so the toggler never sees this tap.
    group_->setHidden(true);
    group_->updateOnTouch(kTogglerAt);
    group_->updateOnRelease(kTogglerAt);
    EXPECT_TRUE(toggler_->status()) << "a hidden group passes nothing";
}

TEST_F(TogglerTest, ADisabledTogglerRefusesChangesAndShowsItsDisabledFrame)
{
    // disableToggler shows the disabled frame.
    toggler_->disableToggler();
    EXPECT_TRUE(shows("doodle_switch_dis.png"));
    LogCapture log;
    // While disabled, changeStatusTo refuses the change, logs one info line and leaves the status
    // on; a tap is refused too.
    toggler_->changeStatusTo(false);
    EXPECT_TRUE(toggler_->status());
    EXPECT_EQ(log.infos(), std::vector<std::string>{"NIE MOŻNA TOGLOWAĆ ZDISABLOWANYCH TOGGLEROW!!!!!!!"});
    group_->updateOnTouch(kTogglerAt);
    group_->updateOnRelease(kTogglerAt);
    EXPECT_TRUE(toggler_->status());
    EXPECT_TRUE(shows("doodle_switch_dis.png"));

    // Once enabled again, the change goes through and the off frame shows.
    toggler_->enableToggler();
    toggler_->changeStatusTo(false);
    EXPECT_FALSE(toggler_->status());
    EXPECT_TRUE(shows("doodle_switch_off.png"));
}

TEST_F(TogglerTest, ThemeRefreshSwitchesFramesAndCaptionFontInPlace)
{
    // The color is set before the refresh to check that it carries over to the new caption.
    toggler_->setLabelColor(kxColor3B{120, 120, 120});
    KxLabelBMFont* old = toggler_->myLabel();
    useTheme(kThemeIdFactory);
    // The group refresh reaches the toggler: its frames get the factory prefix, the on frame shows
    // because the status is still on, and the caption is rebuilt in the new font with the same
    // place, color and text; the old caption leaves the layer.
    group_->refreshTheme();
    EXPECT_EQ(toggler_->onPic(), "factory_switch_on.png");
    EXPECT_EQ(toggler_->offPic(), "factory_switch_off.png");
    EXPECT_EQ(toggler_->disPic(), "factory_switch_dis.png");
    EXPECT_TRUE(shows("factory_switch_on.png"));
    KxLabelBMFont* caption = toggler_->myLabel();
    ASSERT_NE(caption, old);
    EXPECT_EQ(caption->parent(), layer_.get());
    EXPECT_EQ(childCount(layer_.get()), 1u);
    EXPECT_EQ(caption->configuration()->atlasName().find("factory_"), 0u) << caption->configuration()->atlasName();
    EXPECT_EQ(caption->position(), KxPointMake(162, 160));
    EXPECT_EQ(caption->color(), (kxColor3B{120, 120, 120}));
    EXPECT_EQ(caption->string(), "Sound FX");
}

TEST_F(TogglerTest, HidingHidesTheImageOnlyAndScaleLeavesTheCaption)
{
    // hideContainer hides the image but leaves the caption visible.
    group_->hideContainer();
    EXPECT_FALSE(toggler_->myPic()->visible());
    EXPECT_TRUE(toggler_->myLabel()->visible());
    // setScale scales only the image, and the caption stays at 1.
    toggler_->setScale(2);
    EXPECT_FLOAT_EQ(toggler_->myPic()->scale(), 2);
    EXPECT_FLOAT_EQ(toggler_->myLabel()->scale(), 1);
}

TEST_F(TogglerTest, CleanupOfTheGroupEndsItsTogglers)
{
    LogCapture log;
    // Group cleanup empties its list and cleans each toggler, which clears its frame names but
    // leaves the image in the sheet. The log shows the container's start, then each toggler's
    // start and end, then the container's end.
    group_->cleanup();
    EXPECT_TRUE(group_->myTogglers().empty());
    EXPECT_TRUE(toggler_->onPic().empty());
    EXPECT_EQ(toggler_->myPic()->parent(), sheet_.get()) << "the image stays in its sheet";
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"TogglerContainer CLEANUP START", "Toggler cleanup START",
                                                     "Toggler cleanup END!", "TogglerContainer CLEANUP END!"}));
}

}  // namespace
