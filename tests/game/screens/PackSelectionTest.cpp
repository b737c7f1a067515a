/*
 * Tests the pack list screen: each row's title, status text, colour, picture and touch area for
 * the nine packs, and the rule that packs two to six open at half of the pack before. It also
 * covers the rounding of the completion text, what tapping open, locked and partly hidden rows
 * does, and that rows are drawn under their touch areas at scales 1 and 2. Rows are found by their
 * position within the scrolling list layer, so the helpers compute a row's y from its number.
 * Progress is set up by editing the pack files before the list is shown again.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/screens/LevelSelectionScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/PackSelectionLayer.h"
#include "game/screens/PackSelectionScene.h"
#include "game/theme/ThemeSprite.h"
#include "tests/game/screens/ListFixture.h"

namespace {

// Status text colours: red for a locked pack, black otherwise.
const kxColor3B kPackRed = {255, 0, 0};
const kxColor3B kPackBlack = {0, 0, 0};

// Row n's y inside the list.
float packRowY(int n)
{
    // Rows are 60 points apart: row 1 is at 285, row 2 at 225 and row 9 at -195.
    return 345 - 60 * float(n);
}

struct PackSelectionTest : ListTest {
    PackSelectionLayer* list() const { return kxCast<PackSelectionLayer>(gData::getSingleton()->packLayer()); }
    KxNode* rows() const { return list()->psLayer(); }
    void open() { show(PackSelectionScene::sharedScene()); }

    // The status text of the row, by its position.
    KxLabelBMFont* statusOf(int n) const
    {
        // Status labels are matched by exact position: x 230.4 and the row's y.
        for (KxLabelBMFont* label : labelsIn(rows()))
            if (label->position().x == 230.4f && label->position().y == packRowY(n))
                return label;
        return nullptr;
    }
    std::string pictureOf(int n) const
    {
        KxArray* children = rows()->children();
        for (uint32_t i = 0; children && i < children->count(); ++i) {
            auto* sprite = kxCast<ThemeSprite>(static_cast<KxNode*>(children->objectAtIndex(i)));
            if (sprite && sprite->position() == KxPointMake(48, packRowY(n)))
                return sprite->spriteName();
        }
        return "";
    }
    // A level won at its desired moves.
    static void win(int pack, int level)
    {
        // Status 3, with best moves and stars equal to the desired ones, is how the helper marks
        // the level won.
        editProgress(pack, level, [](KxValue& entry) {
            entry.set("status", 3);
            entry.set("best moves", pack::intOf(entry, "desired moves"));
            entry.set("best stars", pack::intOf(entry, "desired stars"));
        });
    }
    // Taps the row, scrolling the list so that it lies at GL y 150 first.
    void tapRow(int n)
    {
        // Moves the list so the row's y lands at 150. For row 2 the offset is 150 - 225 = -75.
        list()->psLayer()->setPosition(KxPointMake(0, 150 - packRowY(n)));
        press(240, 150);
    }

    // The rows' touch areas are drawn over every row: the rows must still show.
    void expectRowsDrawnUnderTouchAreas()
    {
        open();
        frame();
        const platform::Image image = screen();
        // Samples the node's box every half point. At scale 2 each pixel is read once; at scale 1
        // each pixel is read about four times.
        auto count = [&](KxNode* node, bool (*matches)(const Rgba&)) {
            const KxRect box = node->boundingBox();
            int found = 0;
            for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 0.5f)
                for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 0.5f)
                    found += matches(pixelAt(image, x, y));
            return found;
        };
        // More than 40 matching samples is taken as the text showing through the touch areas.
        EXPECT_GT(count(statusOf(2), [](const Rgba& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }), 40)
            << "the locked stamp is red";
        EXPECT_GT(count(labelWithText(rows(), "Pack 1"),
                        [](const Rgba& p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; }),
                  40)
            << "titles are black";
    }
};

}  // namespace

TEST_F(PackSelectionTest, TheFirstVisitOpensPackOneAndTheExtrasAndMakesEveryProgressFile)
{
    FileReader* reader = FileReader::getSingleton();
    // Nine packs: six regular ones and three extras.
    ASSERT_EQ(reader->calculatePackCount(), 9);
    // The spinner is shown first so that opening the list can be seen to hide it.
    gData::getSingleton()->showSpinner();
    open();
    EXPECT_EQ(gData::getSingleton()->currScene(), gData::getSingleton()->packSelectionScene());
    EXPECT_FALSE(gData::getSingleton()->spinnerVisible());
    EXPECT_FLOAT_EQ(list()->psLayer()->lowerBound(), 270);

    const char* titles[] = {"Pack 1", "Pack 2", "Pack 3", "Pack 4", "Pack 5", "Pack 6", "Extra 1", "Extra 2", "Extra 3"};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(titles[n - 1]);
        // With no progress, packs 2 to 6 are locked, while pack 1 and the extras start open.
        const bool locked = n >= 2 && n <= 6;
        KxLabelBMFont* title = labelWithText(rows(), titles[n - 1]);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->position(), KxPointMake(144, packRowY(n)));
        KxLabelBMFont* status = statusOf(n);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->string(), locked ? "L O C K E D" : "completed : 0%");
        EXPECT_EQ(status->color(), locked ? kPackRed : kPackBlack);
        EXPECT_EQ(pictureOf(n), locked ? "menu_pack_locked.png" : "menu_pack_normal.png");
        // The index is n - 1 because pack indices start at 0 while row numbers start at 1.
        EXPECT_TRUE(reader->theFileExistsAtPath(reader->getPathForFile(reader->fetchOnDevicePackFilename(n - 1))));
    }
    // Four touch areas: pack 1 and the three extras.
    EXPECT_EQ(list()->packContainer()->myButtons().size(), 4u) << "locked rows have no touch area";
}

TEST_F(PackSelectionTest, EachPackOfTwoToSixOpensAtHalfOfThePackBefore)
{
    open();
    struct Case {
        const char* what;
        int status;
        float percentage;
        float previous;
        const char* picture;
        const char* text;
        bool touchable;
    };
    // The completed picture needs the pack's own percentage to reach 99.95, while the text already
    // reads 100% at 99.8. Status 9 rows open only when the previous pack reaches 50.
    const Case cases[] = {
        {"previous at 49.9", 9, 0, 49.9f, "menu_pack_locked.png", "L O C K E D", false},
        {"previous at 50", 9, 0, 50, "menu_pack_normal.png", "completed : 0%", true},
        {"previous at 50, own 99.95", 9, 99.95f, 50, "menu_pack_completed.png", "completed : 100%", true},
        {"locked whatever its own", 9, 100, 10, "menu_pack_locked.png", "L O C K E D", false},
        {"open at 99.8", 5, 99.8f, 0, "menu_pack_normal.png", "completed : 100%", true},
        {"open at 99.95", 5, 99.95f, 0, "menu_pack_completed.png", "completed : 100%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows and buttons are cleared before each case, so row 2 and its touch area are the only
        // ones present.
        rows()->removeAllChildrenWithCleanup(true);
        list()->packContainer()->removeAllButtons();
        list()->addPackWithType(PackSelectionLayer::kPackRegular, c.status, 2, c.percentage, c.previous, true);
        EXPECT_EQ(pictureOf(2), c.picture);
        ASSERT_TRUE(statusOf(2));
        EXPECT_EQ(statusOf(2)->string(), c.text);
        EXPECT_EQ(list()->packContainer()->myButtons().size(), c.touchable ? 1u : 0u);
    }
}

TEST_F(PackSelectionTest, TheCompletionIsShownToTheNearestHalfCutToAWholeNumber)
{
    // Doubling, rounding and halving gives 49.5 for 49.74 and 50 for 49.75, and the fraction is
    // then cut. 99.8 becomes 199.6, rounds to 200 and shows 100%.
    const std::pair<float, const char*> cases[] = {
        {0, "completed : 0%"},      {49.74f, "completed : 49%"}, {49.75f, "completed : 50%"},
        {49.9f, "completed : 50%"}, {99.8f, "completed : 100%"}, {100, "completed : 100%"},
    };
    for (const auto& [percentage, text] : cases)
        EXPECT_EQ(PackSelectionLayer::makePercentage(percentage), text) << percentage;
}

TEST_F(PackSelectionTest, HalfOfPackOneOpensPackTwoOnTheNextVisit)
{
    open();
    EXPECT_EQ(statusOf(2)->string(), "L O C K E D");
    // Five won levels of pack index 0 show as 50% below, which opens pack 2.
    for (int level = 1; level <= 5; ++level)
        win(0, level);
    // Leaving for another scene and coming back rebuilds the rows from the edited files.
    show(LevelSelectionScene::sharedScene());
    open();
    EXPECT_EQ(statusOf(1)->string(), "completed : 50%");
    EXPECT_EQ(statusOf(2)->string(), "completed : 0%");
    EXPECT_EQ(statusOf(3)->string(), "L O C K E D") << "pack 3 still waits for pack 2";
    // Five touch areas: packs 1 and 2 and the three extras.
    EXPECT_EQ(list()->packContainer()->myButtons().size(), 5u);
}

TEST_F(PackSelectionTest, AnOpenRowOpensItsPacksLevelsAndALockedRowNothing)
{
    open();
    // Row 2 is locked, so its press changes nothing.
    tapRow(2);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->packSelectionScene()) << "Pack 2 is locked";

    // Row 8 is Extra 2. The press shows the spinner and sets the pack at once; the scene changes
    // on the next frame.
    tapRow(8);
    EXPECT_TRUE(gData::getSingleton()->spinnerVisible());
    EXPECT_EQ(gData::getSingleton()->currPack(), 7) << "Extra 2 is pack index 7";
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->levelSelectionScene());
    EXPECT_EQ(gData::getSingleton()->prevScene(), gData::getSingleton()->packSelectionScene());
    EXPECT_EQ(list()->packContainer()->myButtons().size(), 0u) << "the rows leave with the list";
    EXPECT_FALSE(rows()->getChildByTag(ListLayer::kSheetScrollTag));
}

TEST_F(PackSelectionTest, BackReturnsToTheMainMenu)
{
    open();
    press(50, 20);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->menuScene());
}

TEST_F(PackSelectionTest, RowsTakeNoTouchesAtTheBottomBarNorWhileScrolling)
{
    open();
    // Extra 1 (pack index 6) then spans GL y 3 to 57.
    list()->psLayer()->setPosition(KxPointMake(0, 30 - packRowY(7)));
    frame();
    // The tap lands on Extra 1 but inside the bottom bar, so it opens nothing.
    tap(240, 30);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->packSelectionScene());

    // A flick from Extra 3 that comes to rest keeps the list scrolling: the next tap on
    // another row is only a stop, the one after opens.
    list()->psLayer()->setPosition(KxPointMake(0, 270));
    frame();
    // With the list at 270, Extra 3's y is -195 + 270 = 75.
    const float extra3 = packRowY(9) + 270;
    down(240, extra3);
    move(240, extra3 - 10, 0.05f);
    frame(0);
    up(240, extra3 - 10, 0.05f);
    // Runs frames until the flick stops moving, at most 200. The list still counts as flicking
    // afterwards.
    for (int i = 0; i < 200 && list()->psLayer()->flickMove() != 0; ++i)
        frame();
    ASSERT_TRUE(list()->psLayer()->flickInProgress());
    const float extra1 = packRowY(7) + list()->psLayer()->position().y;
    // Extra 1 must lie above the bottom bar's 60 points, so that the taps are judged on the row
    // itself.
    ASSERT_GT(extra1, 60);
    // The first tap only stops the flick; the second tap opens the row.
    tap(240, extra1);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->packSelectionScene());
    tap(240, extra1);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->levelSelectionScene());
    EXPECT_EQ(gData::getSingleton()->currPack(), 6);
}

namespace {

struct PackSelectionAtScale2 : PackSelectionTest {
    PackSelectionAtScale2()
    {
        // A 640 by 960 screen at scale 2, so the pixel checks run at double resolution.
        width_ = 640;
        height_ = 960;
        scale_ = 2;
    }
};

}  // namespace

TEST_F(PackSelectionTest, RowsAreDrawnUnderTheirInvisibleTouchAreas)
{
    expectRowsDrawnUnderTouchAreas();
}

TEST_F(PackSelectionAtScale2, RowsAreDrawnUnderTheirInvisibleTouchAreas)
{
    expectRowsDrawnUnderTouchAreas();
}

TEST_F(PackSelectionTest, TheMenusPlayOpensThePackList)
{
    // The menu's Play button. The spinner shows on the release, and the list replaces the menu on
    // the next frame.
    press(392, 170);
    EXPECT_TRUE(data()->spinnerVisible());
    frame();
    EXPECT_EQ(running(), data()->packSelectionScene());
    EXPECT_FALSE(data()->spinnerVisible());
}
