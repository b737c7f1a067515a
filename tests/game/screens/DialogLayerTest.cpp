/*
 * Drives PopupLayer through DialogTest. The tests cover how it is built detached, where it
 * attaches (the running scene's top child, or the results box), the pop-in traced frame by frame
 * on the fake clock, touch claiming, each dialog's texts and button groups, what cancel and
 * dismiss leave behind, and reloads after a theme switch. Taps use landscape points: the tests
 * press Cancel at (160, 90), Ok at (240, 90) and the review button at (320, 90).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "game/online/FacebookHandler.h"
#include "game/online/ReviewHelper.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/core/GestureManager.h"
#include "game/theme/ThemeIds.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/DialogFixture.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(DialogTest, IsBuiltDetachedWithNothingShown)
{
    EXPECT_EQ(popup()->parent(), nullptr);
    EXPECT_TRUE(popup()->mainContainer()->hidden());
    EXPECT_TRUE(shownGroups().empty());
    EXPECT_EQ(texts(), (Texts{"Tutorial", "This is line 1", "This is line 2", "This is line 3", "This is line 4",
                              "This is line 5", "This is line 6"}));
    // Backdrop, frame and separator in the dialog's sheet, the thirteen button images after them.
    ASSERT_EQ(popup()->sheetMain()->children()->count(), 3u + 13u);
    ButtonSprite* backdrop = popup()->mainContainer()->myButtons()[0].get();
    EXPECT_EQ(backdrop->offPicS(), "gui_black_particle.png");
    // The backdrop is one image scaled 500 times, at opacity 95 of 255.
    EXPECT_FLOAT_EQ(backdrop->myPic()->scale(), 500);
    EXPECT_EQ(backdrop->myPic()->opacity(), 95);
    EXPECT_EQ(popup()->mainContainer()->myButtons()[1]->offPicS(), "doodle_container_win.png");
}

TEST_F(DialogTest, AttachesAtZ666ToTheRunningScenesTopChild)
{
    popup()->showNormalSkipDialog();
    EXPECT_EQ(popup()->parent(), layer());
    EXPECT_EQ(popup()->zOrder(), PopupLayer::kPopupZ);
    EXPECT_TRUE(popup()->isRunning());
    EXPECT_FALSE(popup()->mainContainer()->hidden());
    EXPECT_EQ(shownGroups(), (Texts{"Cancel/Skip"}));
}

TEST_F(DialogTest, TheTopChildIsTheFirstOfTheHighestZAboveMinus666)
{
    struct Case {
        std::vector<int> zs;
        int expected;  // index of the child, -1 for none
    };
    // Traces: {3, 7, 7, -2} picks the first of the two z-7 children, index 1. {-666, -700} picks
    // none, because -666 is not above -666. {-700, -665} picks index 1.
    for (const Case& c : std::vector<Case>{{{}, -1},
                                           {{0}, 0},
                                           {{3, 7, 7, -2}, 1},
                                           {{-666, -700}, -1},
                                           {{-700, -665}, 1}}) {
        KxRef<KxNode> parent = KxNode::node();
        std::vector<KxRef<KxNode>> children;
        for (int z : c.zs) {
            children.push_back(KxNode::node());
            parent->addChild(children.back().get(), z);
        }
        // A negative index in a case means nullptr is expected.
        KxNode* expected = c.expected < 0 ? nullptr : children[size_t(c.expected)].get();
        EXPECT_EQ(PopupLayer::fetchTopMostLayerForNode(parent.get()), expected) << testing::PrintToString(c.zs);
    }
}

TEST_F(DialogTest, ASceneWithoutASuitableChildShowsNothing)
{
    KxRef<KxScene> bare = KxScene::node();
    KxDirector::sharedDirector()->replaceScene(bare.get());
    KxDirector::sharedDirector()->setNextScene();
    // The bare scene has no children, so there is nowhere to attach, and no pop-in action is
    // started.
    popup()->showReviewDialog();
    EXPECT_EQ(popup()->parent(), nullptr);
    EXPECT_TRUE(shownGroups().empty());
    EXPECT_EQ(popup()->numberOfRunningActions(), 0u);
}

TEST_F(DialogTest, PopsInFromADotAfterAQuarterSecond)
{
    popup()->showReviewDialog();
    // Hidden at once, then shown as a dot.
    frame();
    EXPECT_FALSE(popup()->visible());
    frame();
    EXPECT_TRUE(popup()->visible());
    EXPECT_FLOAT_EQ(popup()->scale(), 0);
    // Frame by frame: a dot for a quarter second, then up to 1.2, down to 0.95, up to 1.1 and
    // to rest at 1 in 0.65 s.
    float grownAt = 0;
    float peak = 0;
    float dip = 2;
    // Starts at 2/60 because two frames have already run, and runs well past the 0.25 + 0.65 s the
    // pop-in takes.
    for (float t = 2.0f / 60; t < 1.2f; t += 1.0f / 60) {
        frame();
        const float scale = popup()->scale();
        if (scale > 0 && grownAt == 0)
            grownAt = t;
        // The peak is sampled until 0.25 + 0.1625 × 1.5 = 0.49375 s, and the dip from then until
        // 0.65625 s. Each of the four scale steps lasts 0.1625 s, 0.65 s in all.
        if (t < 0.25f + 0.1625f * 1.5f)
            peak = std::max(peak, scale);
        else if (t < 0.25f + 0.1625f * 2.5f)
            dip = std::min(dip, scale);
    }
    // A tolerance of one and a half frames allows the first growth to land on either frame around
    // 0.25 s.
    EXPECT_NEAR(grownAt, 0.25f, 1.5f / 60);
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    EXPECT_NEAR(dip, 0.95f, 0.01f);
    EXPECT_FLOAT_EQ(popup()->scale(), 1);
    EXPECT_EQ(popup()->numberOfRunningActions(), 0u);
}

TEST_F(DialogTest, ClaimsEveryTouchWhileAttached)
{
    popup()->showNormalSkipDialog();
    finishPopIn();
    // A swipe on the board: the play layer beneath never hears of it.
    KxRef<platform::Touch> touch = kxMake<platform::Touch>(KxPointMake(160, 240), 0.0);
    KxTouchDispatcher::sharedDispatcher()->touchesBegan({touch}, {});
    // While the dialog is attached, the gesture manager records no touch.
    EXPECT_TRUE(GestureManager::getSingleton()->touched().empty());
    touch->end(KxPointMake(160, 300), 0.1);
    KxTouchDispatcher::sharedDispatcher()->touchesEnded({touch}, {});
    EXPECT_EQ(popup()->parent(), layer());

    // Once detached, a new touch reaches the gesture manager.
    popup()->onCancel();
    KxRef<platform::Touch> free = kxMake<platform::Touch>(KxPointMake(160, 240), 0.0);
    KxTouchDispatcher::sharedDispatcher()->touchesBegan({free}, {});
    EXPECT_EQ(GestureManager::getSingleton()->touched().size(), 1u);
    // The touch is cancelled so that no begun touch is left in the dispatcher.
    free->cancel(0.1);
    KxTouchDispatcher::sharedDispatcher()->touchesCancelled({free}, {});
}

TEST_F(DialogTest, CancelClosesWithTheClickSound)
{
    popup()->showNormalSkipDialog();
    finishPopIn();
    // Drops the sounds recorded while showing, so only the tap's click is compared.
    clearRecords();
    tap(160, 90);
    EXPECT_EQ(sounds(), (Texts{"menu v2.wav"}));
    EXPECT_EQ(popup()->parent(), nullptr);
    EXPECT_FALSE(popup()->visible());
    EXPECT_TRUE(shownGroups().empty());
    EXPECT_TRUE(popup()->mainContainer()->hidden());
    // Detached, nothing reacts any more.
    clearRecords();
    // A second tap at the same place on the detached layer plays nothing.
    tap(160, 90);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(DialogTest, ATapOutsideTheButtonsDoesNothing)
{
    popup()->showResetPacksDialog();
    finishPopIn();
    clearRecords();
    // This point lies inside the dialog but on no button, so the dialog stays and keeps its group.
    tap(240, 200);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(popup()->parent(), layer());
    EXPECT_EQ(shownGroups(), (Texts{"Cancel/Reset"}));
}

TEST_F(DialogTest, ASecondDialogReplacesTheFirst)
{
    popup()->showNormalSkipDialog();
    finishPopIn();
    popup()->showReviewDialog();
    EXPECT_EQ(popup()->parent(), layer());
    EXPECT_EQ(shownGroups(), (Texts{"Cancel/Review"}));
    EXPECT_EQ(texts(), (Texts{"Your Review", "You've been playing the game for some time",
                              "now. Would you like to make a review on the", "App Store? Remember your positive reviews",
                              "keep us motivated to work even harder!", "", ""}));
    // A second pop-in starts from the dot again.
    frame();
    // Two frames, as on the first show: hidden, then a dot at scale 0.
    frame();
    EXPECT_FLOAT_EQ(popup()->scale(), 0);
}

TEST_F(DialogTest, ACancelDuringThePopInLeavesNoPopInBehind)
{
    popup()->showNormalSkipDialog();
    // At 0.3 s the first pop-in is past its dot and still growing when it is cancelled.
    wait(0.3f);
    popup()->onCancel();
    popup()->showCantSkipDialog();
    finishPopIn();
    // The scale is exactly 1 with no actions left, so the cancelled pop-in did not keep running on
    // the new dialog.
    EXPECT_FLOAT_EQ(popup()->scale(), 1);
    EXPECT_EQ(popup()->numberOfRunningActions(), 0u);
}

TEST_F(DialogTest, EachDialogHasItsTextsAndButtons)
{
    struct Case {
        void (PopupLayer::*show)();
        Texts texts;
        Texts groups;
    };
    const std::vector<Case> cases{
        {&PopupLayer::showNormalSkipDialog,
         {"Level Skip", "", "", "  Are you sure you want to skip this level?", "", "", ""},
         {"Cancel/Skip"}},
        {&PopupLayer::showDisabledSkipDialog,
         {"Level Skip", "", "", "   You can't skip an already completed level", "", "", ""},
         {"Ok"}},
        {&PopupLayer::showCantSkipDialog,
         {"Level Skip", "", "", "   You can't skip this particular level", "", "", ""},
         {"Ok"}},
        {&PopupLayer::showNoMoreSkipDialog,
         {"Level Skip", "", "", "     You have no more skip points.", "  Reset the packs in options to recover them.",
          "", ""},
         {"Ok"}},
        {&PopupLayer::showResetPacksDialog,
         {"Reset Pack Progress", "", "Are you sure you want to reset all of your",
          "game progress? You will have to unlock each", "pack again after this", "", ""},
         {"Cancel/Reset"}},
    };
    // Each case shows a dialog, checks it and closes it again, so every case starts detached.
    for (const Case& c : cases) {
        (popup()->*c.show)();
        EXPECT_EQ(texts(), c.texts);
        // The fourth text is streamed on failure because it differs between the cases.
        EXPECT_EQ(shownGroups(), c.groups) << c.texts[3];
        // Every "Ok" and "Cancel" sits at the same place and closes.
        finishPopIn();
        // The first group picks the tap point: Ok at x 240, Cancel at x 160.
        tap(c.groups[0] == "Ok" ? 240 : 160, 90);
        EXPECT_EQ(popup()->parent(), nullptr) << c.texts[3];
    }
}

TEST_F(DialogTest, ThePackUnlockedNoticeSitsOnTheResultsBoxAndFacebookKeepsItOpen)
{
    AfterLevelLayer* results = layer()->afterLevelLayer();
    // With the results box attached, the pack-unlocked notice goes onto it at its own z rather
    // than onto the play layer.
    layer()->addChild(results, GameLayer::kAfterLevelZ);
    popup()->showPackUnlockedDialog();
    EXPECT_EQ(popup()->parent(), results);
    EXPECT_EQ(popup()->zOrder(), PopupLayer::kPackUnlockedZ);
    EXPECT_EQ(texts(), (Texts{"New Pack Unlocked", "You have successfully unlocked a new pack!",
                              "If you want you can tell your friends about ", "it using your account on Facebook",
                              "", "", ""}));
    finishPopIn();
    // Each press asks for a post; the handler runs one at a time.
    tap(240, 135);
    EXPECT_TRUE(FacebookHandler::getSingleton()->actionsAlreadyTakingPlace());
    EXPECT_TRUE(FacebookHandler::getSingleton()->awaitingPublish());
    // A second press while a post is still pending leaves the dialog open.
    tap(240, 135);
    EXPECT_EQ(popup()->parent(), results);
    // (240, 90) is this dialog's close button.
    tap(240, 90);
    EXPECT_EQ(popup()->parent(), nullptr);
}

TEST_F(DialogTest, ReviewAcceptsAndClosesAndCancelOnlyCloses)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Decline runs first, while the fresh defaults still hold no acceptance. Accepting then sets
    // the flag.
    for (bool accept : {false, true}) {
        popup()->showReviewDialog();
        finishPopIn();
        tap(accept ? 320 : 160, 90);
        EXPECT_EQ(popup()->parent(), nullptr);
        EXPECT_EQ(defaults.boolForKey(ReviewHelper::kReviewAcceptedKey), accept);
        // The record accumulates across both passes: 0 after declining, then 1 after accepting.
        EXPECT_EQ(platform::UrlOpener::shared().recorded().size(), accept ? 1u : 0u);
    }
}

TEST_F(DialogTest, DismissRemovesThePicturesAndCancelDoesNot)
{
    // Cancel runs first: the picture stays attached and listed. Dismiss then detaches it and
    // empties the list.
    for (bool dismiss : {false, true}) {
        popup()->showResetPacksDialog();
        KxRef<KxNode> picture = KxNode::node();
        popup()->addChild(picture.get());
        popup()->addPicture(picture.get());
        if (dismiss)
            popup()->dismissPopup();
        else
            popup()->onCancel();
        EXPECT_EQ(popup()->parent(), nullptr);
        EXPECT_EQ(picture->parent() == nullptr, dismiss);
        EXPECT_EQ(popup()->pics().empty(), dismiss);
        // Clears what cancel left, so the dismiss pass checks only its own picture.
        popup()->cleanPictures();
    }
}

TEST_F(DialogTest, ClosingADetachedDialogOnlyHidesIt)
{
    // Neither close call on a layer that was never shown attaches or shows it.
    popup()->onCancel();
    popup()->dismissPopup();
    EXPECT_EQ(popup()->parent(), nullptr);
    EXPECT_FALSE(popup()->visible());
}

TEST_F(DialogTest, AfterAThemeSwitchTheNextDialogIsInTheNewTheme)
{
    popup()->showNormalSkipDialog();
    // Closed before the switch, so the next show builds from the new theme.
    popup()->onCancel();
    useTheme(kThemeIdFactory);
    popup()->showNormalSkipDialog();
    const auto& main = popup()->mainContainer()->myButtons();
    EXPECT_EQ(main[0]->offPicS(), "gui_black_particle.png");
    EXPECT_EQ(main[0]->myPic()->color().r, 0);
    EXPECT_EQ(main[1]->offPicS(), "factory_container_win.png");
    EXPECT_EQ(main[2]->offPicS(), "factory_line.png");
    EXPECT_EQ(popup()->skipContainer()->myButtons()[0]->offPicS(), "factory_menu_button_off.png");
    EXPECT_EQ(popup()->titleLabel()->labelNormal()->parent(), popup());
    // The title's normal label ends up as a direct child of the layer.
    EXPECT_EQ(popup()->titleLabel()->labelNormal()->color().b, 254);
}

TEST_F(DialogTest, MajorReloadRefreshesTheSkipMainTutorialAndPackUnlockedGroups)
{
    useTheme(kThemeIdFactory);
    // After a theme switch, the reload gives the factory images to the skip, tutorial,
    // pack-unlocked and main groups. The review group keeps the doodle image, and nothing is
    // shown.
    popup()->majorReload();
    for (ButtonContainer* group : {popup()->skipContainer(), popup()->tutorialContainer(),
                                   popup()->packUnlockedContainer()})
        EXPECT_EQ(group->myButtons()[0]->offPicS(), "factory_menu_button_off.png");
    EXPECT_EQ(popup()->mainContainer()->myButtons()[1]->offPicS(), "factory_container_win.png");
    EXPECT_EQ(popup()->reviewContainer()->myButtons()[0]->offPicS(), "doodle_menu_button_off.png");
    EXPECT_TRUE(shownGroups().empty());
}

}  // namespace
