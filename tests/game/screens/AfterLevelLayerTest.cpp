/*
 * Checks the box that comes up over the play layer when a level is won or lost. The helpers play
 * the play layer's part: start deletes the pack's progress file and builds a level, skip marks
 * levels as skipped, and win sets the move count and collected stars before it flags the level
 * finished and runs one frame. Each case then reads the box's labels, buttons, award and star
 * sprites, the progress file and the online services' reports. wait and frame step the fake clock
 * to time the reveals and the stamp. Buttons are reached by tapping screen points after the box
 * has been up for 0.6 s.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/app/PlayerFileAlert.h"
#include "game/core/GameLayer.h"
#include "game/levels/FileReader.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/services/GameCenterService.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/theme/ThemeIds.h"
#include "game/theme/ThemeSprite.h"
#include "game/widgets/ButtonContainer.h"
#include "platform/AlertView.h"
#include "platform/Folders.h"
#include "platform/KxAssert.h"
#include "platform/RunLoop.h"
#include "tests/game/screens/BoxFixture.h"
#include "tests/game/support/DamagedFileAlerts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class AfterLevelLayerTest : public BoxTest {
protected:
    AfterLevelLayer* box() const { return layer()->afterLevelLayer(); }
    FileReader* reader() const { return FileReader::getSingleton(); }

    // Level of pack as the play layer starts it, on a fresh progress file: its best values
    // read, the level built.
    void start(int pack, int level)
    {
        std::error_code none;
        // The error_code overload keeps remove from throwing when there is no file yet, as on a
        // pack's first start.
        std::filesystem::remove(reader()->getPathForFile(reader()->fetchOnDevicePackFilename(pack)), none);
        reader()->performNecessaryUpdates(pack);
        gData* data = gData::getSingleton();
        data->setCurrPack(pack);
        data->setCurrLevel(level);
        // The best values are read before the level is built, as the play layer does, so gData
        // holds the desired moves and earlier bests that the box compares against.
        reader()->fetchMaxAndBestValuesForLevel(level);
        layer()->loadLevel();
    }
    // The levels of the current pack marked skipped (each counts as complete).
    void skip(const std::vector<int>& levels)
    {
        // Status 2 is written straight into the current pack's progress file. The win cases use it
        // to reach the completion counts that choose the title, the next pack and the
        // achievements.
        for (int level : levels)
            reader()->setLevelStatusTo(2, level, gData::getSingleton()->currPack());
    }
    // A win of the current level as the play layer handles it: in the desired moves with every
    // star when perfect, one move more and no star otherwise.
    void win(bool perfect = true)
    {
        gData* data = gData::getSingleton();
        const int level = data->currLevel();
        // The level's desired moves: a perfect win uses exactly that many, any other win uses one
        // more, so 5 desired gives 6.
        data->setLevelMoves(reader()->fetchMaxMovesForCurrentLevel(level) + (perfect ? 0 : 1));
        std::vector<KxPoint> stars;
        const KxValue levelStars = reader()->fetchStarsForCurrentLevel(level);
        // A level whose stars entry is not a dictionary leaves the list empty, even for a perfect
        // win.
        if (perfect && levelStars.isDictionary())
            for (const auto& [key, star] : levelStars.dictionaryValue())
                stars.push_back(KxPointMake(star["posX"].floatValue(), star["posY"].floatValue()));
        data->setCollectedStars(stars);
        layer()->setLevelFinished(true);
        // One frame lets the play layer act on the finished flag and bring up the box.
        frame();
    }
    void lose()
    {
        layer()->setLevelLost(true);
        frame();
    }
    static bool shown(KxNode* node) { return node && node->visible(); }
    // A button counts as shown by its normal label, which is what the stamp displays.
    static bool shown(ButtonSprite* button) { return button->labelNormal() && button->labelNormal()->visible(); }

    static PopupLayer* dialogs() { return gData::getSingleton()->popupLayer(); }
};

} // namespace

TEST_F(AfterLevelLayerTest, TheWinBoxNamesWhatComesNext)
{
    struct Case {
        int pack, level;
        std::vector<int> skipped;
        bool perfect;
        const char* title;
        const char* next;
        bool nextEnabled;
        int nextPack, nextLevel;
    };
    // The first two cases differ only in perfect, and only the perfect win reaches the 50 % that
    // names the pack complete. Pack 8 is the last pack: its Next Pack button is off and the next
    // level becomes its own level 1.
    const Case cases[] = {
        {0, 10, {1, 2, 3, 4}, true, "Pack Complete !!!", "Next Pack", true, 1, 1},    // exactly 50 %
        {0, 10, {1, 2, 3, 4}, false, "Level Complete !!!", "Next Level", true, 1, 1}, // 49 %
        {0, 9, {1, 2, 3, 4, 5, 6, 7, 8, 10}, true, "Level Complete !!!", "Next Level", true, 0, 10},
        {3, 4, {}, true, "Level Complete !!!", "Next Level", true, 3, 5},
        {8, 10, {1, 2, 3, 4}, true, "Pack Complete !!!", "Next Pack", false, 8, 1},
        {8, 10, {}, true, "Level Complete !!!", "Next Level", true, 8, 1},
    };
    gData* data = gData::getSingleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " level " << c.level << " perfect " << c.perfect);
        start(c.pack, c.level);
        skip(c.skipped);
        win(c.perfect);
        // Recomputed exactly as win() did, for the label and the best moves stored.
        const int moves = reader()->fetchMaxMovesForCurrentLevel(c.level) + (c.perfect ? 0 : 1);

        EXPECT_EQ(box()->parent(), layer());
        EXPECT_EQ(box()->zOrder(), GameLayer::kAfterLevelZ);
        EXPECT_EQ(box()->currentContainer(), box()->victoryContainer());
        EXPECT_FALSE(box()->victoryContainer()->hidden());
        EXPECT_TRUE(box()->lostContainer()->hidden());
        EXPECT_EQ(box()->titleLabel()->displayedString(), c.title);
        EXPECT_EQ(box()->next()->displayedString(), c.next);
        EXPECT_EQ(box()->next()->enabled(), c.nextEnabled);
        EXPECT_EQ(box()->movesLabel()->displayedString(), "your moves : " + std::to_string(moves));
        EXPECT_EQ(data->nextPack(), c.nextPack);
        EXPECT_EQ(data->nextLevel(), c.nextLevel);
        EXPECT_EQ(reader()->fetchStatusForCurrentLevel(c.level), 3) << "the win is in the progress file";
        EXPECT_EQ(reader()->fetchBestMovesForCurrentLevel(c.level), moves);
        // Once the win is recorded the attempt's stars and moves are cleared. The replay test
        // waits for this zero.
        EXPECT_TRUE(data->collectedStars().empty());
        EXPECT_EQ(data->levelMoves(), 0);
    }
}

TEST_F(AfterLevelLayerTest, AWinReportsEveryPackToGameCenterAndOpensThePackUnlockedNoticeUpToPackIndexSix)
{
    struct Case {
        int pack;
        std::vector<int> skipped;
        bool opens;
    };
    // In these cases the notice opens only for packs 0 to 6 when exactly four other levels are
    // skipped. Three or five skipped leave it closed.
    for (const Case& c : {Case{0, {1, 2, 3, 4}, true}, Case{6, {1, 2, 3, 4}, true}, Case{7, {1, 2, 3, 4}, false},
                          Case{8, {1, 2, 3, 4}, false}, Case{0, {1, 2, 3, 4, 5}, false}, Case{0, {1, 2, 3}, false}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << ", " << c.skipped.size() << " skipped");
        // Each case gets a fresh handler and service with no saved state file, signed in. The wait
        // lets the sign-in run, and onCancel closes any popup left up before the level starts.
        GameCenterHandler::purgeSingleton();
        GameCenterService::purgeSharedService();
        std::filesystem::remove(reader()->getPathForFile(GameCenterService::kStateFile));
        GameCenterHandler::getSingleton()->initAuthentication();
        wait(0.1f);
        dialogs()->onCancel();
        start(c.pack, 10);
        skip(c.skipped);
        win();
        EXPECT_EQ(dialogs()->parent(), c.opens ? box() : nullptr);
        EXPECT_EQ(!dialogs()->packUnlockedContainer()->hidden(), c.opens);
        if (c.opens) {
            EXPECT_EQ(dialogs()->zOrder(), PopupLayer::kPackUnlockedZ);
        }
        // Lets the report reach the service before its progress map is read.
        wait(0.1f);
        const std::map<std::string, double>& reported = GameCenterService::sharedService().progress();
        // Every pack's achievement is reported, and the won pack's holds 10 per completed level:
        // four skipped plus the win gives 50.
        EXPECT_EQ(reported.size(), std::size(GameCenterHandler::kPackAchievements));
        EXPECT_FLOAT_EQ(float(reported.at(GameCenterHandler::kPackAchievements[c.pack])),
                        10.0f * float(c.skipped.size() + 1));
    }
}

TEST_F(AfterLevelLayerTest, TheSocialGamingServiceHearsThePacksEventCode)
{
    struct Case {
        int pack;
        std::vector<int> skipped;
        // The achievement sent, "" for none.
        std::string achievement;
    };
    // All nine other levels skipped completes pack 0. Four or eight skipped send only the
    // half-completed code, and three send nothing.
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, OpenFeintHandler::kPackCompleted[0]},
                          Case{2, {1, 2, 3, 4}, OpenFeintHandler::kPackHalfCompleted[2]},
                          Case{3, {1, 2, 3, 4, 5, 6, 7, 8}, OpenFeintHandler::kPackHalfCompleted[3]},
                          Case{0, {1, 2, 3}, ""}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << ", " << c.skipped.size() << " skipped");
        start(c.pack, 10);
        skip(c.skipped);
        LogCapture log;
        win();
        std::vector<std::string> sent;
        // 22 is the length of the "SENDING ACHIEVEMENT : " prefix, so only the code is kept.
        for (const std::string& line : log.infos())
            if (line.starts_with("SENDING ACHIEVEMENT : "))
                sent.push_back(line.substr(22));
        EXPECT_EQ(sent, c.achievement.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.achievement});
        // Closes any popup the win opened, so the next case starts with none.
        dialogs()->onCancel();
    }
}

TEST_F(AfterLevelLayerTest, TheAwardIsLitWhenEarnedBeforeAndRevealedWhenEarnedNow)
{
    struct Case {
        int best, desired, moves;
        bool litAtOnce, animates;
    };
    gData* data = gData::getSingleton();
    // Added by hand because these cases call the preparation directly and run no win.
    layer()->addChild(box(), GameLayer::kAfterLevelZ);
    // The award is lit at once when an earlier best (not -1) is within the desired moves, even if
    // this attempt took 9. Otherwise it animates only when this attempt is within them, as 4 of 5
    // after an earlier 7 is.
    for (const Case& c : {Case{4, 5, 9, true, false}, Case{5, 5, 5, true, false}, Case{-1, 5, 5, false, true},
                          Case{-1, 5, 6, false, false}, Case{7, 5, 4, false, true}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << " moves " << c.moves);
        data->setCurrentLevelBestMoves(c.best);
        data->setCurrentLevelMaxMoves(c.desired);
        data->setLevelMoves(c.moves);
        EXPECT_EQ(box()->prepareTrophy(), c.animates);
        // Index 0 is the unlit award and index 1 is the lit one laid over it.
        ASSERT_EQ(box()->trophies().size(), 2u);
        KxRef<KxSprite> unlit = box()->trophies()[0];
        KxSprite* lit = box()->trophies()[1].get();
        EXPECT_EQ(kxCast<ThemeSprite>(unlit.get())->spriteName(), "menu_award_off.png");
        EXPECT_EQ(unlit->position(), KxPointMake(325, 200));
        EXPECT_EQ(lit->visible(), c.litAtOnce);
        EXPECT_EQ(unlit->visible(), !c.litAtOnce);
        // The reveal falls between 0.5 s and 0.6 s: still hidden at the first check, lit by the
        // second.
        wait(0.5f);
        EXPECT_EQ(lit->visible(), c.litAtOnce);
        wait(0.1f);
        EXPECT_EQ(lit->visible(), c.litAtOnce || c.animates);
        EXPECT_EQ(unlit->visible(), !(c.litAtOnce || c.animates));
        // unlit is held by KxRef, so its parent can still be read once the box has let it go.
        box()->removeTrophies();
        EXPECT_EQ(unlit->parent(), nullptr);
    }
}

TEST_F(AfterLevelLayerTest, StarsOfEarlierWinsAreLitThoseOfThisAttemptRevealedOneAfterAnother)
{
    struct Case {
        int best, max, collected;
        bool trophyAnimates;
        // Per sprite made: 'L' lit now, 'u' unlit, 'r' lit to be revealed (over an unlit one).
        const char* sprites;
        float delay;
        const char* text;
    };
    gData* data = gData::getSingleton();
    layer()->addChild(box(), GameLayer::kAfterLevelZ);
    // Each star makes an unlit or lit sprite at x = 296 + 25 × index. A star collected now for the
    // first time adds a hidden lit sprite at the same spot. With best 1 of 3 and one collected,
    // that gives "Luru". A best of -1 counts as no earlier star.
    for (const Case& c : {Case{1, 3, 1, false, "Luru", 0.9f, "stars collected :"},
                          Case{-1, 2, 2, true, "urur", 2.2f, "stars collected :"},
                          Case{2, 2, 1, false, "LL", 0.5f, "stars collected :"},
                          Case{0, 2, 0, true, "uu", 1.4f, "stars collected :"},
                          Case{0, 0, 0, false, "", 0.5f, "no stars to collect"},
                          Case{0, 0, 0, true, "", 1.0f, "no stars to collect"}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << " of " << c.max << ", " << c.collected << " now");
        // Sets the award's behaviour: -1 (never won) with 3 of 3 moves animates, and 1 lights it
        // at once.
        data->setCurrentLevelBestMoves(c.trophyAnimates ? -1 : 1);
        data->setCurrentLevelMaxMoves(3);
        data->setLevelMoves(3);
        data->setCurrentLevelBestStars(c.best);
        data->setCurrentLevelMaxStars(c.max);
        data->setCollectedStars(std::vector<KxPoint>(size_t(c.collected), KxPointMake(1, 1)));
        EXPECT_FLOAT_EQ(box()->prepareStarsAndTrophy(), c.delay);
        EXPECT_EQ(box()->starsLabel()->displayedString(), c.text);
        const std::string kinds = c.sprites;
        ASSERT_EQ(box()->stars().size(), kinds.size());
        std::vector<KxSprite*> revealed;
        int star = -1;
        for (size_t i = 0; i < kinds.size(); ++i) {
            KxSprite* sprite = box()->stars()[i].get();
            // A reveal sprite shares the index, and so the position, of the unlit one before it.
            if (kinds[i] != 'r')
                ++star;
            EXPECT_EQ(kxCast<ThemeSprite>(sprite)->spriteName(),
                      kinds[i] == 'u' ? "menu_star_off.png" : "menu_star_on.png");
            EXPECT_EQ(sprite->position(), KxPointMake(296 + 25.0f * float(star), 170));
            EXPECT_EQ(sprite->visible(), kinds[i] != 'r');
            if (kinds[i] == 'r')
                revealed.push_back(sprite);
        }
        // Reveals 0.4 s apart from 0.55 s on, after the award's.
        const double start = clock_->now();
        // Case 2 animates the award, so its two reveals fall at 0.95 s and 1.35 s. Each is checked
        // 0.05 s before and after.
        const float first = 0.55f + (c.trophyAnimates ? 0.4f : 0);
        for (size_t r = 0; r < revealed.size(); ++r) {
            const float at = first + 0.4f * float(r);
            while (clock_->now() - start < at - 0.05)
                frame();
            EXPECT_FALSE(revealed[r]->visible()) << "star reveal " << r;
            while (clock_->now() - start < at + 0.05)
                frame();
            EXPECT_TRUE(revealed[r]->visible()) << "star reveal " << r;
        }
        box()->removeStars();
        box()->removeTrophies();
        EXPECT_TRUE(box()->stars().empty());
    }
}

TEST_F(AfterLevelLayerTest, TheStampLandsWithAThudOnlyOnACompleteLevel)
{
    for (bool perfect : {true, false}) {
        SCOPED_TRACE(perfect ? "complete" : "incomplete");
        start(0, 1);
        win(perfect);
        // Drops the win's own sounds, so the thud checks below see only the stamp.
        clearRecords();
        ButtonSprite* stamp = box()->completionLabel();
        EXPECT_FALSE(shown(stamp));
        // Never won before, in the desired moves: the award animates, so the stamp waits 1 s.
        wait(perfect ? 0.98f : 3.0f);
        EXPECT_FALSE(shown(stamp));
        if (!perfect) {
            EXPECT_FALSE(played("thud.wav"));
            continue;
        }
        EXPECT_EQ(stamp->displayedString(), "100% DONE");
        // The stamp shows between 0.98 s and 1.03 s, but the thud is heard only 0.15 s later, when
        // it lands at scale 1 and turned by -50.
        wait(0.05f);
        EXPECT_TRUE(shown(stamp));
        EXPECT_FALSE(played("thud.wav"));
        wait(0.15f);
        EXPECT_TRUE(played("thud.wav"));
        EXPECT_FLOAT_EQ(stamp->labelNormal()->scale(), 1.0f);
        EXPECT_FLOAT_EQ(stamp->labelNormal()->rotation(), -50);
    }
}

TEST_F(AfterLevelLayerTest, ALossShowsTheLossBoxAloneAndTakesDownTheWinBox)
{
    start(0, 1);
    win();
    ASSERT_FALSE(box()->stars().empty() && box()->trophies().empty());
    // Held by KxRef so the test can see the loss detach it from the box.
    KxRef<KxSprite> award = box()->trophies()[0];
    lose();
    EXPECT_EQ(box()->parent(), layer());
    EXPECT_EQ(box()->currentContainer(), box()->lostContainer());
    EXPECT_FALSE(box()->lostContainer()->hidden());
    EXPECT_TRUE(box()->victoryContainer()->hidden());
    EXPECT_TRUE(box()->stars().empty());
    EXPECT_TRUE(box()->trophies().empty());
    EXPECT_EQ(award->parent(), nullptr);
    wait(3);
    EXPECT_FALSE(shown(box()->completionLabel()));
    EXPECT_EQ(reader()->fetchStatusForCurrentLevel(2), 1) << "a loss records nothing";

    // Menu 7 leaves no group current and the loss group hidden.
    box()->setProperMenu(7);
    EXPECT_EQ(box()->currentContainer(), nullptr);
    EXPECT_TRUE(box()->lostContainer()->hidden());
}

TEST_F(AfterLevelLayerTest, GroupsPutInPlaceOfTheBoxesAreHeldAndTakeTheirTouches)
{
    start(0, 1);
    lose();
    KxRef<ButtonContainer> lost = ButtonContainer::container();
    KxRef<ButtonContainer> victory = ButtonContainer::container();
    box()->setLostContainer(lost.get());
    box()->setVictoryContainer(victory.get());
    EXPECT_EQ(box()->lostContainer(), lost.get());
    EXPECT_EQ(box()->victoryContainer(), victory.get());
    // The two references are the test's KxRef and the layer's.
    EXPECT_EQ(lost->retainCount(), 2u) << "the layer holds it";
    EXPECT_EQ(box()->currentContainer(), lost.get()) << "the box up is the group in its place";
    // A null group is rejected by an assertion, which throws in tests.
    EXPECT_THROW(box()->setLostContainer(nullptr), KxAssertionError);
    // The replaced groups are gone; a touch reaches only the new ones.
    tap(240, 160);

    box()->setCurrentContainer(victory.get());
    EXPECT_EQ(box()->currentContainer(), victory.get());
    EXPECT_EQ(victory->retainCount(), 2u) << "not held as the box shown";
    // Menu 0 is the loss box: the victory group is hidden and the loss group becomes current
    // again.
    box()->setProperMenu(0);
    EXPECT_TRUE(victory->hidden());
    EXPECT_EQ(box()->currentContainer(), lost.get());
}

TEST_F(AfterLevelLayerTest, RestartAndReplayRebuildTheSameLevel)
{
    struct Case {
        bool won;
        KxPoint button;
    };
    // The loss box's Restart is at (240, 95) and the win box's Replay is at (240, 135).
    for (const Case& c : {Case{false, KxPointMake(240, 95)}, Case{true, KxPointMake(240, 135)}}) {
        SCOPED_TRACE(c.won ? "Replay Level" : "Restart");
        start(0, 3);
        c.won ? win() : lose();
        wait(0.6f);
        // A star added before the tap shows that the rebuild clears the collected stars.
        gData::getSingleton()->addStarWithPos(KxPointMake(2, 2));
        clearRecords();
        tap(c.button.x, c.button.y);
        EXPECT_EQ(box()->parent(), nullptr);
        EXPECT_EQ(sounds(), std::vector<std::string>{"menu v2.wav"});
        EXPECT_EQ(gData::getSingleton()->currLevel(), 3);
        EXPECT_NE(player(), nullptr) << "the level is built again";
        EXPECT_FALSE(layer()->editorLayer()->currEdition().empty());
        EXPECT_TRUE(gData::getSingleton()->collectedStars().empty());
        EXPECT_TRUE(box()->stars().empty());
        EXPECT_TRUE(box()->trophies().empty());
        // 3 is the move count of the perfect win just recorded for this level, and -1 means there
        // is no best yet.
        EXPECT_EQ(gData::getSingleton()->currentLevelBestMoves(), c.won ? 3 : -1);
        // Tears the level down so the next case's start builds on an empty layer.
        layer()->destroyLevel();
    }
}

TEST_F(AfterLevelLayerTest, RestartEditedUsesTheRecordsRestartOriginalThePackAndTheStampRunsOn)
{
    struct Case {
        const char* name;
        void (AfterLevelLayer::*restart)();
        bool fromRecords;
    };
    for (const Case& c : {Case{"edited", &AfterLevelLayer::restartEdited, true},
                          Case{"original", &AfterLevelLayer::restartOriginal, false}}) {
        SCOPED_TRACE(c.name);
        start(0, 1);
        const size_t designed = layer()->blocks().size();
        win();
        wait(0.6f);
        KxNode* stamp = box()->completionLabel()->labelNormal();
        ASSERT_GT(stamp->numberOfRunningActions(), 0u) << "the stamp is still to land";
        // The design changed: a block other than the player is gone from the records.
        auto& records = layer()->editorLayer()->currEdition();
        // Type 1 is the player, so the first record of any other type is removed. A restart from
        // the records then builds one block fewer.
        records.erase(std::find_if(records.begin(), records.end(), [](const auto& r) { return r->myType() != 1; }));
        (box()->*c.restart)();
        EXPECT_EQ(box()->parent(), nullptr);
        EXPECT_GT(stamp->numberOfRunningActions(), 0u);
        EXPECT_TRUE(gData::getSingleton()->collectedStars().empty());
        EXPECT_TRUE(box()->stars().empty());
        EXPECT_EQ(layer()->blocks().size(), c.fromRecords ? designed - 1 : designed);
        EXPECT_NE(player(), nullptr);
        layer()->destroyLevel();
        // Stops the stamp's actions on both the button and its label, so it does not run on into
        // the next case.
        box()->completionLabel()->stopAllActions();
        stamp->stopAllActions();
    }
}

TEST_F(AfterLevelLayerTest, NextLeadsToTheNextLevelOrPackAndItsTutorialPage)
{
    struct Case {
        int pack, level;
        std::vector<int> skipped;
        int nextPack, nextLevel;
    };
    gData* data = gData::getSingleton();
    // Lets the next level's tutorial page open, for the check on the popup layer.
    data->setTutorialAllowed(true);
    for (const Case& c : {Case{0, 3, {}, 0, 4}, Case{0, 10, {1, 2, 3, 4, 5}, 1, 1}, Case{8, 10, {}, 8, 1}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " level " << c.level);
        dialogs()->onCancel();
        start(c.pack, c.level);
        skip(c.skipped);
        win();
        wait(0.6f);
        // (320, 90) is the win box's Next button. In case 2, five skipped levels plus the win move
        // play to pack 1, level 1.
        tap(320, 90);
        EXPECT_EQ(box()->parent(), nullptr);
        EXPECT_EQ(data->currPack(), c.nextPack);
        EXPECT_EQ(data->currLevel(), c.nextLevel);
        EXPECT_NE(player(), nullptr);
        EXPECT_EQ(data->currentLevelMaxMoves(), reader()->fetchMaxMovesForCurrentLevel(c.nextLevel));
        // The first two packs have pages, the last has none.
        EXPECT_EQ(!dialogs()->tutorialContainer()->hidden(), c.nextPack != 8);
        EXPECT_EQ(dialogs()->parent() != nullptr, c.nextPack != 8);
        layer()->destroyLevel();
    }
}

TEST_F(AfterLevelLayerTest, TheLastPacksNextPackIsDisabled)
{
    start(8, 10);
    skip({1, 2, 3, 4});
    win();
    wait(0.6f);
    clearRecords();
    tap(320, 90);
    EXPECT_EQ(box()->parent(), layer());
    // A disabled button plays no sound and leaves the box, pack and level as they were.
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(gData::getSingleton()->currPack(), 8);
    EXPECT_EQ(gData::getSingleton()->currLevel(), 10);
}

TEST_F(AfterLevelLayerTest, MenuLeavesForTheLevelListBehindTheSpinner)
{
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win box" : "loss box");
        start(0, 2);
        won ? win() : lose();
        wait(0.6f);
        // The win box's Menu is at (160, 90) and the loss box's is at (240, 195).
        won ? tap(160, 90) : tap(240, 195);
        EXPECT_EQ(box()->parent(), nullptr);
        EXPECT_EQ(switchScene(), levels_.get());
        EXPECT_TRUE(gData::getSingleton()->spinnerVisible());
        EXPECT_EQ(player(), nullptr) << "the level is torn down";
        EXPECT_TRUE(layer()->blocks().empty());
        // The spinner is hidden and play is resumed, so the next case can start a level again.
        gData::getSingleton()->hideSpinner();
        backToPlay();
    }
}

TEST_F(AfterLevelLayerTest, TheBoxesFollowAThemeSwitchBeforeTheyShow)
{
    start(8, 10);
    skip({1, 2, 3, 4});
    win();
    // The box is taken down so the second win brings it up again after the theme switch.
    box()->removeYourselfFromView();
    useTheme(kThemeIdFactory);
    start(8, 10);
    skip({1, 2, 3, 4});
    win();
    ButtonSprite* frame = box()->victoryContainer()->myButtons()[0].get();
    EXPECT_EQ(frame->offPicS(), "factory_container_win.png");
    EXPECT_FALSE(box()->next()->enabled()) << "the refresh comes before the next button is set";
    EXPECT_TRUE(box()->lostContainer()->hidden());
    EXPECT_EQ(kxCast<ThemeSprite>(box()->trophies()[0].get())->spriteName(), "menu_award_off.png");
    wait(3);
    EXPECT_TRUE(shown(box()->completionLabel()));
}

TEST_F(AfterLevelLayerTest, AWinOverADamagedProgressFileKeepsItAsideAndIsRecorded)
{
    DamagedFileAlerts alerts;
    start(0, 1);
    const std::string path = reader()->getPathForFile(reader()->fetchOnDevicePackFilename(0));
    // Overwrites the fresh progress file with text that cannot be read as a property list.
    std::ofstream(path, std::ios::trunc) << "not a property list";
    win();
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_EQ(reader()->fetchStatusForCurrentLevel(1), 3);
    EXPECT_EQ(box()->currentContainer(), box()->victoryContainer());
    // The alert appears only on a later pass of the run loop, so one pass is run before it is
    // looked for.
    platform::RunLoop::mainRunLoop().runOnce();
    ASSERT_NE(platform::AlertView::topAlert(), nullptr);
    EXPECT_EQ(platform::AlertView::topAlert()->title(), "Progress damaged");
}

// A document folder that cannot be made: the wins of the run are kept in memory, so the box
// is the same as when saved; the player hears of it once.
TEST_F(AfterLevelLayerTest, WinsThatCannotBeSavedShowTheSameBoxAndThePlayerIsToldOnce)
{
    TempDir blocked;
    // A plain file sits where a folder would be needed, so the documents folder below it can never
    // be made.
    std::ofstream(blocked.file("file")) << "x";
    platform::setDocumentsFolder(blocked.file("file/documents"));
    LogCapture log;
    start(0, 1);
    win();
    ASSERT_EQ(box()->trophies().size(), 2u);
    // The award animates at 0.95 s and the stamp shows at 1 s, so both are up by 1.3 s.
    wait(1.3f);
    EXPECT_TRUE(box()->trophies()[1]->visible()) << "the award is lit";
    EXPECT_TRUE(shown(box()->completionLabel()));
    EXPECT_EQ(reader()->fetchStatusForCurrentLevel(1), 3);
    EXPECT_EQ(reader()->fetchStatusForCurrentLevel(2), 1);
    EXPECT_FALSE(std::filesystem::exists(blocked.file("file/documents")));

    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), PlayerFileAlert::kProgressUnsavedTitle);
    EXPECT_NE(alerts[0]->message().find(PlayerFileAlert::shownFolder(blocked.file("file/documents"))), std::string::npos)
        << alerts[0]->message();
    // After the alert is dismissed, a second unsaved win must raise none.
    alerts[0]->clickButton(0);
    box()->restart();
    win();
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    // The fixture's end saves again: into its own folder, not under one this test removes.
    platform::setDocumentsFolder(documents_.path());
}
