/*
 * Tests how a ButtonContainer passes touch, move and release events to its buttons, hides and
 * shows them, rebuilds them after a theme change and lets go of them. SetUp builds two large
 * "Play" buttons at kTop and kBottom, both wired to the fixture's click target. It adds them to
 * the group and places their labels in the layer at z-order 3. Each test then drives the group
 * either through tap, which sends touch, move and release at one point in that order, or through
 * the group's update methods one at a time.
 */
#include <gtest/gtest.h>

#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/ButtonContainer.h"
#include "tests/game/widgets/WidgetFixture.h"

namespace {

// The tests rely on kTop hitting only button 0 and kBottom hitting only button 1, so that a touch
// at one point leaves the other button untouched.
const KxPoint kTop{160, 300};
const KxPoint kBottom{160, 100};

// A group of two large buttons, each clicking the fixture's target.
class ButtonContainerTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        for (KxPoint at : {kTop, kBottom}) {
            auto button = BSNewLargeButton::buttonSpriteForSheet(sheet_.get(), at, "Play",
                                                                 gData::getSingleton()->Theme_fontInfoMenu(),
                                                                 target_.get(), &ClickTarget::click);
            // button(i) later reads the buttons back from the group in the order they were added
            // here, so index 0 is the kTop button and index 1 the kBottom one.
            group_->addButton(button.get());
        }
        // The 3 becomes the labels' z-order, which the first test checks on button 1's normal
        // label.
        group_->addLabelsToNode(layer_.get(), 3);
    }
    // There is no bounds check: i must be below the group's button count, which is 2 after SetUp.
    ButtonSprite* button(size_t i) const { return group_->myButtons()[i].get(); }
    // This is a whole tap: touch-down, a move to the same point, then release, each sent through
    // the group.
    void tap(KxPoint at)
    {
        group_->updateOnTouch(at);
        group_->updateOnMove(at);
        group_->updateOnRelease(at);
    }

    KxRef<ButtonContainer> group_ = ButtonContainer::container();
};

TEST_F(ButtonContainerTest, ForwardsEveryTouchToEveryButton)
{
    // This checks the z-order passed to addLabelsToNode in SetUp.
    EXPECT_EQ(button(1)->labelNormal()->zOrder(), 3);
    group_->updateOnTouch(kTop);
    EXPECT_TRUE(button(0)->hadTouchDownContact());
    EXPECT_TRUE(button(0)->labelSelected()->visible());
    // Every button sees every touch-down, so touching kBottom both presses button 1 and clears
    // button 0's contact flag.
    group_->updateOnTouch(kBottom);
    EXPECT_FALSE(button(0)->hadTouchDownContact()) << "a touch-down elsewhere clears the flag";
    EXPECT_TRUE(button(1)->hadTouchDownContact());
    // A release with no move still clicks button 1 because its contact flag is set; the click
    // sound is recorded once.
    group_->updateOnRelease(kBottom);
    EXPECT_EQ(target_->clicks, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});
}

TEST_F(ButtonContainerTest, AHiddenGroupPassesNoTouches)
{
    // hideContainer hides each button's image and labels and stops the group forwarding touches,
    // so the tap below reaches no button.
    group_->hideContainer();
    EXPECT_FALSE(button(0)->labelNormal()->visible());
    EXPECT_FALSE(button(0)->myPic()->visible());
    tap(kTop);
    EXPECT_FALSE(button(0)->hadTouchDownContact());
    EXPECT_EQ(target_->clicks, 0);

    // setHidden(false) only turns forwarding back on at group level; the buttons stay hidden, so
    // even a direct OnTouch leaves button 0's flag clear.
    group_->setHidden(false);
    button(0)->OnTouch(kTop);
    EXPECT_TRUE(button(0)->hidden()) << "setHidden changes no look";
    EXPECT_FALSE(button(0)->hadTouchDownContact());

    // showContainer both shows the buttons and resumes forwarding, so a full tap now clicks once.
    group_->showContainer();
    tap(kTop);
    EXPECT_EQ(target_->clicks, 1);
}

TEST_F(ButtonContainerTest, AGroupOfHiddenButtonsStillForwardsButEachIgnoresTouches)
{
    // Hiding one button leaves the group forwarding: the kTop tap reaches button 0, which ignores
    // it, while the kBottom tap clicks button 1.
    button(0)->hideMe();
    tap(kTop);
    tap(kBottom);
    EXPECT_EQ(target_->clicks, 1) << "only the shown button acts";
}

TEST_F(ButtonContainerTest, AnActionThatEmptiesTheGroupEndsThePass)
{
    // This target's action removes every button from the group, to check that the group stops its
    // pass when its list empties mid-pass.
    class Emptier : public KxObject {
    public:
        explicit Emptier(ButtonContainer* group) : group_(group) {}
        void empty()
        {
            ++runs;
            group_->removeAllButtons();
        }
        ButtonContainer* group_;
        int runs = 0;
    };
    auto emptier = kxMake<Emptier>(group_.get());
    // The fixture's buttons are replaced by two buttons stacked at kTop, so one tap would run the
    // action twice if the pass went on.
    group_->removeAllButtons();
    for (int i = 0; i < 2; ++i) {
        auto button = BSNewLargeButton::buttonSpriteForSheet(sheet_.get(), kTop, "Play", nullptr, emptier.get(),
                                                             &Emptier::empty);
        group_->addButton(button.get());
    }
    tap(kTop);
    // runs is 1: the first button's release empties the group, and the second button never gets
    // the release.
    EXPECT_EQ(emptier->runs, 1);
    EXPECT_TRUE(group_->myButtons().empty());
}

TEST_F(ButtonContainerTest, RefreshOfAHiddenGroupLeavesEveryButtonHidden)
{
    // The group is hidden before the theme change, so the refresh has to keep the hidden state.
    group_->hideContainer();
    useTheme(kThemeIdFactory);
    group_->refreshTheme();
    for (size_t i = 0; i < 2; ++i) {
        // The frame names now carry the factory theme's prefix in place of the doodle one.
        EXPECT_EQ(button(i)->offPicS(), "factory_menu_button_off.png");
        EXPECT_FALSE(button(i)->myPic()->visible());
        EXPECT_FALSE(button(i)->labelNormal()->visible()) << "the rebuilt labels are hidden again";
        // The rebuilt labels go back into the same layer they were first added to.
        EXPECT_EQ(button(i)->labelNormal()->parent(), layer_.get());
    }
    EXPECT_TRUE(group_->hidden());
}

TEST_F(ButtonContainerTest, RemoveAllButtonsLeavesTheirPartsDrawnCleanupTakesThemAway)
{
    // This reference keeps button 0 alive after the group lets go of it.
    KxRef<ButtonSprite> kept = button(0);
    group_->removeAllButtons();
    EXPECT_TRUE(group_->myButtons().empty());
    // removeAllButtons empties the list but leaves both images on the sheet (2) and all labels in
    // the layer (6, three per button).
    EXPECT_EQ(childCount(sheet_.get()), 2u);
    EXPECT_EQ(childCount(layer_.get()), 6u);
    EXPECT_EQ(kept->retainCount(), 1u) << "the group let go of its buttons";

    group_->addButton(kept.get());
    // With only kept in the group again, cleanup takes away kept's image and three labels and
    // leaves the other button's parts.
    group_->cleanup();
    EXPECT_EQ(childCount(sheet_.get()), 1u);
    EXPECT_EQ(childCount(layer_.get()), 3u);
}

}  // namespace
