/*
 * Tests the skip and reset dialogs of the popup layer with a level loaded. SetUp turns tutorials
 * off and runs the file reader's performNecessaryUpdates for packs 0 and 1 before any test reads
 * their statuses. skip() loads a level, opens the skip dialog, waits out its pop-in and taps the
 * confirming button at (320, 90). The reset tests tap the same point in the reset dialog, and
 * (160, 90) closes it. The statuses checked are integers read from the pack's on-device progress
 * data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/app/Settings.h"
#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/GUILayer.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "tests/game/screens/DialogFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SkipTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        gData* data = gData::getSingleton();
        data->setTutorialAllowed(false);
        reader()->performNecessaryUpdates(0);
        reader()->performNecessaryUpdates(1);
    }
    static FileReader* reader() { return FileReader::getSingleton(); }
    // The level's status in the pack's progress file.
    static int status(int pack, int level)
    {
        // Reads the on-device pack, then the level's entry under "levels" by its key, then that
        // entry's "status" integer.
        return pack::intOf(reader()->fetchOnDevicePack(pack)["levels"][pack::levelKey(level)], "status");
    }
    // Starts the level and skips it through the dialog's "Skip" button.
    void skip(int pack, int level)
    {
        gData* data = gData::getSingleton();
        data->setCurrPack(pack);
        data->setCurrLevel(level);
        layer()->loadLevel();
        popup()->showNormalSkipDialog();
        // The tap comes only after finishPopIn, so it lands on the dialog at full size.
        finishPopIn();
        tap(320, 90);
    }
};

TEST_F(SkipTest, SkippingMarksTheLevelOpensTheNextAndStartsIt)
{
    struct Case {
        int level;
        int nextBefore;  // status of the level after it before the skip
        int nextAfter;
    };
    // Level 4 with level 5 preset to statuses 0 to 3. After the skip, level 4 reads 2 and level 5
    // is raised to at least 1 but keeps a higher status: 0 becomes 1, while 3 stays 3.
    for (const Case& c : std::vector<Case>{{4, 0, 1}, {4, 1, 1}, {4, 2, 2}, {4, 3, 3}}) {
        // Sets level 5 of pack 0 to the case's starting status.
        reader()->setLevelStatusTo(c.nextBefore, c.level + 1, 0);
        skip(0, c.level);
        EXPECT_EQ(status(0, c.level), 2);
        EXPECT_EQ(status(0, c.level + 1), c.nextAfter) << c.nextBefore;
        gData* data = gData::getSingleton();
        EXPECT_EQ(data->currPack(), 0);
        // The game moves straight on to level 5, the one after the skipped level.
        EXPECT_EQ(data->currLevel(), 5);
        EXPECT_EQ(popup()->parent(), nullptr);
        ASSERT_NE(player(), nullptr);
    }
}

TEST_F(SkipTest, SkippingTheTenthLevelStartsTheNextPack)
{
    // Skipping level 10 of pack 0 moves on to level 1 of pack 1.
    skip(0, 10);
    gData* data = gData::getSingleton();
    EXPECT_EQ(status(0, 10), 2);
    EXPECT_EQ(data->currPack(), 1);
    EXPECT_EQ(data->currLevel(), 1);
    ASSERT_NE(player(), nullptr);
}

TEST_F(SkipTest, ASkipFromTheResultsOfALostLevelTakesTheBoxAway)
{
    AfterLevelLayer* results = layer()->afterLevelLayer();
    // The results box is put on the game layer, as after a loss, before level 2 is skipped.
    layer()->addChild(results, GameLayer::kAfterLevelZ);
    skip(0, 2);
    EXPECT_EQ(results->parent(), nullptr);
    EXPECT_EQ(gData::getSingleton()->currLevel(), 3);
}

TEST_F(SkipTest, SkippingSpendsAPointAndContinueResumesAfterTheSkippedLevel)
{
    gData* data = gData::getSingleton();
    // One skip point and no continue values before skipping level 6 of pack 1.
    data->setSkipCount(1);
    data->setHasContinueValues(false);
    skip(1, 6);
    EXPECT_EQ(data->skipCount(), 0);
    EXPECT_TRUE(data->skipUsed());
    EXPECT_TRUE(data->hasContinueValues());
    // The continue values now point to level 7, the level after the skipped one.
    EXPECT_EQ(data->nextPack(), 1);
    EXPECT_EQ(data->nextLevel(), 7);
    // The new level's best and target values are read, and the star row shows its stars.
    EXPECT_EQ(data->currentLevelMaxMoves(), reader()->fetchMaxMovesForCurrentLevel(7));
    // max with 0 treats a negative star count from the reader as no stars.
    EXPECT_EQ(int(layer()->guiLayer()->stars().size()), std::max(0, reader()->fetchMaxStarsForCurrentLevel(7)));
    // With no points left, the skip button brings the notice.
    layer()->guiLayer()->toSkip();
    EXPECT_EQ(texts()[3], "     You have no more skip points.");
    EXPECT_EQ(shownGroups(), (std::vector<std::string>{"Ok"}));
    // The count never goes below 0.
    popup()->onSkip();
    EXPECT_EQ(data->skipCount(), 0);
}

TEST_F(SkipTest, WithTutorialsOnTheNewLevelsPageShowsAfterTheSkip)
{
    gData::getSingleton()->setTutorialAllowed(true);
    skip(0, 3);
    // With tutorials on, the popup stays up with a one-button page showing a single picture.
    EXPECT_EQ(popup()->parent(), layer());
    EXPECT_EQ(texts()[0], "Dangers");
    EXPECT_EQ(shownGroups(), (std::vector<std::string>{"Disable This/Continue"}));
    EXPECT_EQ(popup()->pics().size(), 1u);
}

TEST_F(SkipTest, ResetRewritesEveryPackAndStartsOverWithFourSkipPoints)
{
    gData* data = gData::getSingleton();
    // Level 1 of pack 0 set to 3 and level 4 of pack 1 set to 2, so the reset has statuses to put
    // back.
    reader()->setLevelStatusTo(3, 1, 0);
    reader()->setLevelStatusTo(2, 4, 1);
    data->setCurrPack(1);
    data->setCurrLevel(5);
    data->setNextPack(1);
    data->setNextLevel(6);
    data->setHasContinueValues(true);
    data->setSkipCount(0);
    data->setSkipUsed(true);
    popup()->showResetPacksDialog();
    finishPopIn();
    // The log is captured only around the tap, which must log "i == 0" once and one "RESETING "
    // line per pack.
    LogCapture log;
    tap(320, 90);

    // Every counted pack must have its on-device file after the reset.
    const int packs = reader()->calculatePackCount();
    ASSERT_GT(packs, 1);
    for (int pack = 0; pack < packs; ++pack) {
        const std::string file = reader()->fetchOnDevicePackFilename(pack);
        EXPECT_TRUE(std::filesystem::exists(reader()->getPathForFile(file))) << file;
    }
    EXPECT_EQ(status(0, 1), 1);
    EXPECT_EQ(status(1, 4), 0);
    EXPECT_EQ(data->currPack(), 0);
    EXPECT_EQ(data->currLevel(), 1);
    EXPECT_EQ(data->nextPack(), 0);
    EXPECT_EQ(data->nextLevel(), 1);
    EXPECT_FALSE(data->hasContinueValues());
    EXPECT_EQ(data->skipCount(), 4);
    EXPECT_FALSE(data->skipUsed());
    EXPECT_EQ(popup()->parent(), nullptr);
    // Saved at once: what the next start reads.
    platform::UserDefaults saved(platform::UserDefaults::standardUserDefaults().path());
    EXPECT_EQ(saved.integerForKey(Settings::kSkipCount), 4);
    EXPECT_FALSE(saved.boolForKey(Settings::kContinueEnabled));
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), "i == 0"), 1);
    EXPECT_EQ(std::count_if(log.infos().begin(), log.infos().end(),
                            [](const std::string& line) { return line.starts_with("RESETING "); }),
              packs);
}

TEST_F(SkipTest, AResetStoppedByAPackWithoutLevelsLeavesTheDialogOpen)
{
    TempDir resources;
    // Copies packs 0 to 2 into a temporary resource folder, with pack 1's "levels" replaced by a
    // string, so the reset meets a pack with no levels dictionary.
    for (int pack = 0; pack < 3; ++pack) {
        KxValue resource = reader()->fetchPack(pack);
        if (pack == 1)
            resource.set("levels", "none");
        ASSERT_TRUE(resource.writeToFile(resources.file("pack" + std::to_string(pack) + ".plist")));
    }
    reader()->setLevelStatusTo(3, 1, 0);
    gData* data = gData::getSingleton();
    data->setSkipCount(1);
    popup()->showResetPacksDialog();
    finishPopIn();
    const std::string previous = platform::Bundle::mainBundle().resourcePath();
    // The bundle points at the copies only for the tap, and the previous path is restored right
    // after.
    platform::Bundle::mainBundle().setResourcePath(resources.path());
    LogCapture log;
    tap(320, 90);
    platform::Bundle::mainBundle().setResourcePath(previous);

    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(), "EMPTY LEVELS DICTIONARY!! RETURNING!"),
              log.infos().end());
    EXPECT_EQ(popup()->parent(), layer());
    // The untouched skip count shows the reset stopped before it reached the settings.
    EXPECT_EQ(data->skipCount(), 1);
    tap(160, 90);
    EXPECT_EQ(popup()->parent(), nullptr);
}

}  // namespace
