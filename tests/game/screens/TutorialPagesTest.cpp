/*
 * Checks the tutorial page that a level start may show: which pack and level get a page, the texts
 * and themed picture on each page, and what its Continue and Disable This buttons do. The fixture
 * builds on DialogTest and turns the tutorial switch on before each test. Pages are asked for by
 * setting gData's current pack and then calling showTutorialForLevel, so the pack must be set
 * first. A page counts as shown when the popup has a parent, and its picture is read from the
 * popup's pics list.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/app/Settings.h"
#include "game/theme/ThemeIds.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/DialogFixture.h"

namespace {

using Texts = std::vector<std::string>;

class TutorialTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Pages only show while this switch is on, and some tests turn it off, so every test
        // starts with it on.
        gData::getSingleton()->setTutorialAllowed(true);
    }
    // Asks for the page of the level in the pack, as a level start does.
    void request(int pack, int level)
    {
        gData::getSingleton()->setCurrPack(pack);
        popup()->showTutorialForLevel(level);
    }
    // The picture shown shows the frame of that name.
    bool showsFrame(const std::string& name) const
    {
        // Takes the first picture as a sprite, so callers must already know that pics() is not
        // empty.
        auto* picture = static_cast<KxSprite*>(popup()->pics().front().get());
        // Compares the displayed frame with the cache's frame of that name, not with a name
        // string.
        return picture->isFrameDisplayed(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
    }
};

TEST_F(TutorialTest, OnlyPagedLevelsOfTheFirstTwoPacksShowAPageWhileTheSwitchIsOn)
{
    struct Case {
        int pack;
        int level;
        bool allowed;
        const char* title;  // null: no page
    };
    // Only some levels of packs 0 and 1 have pages: pack 0 level 5, pack 1 level 10 and all of
    // pack 2 have none. With the switch off, even pack 0 level 1 shows nothing.
    for (const Case& c : std::vector<Case>{{0, 1, true, "Basics"},
                                           {0, 3, true, "Level and Pack Completion"},
                                           {0, 5, true, nullptr},
                                           {1, 9, true, "Teleports"},
                                           {1, 10, true, nullptr},
                                           {2, 1, true, nullptr},
                                           {0, 1, false, nullptr}}) {
        // The switch is set on every row, so the last row's false cannot reach earlier rows.
        gData::getSingleton()->setTutorialAllowed(c.allowed);
        request(c.pack, c.level);
        if (c.title) {
            // A shown page hangs on the play layer, and the pack/level pair labels any failure.
            EXPECT_EQ(popup()->parent(), layer()) << c.pack << "/" << c.level;
            EXPECT_EQ(texts()[0], c.title);
            // The page offers a single button row, Disable This and Continue.
            EXPECT_EQ(shownGroups(), (Texts{"Disable This/Continue"}));
        } else {
            EXPECT_EQ(popup()->parent(), nullptr) << c.pack << "/" << c.level;
        }
        // Dismissed after each row so the next request starts with no page attached.
        popup()->dismissPopup();
    }
}

TEST_F(TutorialTest, APageHasItsTextsAndItsThemesPicture)
{
    request(0, 6);
    // Pack 0 level 6 is the fireball page: its title, then six lines of text in order.
    EXPECT_EQ(texts(), (Texts{"Fireball", "When you collect", "a fireball", "you start to burn", "Collide with a normal",
                              "block while burning", "to destroy it"}));
    ASSERT_EQ(popup()->pics().size(), 1u);
    KxNode* picture = popup()->pics().front().get();
    EXPECT_EQ(picture->parent(), popup());
    // The picture is a child of the popup itself, scaled to 0.9 and placed at x 326.4.
    EXPECT_FLOAT_EQ(picture->scale(), 0.9f);
    EXPECT_FLOAT_EQ(picture->position().x, 326.4f);
    EXPECT_TRUE(showsFrame("doodle_tutorial04.png"));
    popup()->dismissPopup();

    // The second request follows the new current theme and shows the factory frame for the same
    // page.
    useTheme(kThemeIdFactory);
    request(0, 6);
    ASSERT_EQ(popup()->pics().size(), 1u);
    EXPECT_TRUE(showsFrame("factory_tutorial04.png"));
}

TEST_F(TutorialTest, APageWithoutPictureOrWithAMissingFrameShowsJustTheTexts)
{
    // Pack 0 level 3 has a page but no picture.
    request(0, 3);
    EXPECT_TRUE(popup()->pics().empty());
    popup()->dismissPopup();
    // With level 1's frame gone from the cache, the page must still show its texts, just without a
    // picture.
    KxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("doodle_tutorial01.png");
    request(0, 1);
    EXPECT_EQ(popup()->parent(), layer());
    EXPECT_EQ(texts()[1], "Reach the X mark to win");
    EXPECT_TRUE(popup()->pics().empty());
}

TEST_F(TutorialTest, ContinueRemovesThePictureWithThePage)
{
    request(0, 1);
    finishPopIn();
    // Holding a reference keeps the picture alive, so it can still be checked after the page lets
    // it go.
    KxRef<KxNode> picture = popup()->pics().front();
    // Taps where Continue is expected; the pop-in is finished first so the page is in its final
    // place.
    tap(320, 90);
    EXPECT_EQ(popup()->parent(), nullptr);
    // The picture leaves together with the page, and the next request builds a fresh one for level
    // 2.
    EXPECT_EQ(picture->parent(), nullptr);
    request(0, 2);
    ASSERT_EQ(popup()->pics().size(), 1u);
    EXPECT_TRUE(showsFrame("doodle_tutorial02.png"));
}

TEST_F(TutorialTest, DisableThisTurnsThePagesOff)
{
    request(1, 1);
    finishPopIn();
    // Taps Disable This, to the left of Continue.
    tap(160, 90);
    EXPECT_EQ(popup()->parent(), nullptr);
    EXPECT_TRUE(popup()->pics().empty());
    EXPECT_FALSE(gData::getSingleton()->tutorialAllowed());
    // The switch is also stored as a bool in user defaults, not only in gData.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(Settings::kTutorialAllowed).isBool());
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().boolForKey(Settings::kTutorialAllowed));
    request(1, 1);
    EXPECT_EQ(popup()->parent(), nullptr);
}

TEST_F(TutorialTest, EnteringThePlayScreenShowsThePageUnlessBackFromTheOptions)
{
    gData::getSingleton()->setCurrPack(0);
    gData::getSingleton()->setCurrLevel(2);
    for (bool fromOptions : {true, false}) {
        // Leaving and re-entering the scene lets onEnter decide each time whether to show pack 0
        // level 2's page.
        scene_->onExit();
        layer()->setFromOptions(fromOptions);
        scene_->onEnter();
        EXPECT_EQ(popup()->parent() != nullptr, !fromOptions);
        // onEnter clears the from-options flag either way, so it affects only one entry.
        EXPECT_FALSE(layer()->fromOptions());
    }
    // After the second pass, which is not from options, level 2's page is showing.
    EXPECT_EQ(texts()[0], "Alternative paths");
}

}  // namespace
