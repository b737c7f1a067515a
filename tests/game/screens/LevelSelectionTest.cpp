/*
 * Checks a pack's level list through ListTest. A pack is opened by setting gData's current pack,
 * labels and themed sprites are read at exact row positions, and rows are tapped after the list is
 * scrolled to put them in place. Progress entries are written with editProgress before opening, so
 * the list builds its rows from them. The last test builds level dictionaries from block entries
 * and checks the small board pictures drawn from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/screens/LevelSelectionLayer.h"
#include "game/screens/LevelSelectionScene.h"
#include "game/screens/PackSelectionScene.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/ThemeSprite.h"
#include "tests/game/screens/ListFixture.h"
#include "tests/support/LogCapture.h"

namespace {

const kxColor3B kRed = {255, 0, 0};
const kxColor3B kBlack = {0, 0, 0};

// Level i's row y inside the list.
float rowY(int i)
{
    // Rows are 100 apart: rowY(1) is 266 and rowY(10) is -634.
    return 366 - 100 * float(i);
}

struct LevelSelectionTest : ListTest {
    LevelSelectionLayer* list() const { return kxCast<LevelSelectionLayer>(gData::getSingleton()->levelLayer()); }
    KxNode* rows() const { return list()->scLayer(); }
    void open(int pack)
    {
        gData::getSingleton()->setCurrPack(pack);
        show(LevelSelectionScene::sharedScene());
    }
    KxLabelBMFont* labelAt(KxPoint at) const
    {
        // Positions must match exactly, and the first matching label is returned.
        for (KxLabelBMFont* label : labelsIn(rows()))
            if (label->position() == at)
                return label;
        return nullptr;
    }
    std::string textAt(KxPoint at) const
    {
        KxLabelBMFont* label = labelAt(at);
        return label ? label->string() : "<none>";
    }
    // The themed pictures of the rows' sheet at the point.
    std::vector<std::string> picturesAt(KxPoint at) const
    {
        std::vector<std::string> names;
        KxArray* children = list()->sheetScroll()->children();
        // The children array can be null, which then counts as no pictures.
        for (uint32_t i = 0; children && i < children->count(); ++i) {
            auto* sprite = kxCast<ThemeSprite>(static_cast<KxNode*>(children->objectAtIndex(i)));
            // Children that are not themed sprites come back null from the cast and are skipped.
            if (sprite && sprite->position() == at)
                names.push_back(sprite->spriteName());
        }
        return names;
    }
    std::vector<std::string> starsOf(int i) const
    {
        std::vector<std::string> stars;
        // Five star slots at x 264, 294 … 384, 30 above the row. Empty slots add nothing, so a
        // level with three star pictures yields three names.
        for (int k = 0; k < 5; ++k)
            for (const std::string& name : picturesAt(KxPointMake(264 + 30 * float(k), rowY(i) + 30)))
                stars.push_back(name);
        return stars;
    }
    static void setEntry(int pack, int level, int status, int desiredMoves, int bestMoves, int desiredStars,
                         int bestStars)
    {
        // Arguments are captured by value because the edit may run after this call returns. Each
        // key is set on the level's existing entry.
        editProgress(pack, level, [=](KxValue& entry) {
            entry.set("status", status);
            entry.set("desired moves", desiredMoves);
            entry.set("best moves", bestMoves);
            entry.set("desired stars", desiredStars);
            entry.set("best stars", bestStars);
        });
    }
    // Taps level i's row, scrolling the list so that it lies at GL y 150 first.
    void tapRow(int i)
    {
        // Moves the list so the row lands at y 150. For row 3, rowY is 66, the offset is 84, and
        // 66 + 84 = 150.
        list()->scLayer()->setPosition(KxPointMake(0, 150 - rowY(i)));
        press(240, 150);
    }
};

KxValue block(int type, int x, int y, int state = 0)
{
    KxValue entry = KxValue::Dictionary{};
    entry.set("block type", type);
    entry.set("posX", x);
    entry.set("posY", y);
    entry.set("myState", state);
    return entry;
}

KxValue levelWith(const std::vector<KxValue>& blocks)
{
    KxValue all = KxValue::Dictionary{};
    // Keys are block0, block1, … in the order given.
    for (size_t i = 0; i < blocks.size(); ++i)
        all.set("block" + std::to_string(i), blocks[i]);
    KxValue level = KxValue::Dictionary{};
    level.set("blocks", all);
    return level;
}

}  // namespace

TEST_F(LevelSelectionTest, AFreshPackOffersLevelOneAndLocksTheRest)
{
    gData::getSingleton()->showSpinner();
    open(2);
    EXPECT_FALSE(gData::getSingleton()->spinnerVisible());
    EXPECT_EQ(gData::getSingleton()->currScene(), gData::getSingleton()->levelSelectionScene());
    EXPECT_EQ(list()->packLabel()->labelNormal()->string(), "Pack 3");
    FileReader* reader = FileReader::getSingleton();
    EXPECT_TRUE(reader->theFileExistsAtPath(reader->getPathForFile("pack2.plist")));
    EXPECT_FLOAT_EQ(list()->scLayer()->lowerBound(), 730);
    EXPECT_EQ(list()->rtItems().size(), 10u);

    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textAt(KxPointMake(192, rowY(i))), "Level " + std::to_string(i));
        KxLabelBMFont* stamp = labelAt(KxPointMake(336, rowY(i)));
        ASSERT_TRUE(stamp);
        // Level 1 gets a black "N E W" stamp and every other level a red "L O C K E D" one, all
        // turned -30 degrees.
        EXPECT_EQ(stamp->string(), i == 1 ? "N E W" : "L O C K E D");
        EXPECT_EQ(stamp->color(), i == 1 ? kBlack : kRed);
        EXPECT_FLOAT_EQ(stamp->rotation(), -30);
        EXPECT_EQ(picturesAt(KxPointMake(451.2f, rowY(i))),
                  std::vector<std::string>{i == 1 ? "menu_dot_normal.png" : "menu_dot_disabled.png"});
    }
    // Only the open level 1 row gets a button.
    EXPECT_EQ(list()->levelContainer()->myButtons().size(), 1u) << "locked rows have no touch area";
}

TEST_F(LevelSelectionTest, CompletedLevelsShowStarsMovesCompletionAndAward)
{
    // The arguments are pack, level, status, desired moves, best moves, desired stars, best stars.
    // A best moves of -1 gives "N/A".
    setEntry(0, 1, 3, 10, 12, 3, 2);
    setEntry(0, 2, 3, 7, 7, 0, 0);
    setEntry(0, 3, 2, 7, -1, 2, 0);
    setEntry(0, 4, 3, 7, 8, 1, 1);
    setEntry(0, 5, 3, 7, -1, 0, 0);
    open(0);

    EXPECT_EQ(starsOf(1), (std::vector<std::string>{"menu_star_on.png", "menu_star_on.png", "menu_star_off.png"}));
    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(1))), "best moves: 12");
    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(1) - 30)), "complete 73%") << "(0.8 + 2/3) / 2";
    EXPECT_EQ(picturesAt(KxPointMake(422.4f, rowY(1) + 30)), std::vector<std::string>{"menu_award_off.png"});

    EXPECT_TRUE(starsOf(2).empty());
    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(2) + 30)), "no stars");
    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(2) - 30)), "complete 100%");
    // An award is earned when the best moves reach the desired count, and missed by one extra
    // move, as in level 4.
    EXPECT_EQ(picturesAt(KxPointMake(422.4f, rowY(2) + 30)), std::vector<std::string>{"menu_award_on.png"})
        << "best moves equal to the desired ones";

    EXPECT_EQ(textAt(KxPointMake(336, rowY(3))), "S K I P P E D");
    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(3))), "<none>");

    EXPECT_EQ(picturesAt(KxPointMake(422.4f, rowY(4) + 30)), std::vector<std::string>{"menu_award_off.png"})
        << "one move more";

    EXPECT_EQ(textAt(KxPointMake(254.4f, rowY(5))), "best moves: N/A");
    EXPECT_TRUE(picturesAt(KxPointMake(422.4f, rowY(5) + 30)).empty()) << "no award before a win";

    // The five levels with entries give five touch areas, and the rest stay locked.
    EXPECT_EQ(list()->levelContainer()->myButtons().size(), 5u);
}

TEST_F(LevelSelectionTest, ARowStartsItsLevelInThePlayScene)
{
    // Level 3 is marked skipped with 9 desired moves. Level 4 has no entry and stays locked.
    setEntry(1, 3, 2, 9, -1, 0, 0);
    open(1);
    tapRow(4);
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->levelSelectionScene()) << "level 4 is locked";

    tapRow(3);
    gData* data = gData::getSingleton();
    EXPECT_EQ(data->currLevel(), 3);
    EXPECT_EQ(data->currentLevelMaxMoves(), 9);
    // The tap builds the level and shows the spinner at once. The scene changes only on the next
    // frame.
    ASSERT_TRUE(data->gameLayer()->player()) << "the level is built at once";
    EXPECT_FALSE(data->levelStartedFromMenu()) << "the load started the play music";
    EXPECT_TRUE(data->spinnerVisible());
    frame();
    EXPECT_EQ(director_->runningScene(), data->gameScene());
    EXPECT_FALSE(data->spinnerVisible());
    EXPECT_TRUE(list()->rtItems().empty()) << "the pictures leave with the list";
    EXPECT_EQ(list()->levelContainer()->myButtons().size(), 0u);
}

TEST_F(LevelSelectionTest, BackOpensThePackList)
{
    open(0);
    press(50, 20);
    EXPECT_TRUE(gData::getSingleton()->spinnerVisible());
    frame();
    EXPECT_EQ(director_->runningScene(), gData::getSingleton()->packSelectionScene());
    EXPECT_FALSE(gData::getSingleton()->spinnerVisible());
}

TEST_F(LevelSelectionTest, APackThatCannotBeReadGivesAnEmptyListWithoutTheOverlay)
{
    LogCapture log;
    gData::getSingleton()->showSpinner();
    open(42);
    EXPECT_TRUE(labelsIn(rows()).empty());
    EXPECT_EQ(list()->packLabel()->labelNormal()->string(), "Pack 43");
    const auto& lines = log.infos();
    // The exact log line must be among the info lines.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A co to ? pusta plista ?"), lines.end());
    EXPECT_FALSE(gData::getSingleton()->spinnerVisible()) << "the overlay would hold the screen forever";
}

TEST_F(LevelSelectionTest, TheLevelPictureShowsTheBoardAndItsKnownBlocks)
{
    open(0);
    auto draw = [&](const KxValue& level) {
        // Returns the raw RGBA bytes, or an empty buffer when no picture was made.
        KxRef<KxRenderTexture> picture = list()->makePicForLevel(level);
        EXPECT_TRUE(picture);
        return picture ? picture->getUIImageAsDataFromBuffer(kKxImageFormatRawData) : std::vector<uint8_t>{};
    };
    KxSpriteBatchNode* blockSheet = gData::getSingleton()->currTheme()->imgMgr();
    // A sheet without children counts as zero sprites.
    auto sprites = [&] { return blockSheet->children() ? blockSheet->children()->count() : 0u; };
    const uint32_t spritesBefore = sprites();
    const std::vector<uint8_t> empty = draw(levelWith({}));
    const std::vector<uint8_t> walls = draw(levelWith({block(2, 5, 5), block(2, 23, 15), block(99, 10, 10)}));
    // The unknown type 99 and the type 0 block both leave the picture as empty as a board without
    // blocks.
    const std::vector<uint8_t> unknown = draw(levelWith({block(99, 5, 5), block(0, 23, 15)}));
    // The picture is 122 by 82 RGBA pixels.
    ASSERT_EQ(empty.size(), size_t(122 * 82 * 4));
    // Top row first; the cell (x, y) is centred on (1 + (20x + 10) / 4, 1 + (20y + 10) / 4).
    auto at = [](const std::vector<uint8_t>& p, int x, int y) { return ::pixelAt(p, 122, x, 81 - y); };
    EXPECT_EQ(at(empty, 0, 0), (Rgba{0, 0, 0, 255})) << "a black frame";
    EXPECT_EQ(at(empty, 121, 81), (Rgba{0, 0, 0, 255}));
    EXPECT_NE(at(empty, 28, 28), (Rgba{0, 0, 0, 255})) << "the theme's board inside";
    EXPECT_NE(at(walls, 28, 28), at(empty, 28, 28)) << "a wall at (5, 5)";
    EXPECT_NE(at(walls, 118, 78), at(empty, 118, 78)) << "a wall at (23, 15)";
    EXPECT_EQ(at(walls, 63, 63), at(empty, 63, 63)) << "nothing where no block stands";
    EXPECT_EQ(unknown, empty) << "a block type the game does not know is not drawn";
    // The block count on the theme's sheet is unchanged after all three drawings.
    EXPECT_EQ(sprites(), spritesBefore) << "the blocks drawn leave no sprite behind";
}
