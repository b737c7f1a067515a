/*
 * Drives the FileReader singleton against temporary resource and documents folders. Packs are
 * written into resources as packN.plist, and the reader builds, upgrades and saves each pack's
 * progress file (pack0.save here) in documents. The fixture points both folders at fresh temp dirs
 * and purges the reader, gData, the run loop and the overlay around each test, so no cached pack,
 * shared value or queued alert crosses tests. shipPack purges the reader after writing, since a
 * reader keeps the packs it has read. win() loads moves and stars into gData and only then asks
 * the reader to record the level, because the reader takes them from gData.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "engine/support/KxResourceFailure.h"
#include "tests/game/support/DamagedFileAlerts.h"
#include "tests/support/FileOpenCounter.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PropertyListFixtures.h"
#include "tests/support/ScopedMaxFileSize.h"
#include "tests/support/TempDir.h"
#include "game/app/PlayerFileAlert.h"
#include "game/app/QuorbitPrototypeAppDelegate.h"
#include "game/app/Settings.h"
#include "game/app/UnfinishedSaves.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/levels/ProgressFile.h"
#include "platform/AlertView.h"
#include "platform/Bundle.h"
#include "platform/Folders.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

// Builds one block dictionary in the shape a pack stores; myState defaults to 0.
KxValue block(int type, int x, int y, int state = 0)
{
    return KxValue::Dictionary{{"block type", type}, {"posX", x}, {"posY", y}, {"myState", state}};
}

// A pack of count levels; level 3 holds stars at (4, 4) and (6, 4) unless stars says otherwise.
KxValue makePack(const std::string& version, int count, std::vector<KxPoint> stars = {{4, 4}, {6, 4}})
{
    // Every level gets the same two blocks, of types 1 and 3, and 10 desired moves. Only level 3
    // adds a type-9 block for each star point, keyed block2 onward, so the stars follow the fixed
    // blocks in order.
    KxValue levels = KxValue::Dictionary{};
    for (int i = 1; i <= count; ++i) {
        KxValue blocks = KxValue::Dictionary{};
        blocks.set("block0", block(1, 1, 1));
        blocks.set("block1", block(3, 9, 1));
        if (i == 3) {
            for (size_t s = 0; s < stars.size(); ++s)
                blocks.set("block" + std::to_string(s + 2), block(9, int(stars[s].x), int(stars[s].y)));
        }
        levels.set(pack::levelKey(i), KxValue::Dictionary{{"desired moves", 10}, {"blocks", blocks}});
    }
    // filename names the progress file the reader creates in documents, and version decides
    // whether progress is rebuilt.
    return KxValue::Dictionary{{"info", KxValue::Dictionary{{"filename", "pack0.save"}, {"version", version}}},
                               {"levels", levels}};
}

class FileReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousResources_ = platform::Bundle::mainBundle().resourcePath();
        platform::Bundle::mainBundle().setResourcePath(resources_.path());
        platform::setDocumentsFolder(documents_.path());
        FileReader::purgeSingleton();
        gData::purgeSingleton();
        // gData starts at pack 1, but these tests use pack 0 to match pack0.plist.
        gData::getSingleton()->setCurrPack(0);
    }
    void TearDown() override
    {
        platform::Bundle::mainBundle().setResourcePath(previousResources_);
        platform::setDocumentsFolder("");
        FileReader::purgeSingleton();
        gData::purgeSingleton();
        // Purging the run loop and the overlay drops anything queued or shown, such as
        // damaged-file alerts, before the next test.
        platform::RunLoop::purgeMainRunLoop();
        platform::Overlay::purgeShared();
    }

    // A pack ships with a new start of the game: a run keeps the packs it has read.
    void shipPack(const KxValue& pack, int number = 0)
    {
        ASSERT_TRUE(pack.writeToFile(resources_.file("pack" + std::to_string(number) + ".plist")));
        // The reader keeps packs it has read, so it is purged to pick up the newly written file.
        FileReader::purgeSingleton();
    }
    FileReader& reader() { return *FileReader::getSingleton(); }
    std::string progressPath() const { return documents_.file("pack0.save"); }
    // Reads the progress file straight from disk rather than through the reader, so tests see what
    // was actually saved.
    KxValue onDisk() const { return KxValue::fromPropertyListFile(progressPath()); }
    KxValue level(int n) const { return onDisk()["levels"][pack::levelKey(n)]; }
    void win(int n, int moves, std::vector<KxPoint> stars = {})
    {
        // The reader takes moves and collected stars from gData, so both are set before the level
        // is recorded.
        gData::getSingleton()->setLevelMoves(moves);
        gData::getSingleton()->setCollectedStars(std::move(stars));
        reader().performFileMaintenanceForLevel(n);
    }

    TempDir resources_;
    TempDir documents_;
    std::string previousResources_;
    DamagedFileAlerts alerts_;
};

} // namespace

TEST_F(FileReaderTest, FirstVisitMakesTheProgressFile)
{
    shipPack(makePack("1", 10));
    // The first call, with no progress file, builds one from the pack and returns what it wrote.
    const KxValue progress = reader().performNecessaryUpdates(0);
    EXPECT_EQ(progress, onDisk());
    EXPECT_EQ(progress["innerVersion"].stringValue(), "1");
    ASSERT_EQ(progress["levels"].size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        const KxValue& entry = progress["levels"][pack::levelKey(i)];
        // Only level 1 opens (status 1) and the rest stay locked (0). Nothing is recorded yet
        // (-1), and desired stars count the star blocks, 2 on level 3.
        EXPECT_EQ(pack::intOf(entry, "status"), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(pack::intOf(entry, "best moves"), -1);
        EXPECT_EQ(pack::intOf(entry, "best stars"), -1);
        EXPECT_EQ(pack::intOf(entry, "desired moves"), 10);
        EXPECT_EQ(pack::intOf(entry, "desired stars"), i == 3 ? 2 : 0);
    }
    // Stars are keyed star01 and star02 in block order and start uncollected.
    const KxValue& stars = progress["levels"]["level03"]["stars"];
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(pack::intOf(stars["star01"], "posX"), 4);
    EXPECT_EQ(pack::intOf(stars["star02"], "posX"), 6);
    EXPECT_EQ(pack::intOf(stars["star01"], "myState"), 0);
    EXPECT_EQ(pack::intOf(stars["star02"], "myState"), 0);
}

TEST_F(FileReaderTest, WinsKeepTheBestMovesAndOpenTheNextLevelOnce)
{
    shipPack(makePack("1", 21));
    reader().performNecessaryUpdates(0);
    // A win marks the level 3 and opens level 2 with status 1.
    win(1, 12);
    EXPECT_EQ(pack::intOf(level(1), "status"), 3);
    EXPECT_EQ(pack::intOf(level(1), "best moves"), 12);
    EXPECT_EQ(pack::intOf(level(2), "status"), 1);
    // Sets level 2 to status 2 (skipped), to check that a later win of level 1 does not reopen it
    // to 1.
    reader().setLevelStatusTo(2, 2, 0);
    win(1, 9);
    EXPECT_EQ(pack::intOf(level(1), "best moves"), 9);
    EXPECT_EQ(pack::intOf(level(2), "status"), 2) << "a skipped next level stays skipped";
    // 11 is worse than the best of 9 and is not kept: best moves only ever goes down.
    win(1, 11);
    EXPECT_EQ(pack::intOf(level(1), "best moves"), 9);

    // In a pack of 21 levels, a win at level 20 leaves level 21 locked.
    win(20, 5);
    EXPECT_EQ(pack::intOf(level(20), "status"), 3);
    EXPECT_EQ(pack::intOf(level(21), "status"), 0) << "level 20 opens nothing";
}

TEST_F(FileReaderTest, CollectedStarsAddUpOverPlays)
{
    shipPack(makePack("1", 10));
    reader().performNecessaryUpdates(0);
    // (12,12) is no star of level 3, so only star02 at (6,4) counts, and best stars is 1.
    win(3, 10, {{6, 4}, {12, 12}});
    EXPECT_EQ(pack::intOf(level(3), "best stars"), 1);
    EXPECT_EQ(pack::intOf(level(3)["stars"]["star02"], "myState"), 1);
    // This play collects only star01, yet best stars becomes 2: collected stars add up over plays
    // instead of counting one play alone.
    win(3, 10, {{4, 4}});
    EXPECT_EQ(pack::intOf(level(3), "best stars"), 2);

    gData::getSingleton()->setCurrLevel(3);
    // Copies the level's best and maximum values into gData, where the checks below read them.
    reader().fetchMaxAndBestValuesForLevel(3);
    EXPECT_EQ(gData::getSingleton()->currentLevelBestStars(), 2);
    EXPECT_EQ(gData::getSingleton()->currentLevelMaxStars(), 2);
    EXPECT_EQ(gData::getSingleton()->currentLevelBestMoves(), 10);
    EXPECT_EQ(gData::getSingleton()->currentLevelMaxMoves(), 10);
    // Level 3 on target with 2 of 2 stars scores 1. As the only won level of 10, it gives the pack
    // 10.
    EXPECT_FLOAT_EQ(reader().fetchCompletionPercentForLevelNumber(0), 1);
    EXPECT_FLOAT_EQ(reader().fetchCompletionPercentForPack(0), 10);
}

// The head-up display and the results box add the collected stars to these counts.
TEST_F(FileReaderTest, HandEditedStarCountsAreReadWithinTheLevelsStars)
{
    shipPack(makePack("1", 10));
    reader().performNecessaryUpdates(0);
    struct Case {
        int bestStars, desiredStars, readBest, readMax;
    };
    // Out-of-range counts are clamped on reading: a best above the maximum reads as that maximum,
    // a negative best reads as -1 and a negative maximum as 0.
    for (const Case& c : {Case{INT32_MAX, 2, 2, 2}, Case{INT32_MAX, INT32_MAX, 384, 384}, Case{INT32_MIN, 2, -1, 2},
                          Case{-1, -7, -1, 0}}) {
        KxValue progress = onDisk();
        KxValue entry = progress["levels"]["level03"];
        entry.set("best stars", c.bestStars);
        entry.set("desired stars", c.desiredStars);
        // entry is a separate value, so the edited copy is put back through the mutable dictionary
        // before writing.
        progress.mutableDictionary()->at("levels").set("level03", entry);
        ASSERT_TRUE(progress.writeToFile(progressPath()));
        reader().fetchMaxAndBestValuesForLevel(3);
        EXPECT_EQ(gData::getSingleton()->currentLevelBestStars(), c.readBest) << c.bestStars;
        EXPECT_EQ(gData::getSingleton()->currentLevelMaxStars(), c.readMax) << c.desiredStars;
    }
}

TEST_F(FileReaderTest, NewerPackVersionRebuildsKeepingProgress)
{
    shipPack(makePack("1.9", 10));
    reader().performNecessaryUpdates(0);
    win(1, 12);
    win(3, 10, {{4, 4}, {6, 4}});

    // Version 1.10 moves one star, keeps the other and adds a level.
    shipPack(makePack("1.10", 11, {{4, 4}, {8, 8}, {9, 9}}));
    // "1.10" counts as newer than "1.9", so versions compare part by part as numbers, not as text.
    const KxValue progress = reader().performNecessaryUpdates(0);
    EXPECT_EQ(progress, onDisk());
    EXPECT_EQ(progress["innerVersion"].stringValue(), "1.10");
    EXPECT_EQ(pack::intOf(level(1), "status"), 3);
    EXPECT_EQ(pack::intOf(level(1), "best moves"), 12);
    EXPECT_EQ(pack::intOf(level(2), "status"), 1);
    // The star at (4,4) keeps its collected state as star01. star02 now sits at (8,8) and starts
    // uncollected, so best stars drops from 2 to 1 and desired stars becomes 3.
    EXPECT_EQ(pack::intOf(level(3), "best stars"), 1);
    EXPECT_EQ(pack::intOf(level(3), "desired stars"), 3);
    EXPECT_EQ(pack::intOf(level(3)["stars"]["star01"], "myState"), 1);
    EXPECT_EQ(pack::intOf(level(3)["stars"]["star02"], "myState"), 0);
    // A level added by an update is locked with best moves 0, not the -1 of a first visit.
    EXPECT_EQ(pack::intOf(level(11), "status"), 0);
    EXPECT_EQ(pack::intOf(level(11), "best moves"), 0);
}

// Whatever is asked of it, a pack is read once in a run and kept until the reader is purged
// (the next run); a missing pack is looked for again at the next ask.
TEST_F(FileReaderTest, APackIsReadOnceARun)
{
    shipPack(makePack("1", 10));
    const std::string path = resources_.file("pack0.plist");
    // Counts opens of each path from here on, to check that the reads below touch the pack file
    // once.
    FileOpenCounter counter;
    reader().performNecessaryUpdates(0);
    win(1, 12);
    EXPECT_EQ(reader().fetchOnDevicePackFilename(0), "pack0.save");
    EXPECT_EQ(reader().fetchStatusForCurrentLevel(2), 1);
    EXPECT_EQ(counter.opens(path), 1);

    // Overwrites the pack mid-run; the kept copy still has 10 levels until the reader is purged.
    ASSERT_TRUE(makePack("2", 3).writeToFile(path));
    EXPECT_EQ(reader().fetchPack(0)["levels"].size(), 10u) << "changed under the running game";
    FileReader::purgeSingleton();
    EXPECT_EQ(reader().fetchPack(0)["levels"].size(), 3u);
    // The second open comes only from the purge.
    EXPECT_EQ(counter.opens(path), 2);

    // Captures the log written for the missing pack1.
    LogCapture log;
    // A missing pack is not remembered as missing: once pack1.plist appears, the next fetch reads
    // it.
    EXPECT_TRUE(reader().fetchPack(1).isNull());
    ASSERT_TRUE(makePack("1", 2).writeToFile(resources_.file("pack1.plist")));
    EXPECT_EQ(reader().fetchPack(1)["levels"].size(), 2u);
}

TEST_F(FileReaderTest, TheSameVersionIsReturnedUnwritten)
{
    shipPack(makePack("1.10", 10));
    const KxValue first = reader().performNecessaryUpdates(0);
    // Sets the file's time an hour back, so any rewrite would show as a changed time.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(progressPath(), old);
    shipPack(makePack("1.9", 10));
    EXPECT_EQ(reader().performNecessaryUpdates(0), first) << "an older pack changes nothing";
    shipPack(makePack("1.10", 10));
    EXPECT_EQ(reader().performNecessaryUpdates(0), first);
    // The unchanged time shows that neither call rewrote the file.
    EXPECT_EQ(std::filesystem::last_write_time(progressPath()), old);
}

TEST_F(FileReaderTest, DamagedProgressIsKeptAsideAndMadeAnew)
{
    shipPack(makePack("1", 10));
    // Three kinds of damage: no property list, levels that are not a dictionary, and a fixture
    // file. Each is kept aside as .corrupt, then .corrupt.2, then .corrupt.3, because the earlier
    // copies stay in the folder.
    const std::pair<std::string, const char*> damages[] = {
        {"not a property list", "pack0.save.corrupt"},
        {"<plist><dict><key>levels</key><string>x</string></dict></plist>", "pack0.save.corrupt.2"},
        {fixtures::keyRunningIntoTrailer(), "pack0.save.corrupt.3"}};
    for (const auto& [damage, keptAs] : damages) {
        std::ofstream(progressPath()) << damage;
        LogCapture log;
        const KxValue progress = reader().performNecessaryUpdates(0);
        EXPECT_TRUE(log.hasError("kept as")) << damage;
        EXPECT_EQ(pack::intOf(progress["levels"]["level01"], "status"), 1);
        EXPECT_EQ(progress, onDisk());
        EXPECT_TRUE(std::filesystem::exists(documents_.file(keptAs)));

        // The player is told once which file it was and where it is kept.
        reader().performNecessaryUpdates(0);
        platform::RunLoop::mainRunLoop().runOnce();
        const std::vector<KxRef<platform::AlertView>> alerts = platform::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << damage;
        EXPECT_EQ(alerts[0]->title(), "Progress damaged");
        EXPECT_EQ(alerts[0]->message(), "Your progress file pack0.save in " +
                                            PlayerFileAlert::shownFolderBesideReason(documents_.path(), "") +
                                            " could not be read. It is kept there as " + keptAs +
                                            ", and the pack's progress starts again.");
        // Dismissing the alert leaves none behind for the next kind's count.
        alerts[0]->clickButton(0);
    }
}

// In a documents folder it cannot write, a damaged progress file stays where it is: the player
// is told so once, besides that the progress cannot be saved, and the pack starts again.
TEST_F(FileReaderTest, DamagedProgressThatCannotBeMovedIsSaidToBeLeftWhereItIs)
{
    shipPack(makePack("1", 10));
    std::ofstream(progressPath()) << "not a property list";
    // 0500 leaves the owner read and search access but no write, so nothing can be created,
    // renamed or removed in the folder.
    std::filesystem::permissions(documents_.path(), std::filesystem::perms(0500));
    LogCapture log;
    {
        HeldToPermissions held;
        for (int visit = 0; visit < 2; ++visit)
            EXPECT_EQ(pack::intOf(reader().performNecessaryUpdates(0)["levels"]["level01"], "status"), 1);
        gData::getSingleton()->setCurrLevel(1);
        win(1, 10);
        // The win still opens level 2 in memory, although nothing can be saved.
        EXPECT_EQ(reader().fetchStatusForCurrentLevel(2), 1);
    }
    // Write access comes back so the alerts can be shown and the temp dir removed.
    std::filesystem::permissions(documents_.path(), std::filesystem::perms::owner_all);
    platform::RunLoop::mainRunLoop().runOnce();
    std::vector<std::pair<std::string, std::string>> shown;
    for (const KxRef<platform::AlertView>& alert : platform::AlertView::visibleAlerts())
        shown.emplace_back(alert->title(), alert->message());
    const std::string folder = PlayerFileAlert::shownFolder(documents_.path());
    EXPECT_THAT(shown, testing::UnorderedElementsAre(
                           std::pair<std::string, std::string>(
                               "Progress damaged", "Your progress file pack0.save in " +
                                                       PlayerFileAlert::shownFolderBesideReason(documents_.path(), "") +
                                                       " could not be read. It could not be moved aside either, so "
                                                       "it is left where it is, and the pack's progress starts again."),
                           std::pair<std::string, std::string>(
                               PlayerFileAlert::kProgressUnsavedTitle,
                               "Your progress cannot be saved in " + folder +
                                   ". You can play on, but it will be lost when the game ends.")));
    // The damaged file stays byte for byte as written, and no .corrupt copy exists.
    std::ifstream left(progressPath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "not a property list");
    EXPECT_FALSE(std::filesystem::exists(progressPath() + ".corrupt"));
}

TEST_F(FileReaderTest, MissingProgressReadsAsNothingAndIsRebuiltForAWin)
{
    shipPack(makePack("1", 10));
    gData::getSingleton()->setCurrLevel(1);
    // No performNecessaryUpdates runs first. With no progress file, the status reads as 0, the
    // stars as null and the pack as 0 percent.
    EXPECT_EQ(reader().fetchStatusForCurrentLevel(1), 0);
    EXPECT_TRUE(reader().fetchStarsForCurrentLevel(3).isNull());
    EXPECT_EQ(reader().fetchCompletionPercentForPack(0), 0);
    // The win builds the file, recording level 1 as won and level 2 as open.
    win(1, 10);
    EXPECT_EQ(reader().fetchStatusForCurrentLevel(1), 3);
    EXPECT_EQ(reader().fetchStatusForCurrentLevel(2), 1);
}

TEST_F(FileReaderTest, PacksWithoutLevelsOrWithAnEscapingFileNameWriteNothing)
{
    LogCapture log;
    // This case has no pack file at all.
    EXPECT_TRUE(reader().performNecessaryUpdates(0).isNull()) << "no pack at all";
    shipPack(KxValue::Dictionary{{"info", KxValue::Dictionary{{"filename", "pack0.save"}}}});
    EXPECT_TRUE(reader().performNecessaryUpdates(0).isNull());
    EXPECT_EQ(log.infos().back(), "EMPTY LEVELS DICTIONARY!! RETURNING!");
    // Each name leaves the documents folder, names nothing or points into a subfolder, so none may
    // be written.
    for (const char* name : {"../escape.plist", "", "..", "sub/file"}) {
        KxValue pack = makePack("1", 2);
        pack.set("info", KxValue::Dictionary{{"filename", name}, {"version", "1"}});
        shipPack(pack);
        EXPECT_TRUE(reader().performNecessaryUpdates(0).isNull()) << name;
    }
    // Nothing at all reached the documents folder.
    EXPECT_TRUE(std::filesystem::is_empty(documents_.path()));
}

namespace {

// Reports go into this file-scope store, since record is a static function with no object to write
// into.
std::vector<std::pair<std::string, std::string>> unusablePacks;

// Records the resources reported unusable while it lives.
struct UnusableRecorder {
    // Installs record as the handler and keeps the one it replaces, for the destructor to put
    // back.
    UnusableRecorder() : previous(kxSetResourceFailureHandler(record)) { unusablePacks.clear(); }
    ~UnusableRecorder() { kxSetResourceFailureHandler(previous); }
    static void record(const std::string& path, const std::string& reason) { unusablePacks.emplace_back(path, reason); }
    KxResourceFailureHandler previous;
};

} // namespace

// A pack file that is there but is no pack (or no file) is reported as an unusable resource,
// with the first error of its reading as the reason; a good pack and a missing one are not.
TEST_F(FileReaderTest, APackFileThatIsNoPackIsReportedAsAnUnusableResource)
{
    UnusableRecorder recorder;
    KxValue noFileName = makePack("1", 2);
    noFileName.set("info", KxValue::Dictionary{{"version", "1"}});
    KxValue escaping = makePack("1", 2);
    escaping.set("info", KxValue::Dictionary{{"filename", "../progress"}});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each reason is matched as a substring of the reported text, so a reason may carry more
    // detail after it.
    const std::vector<Case> cases = {
        {"random bytes", std::vector<uint8_t>(512, 0xa7), "Property list"},
        {"an empty file", {}, "Property list: no data"},
        {"a list", KxValue(KxValue::Array{1, 2}).toPropertyList(), "pack0.plist is no dictionary"},
        {"no levels", KxValue(KxValue::Dictionary{{"info", makePack("1", 1)["info"]}}).toPropertyList(),
         "pack0.plist has no levels"},
        {"no level in its levels", makePack("1", 0).toPropertyList(), "pack0.plist has no levels"},
        {"no progress file name", noFileName.toPropertyList(), "pack0.plist names no progress file"},
        {"a progress file name outside the folder", escaping.toPropertyList(), "pack0.plist names no progress file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unusablePacks.clear();
        // Written in binary so the bytes land unchanged; the empty case leaves an empty file.
        std::ofstream(resources_.file("pack0.plist"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        FileReader::purgeSingleton();
        LogCapture log;
        // The pack is read twice but one report is expected: the failure is reported when the pack
        // is first read, not on each ask.
        reader().fetchPack(0);
        reader().fetchPack(0);
        ASSERT_EQ(unusablePacks.size(), 1u) << "reported when first read";
        EXPECT_EQ(unusablePacks[0].first, resources_.file("pack0.plist"));
        EXPECT_NE(unusablePacks[0].second.find(c.reason), std::string::npos) << unusablePacks[0].second;
    }
    // So is a pack that is no file, looked at without waiting on it.
    const std::string pack = resources_.file("pack0.plist");
    // A folder and a named pipe stand at the pack's path. Opening a pipe for reading waits for a
    // writer, so this test would hang if the reader opened it to read.
    const std::pair<std::function<void()>, const char*> noFiles[] = {
        {[&] { std::filesystem::create_directory(pack); }, "not a regular file (a folder)"},
        {[&] { ASSERT_EQ(mkfifo(pack.c_str(), 0600), 0); }, "not a regular file (a pipe)"},
    };
    for (const auto& [make, reason] : noFiles) {
        SCOPED_TRACE(reason);
        // Clears whatever the previous case left at the path.
        std::filesystem::remove(pack);
        make();
        FileReader::purgeSingleton();
        unusablePacks.clear();
        LogCapture log;
        reader().fetchPack(0);
        ASSERT_EQ(unusablePacks.size(), 1u);
        EXPECT_NE(unusablePacks[0].second.find(reason), std::string::npos) << unusablePacks[0].second;
    }
    std::filesystem::remove(pack);
    unusablePacks.clear();
    // A good pack is read with no report. After its removal, the missing pack reads as null, also
    // with no report.
    shipPack(makePack("1", 1));
    EXPECT_EQ(reader().fetchPack(0)["info"]["filename"].stringValue(), "pack0.save");
    std::filesystem::remove(resources_.file("pack0.plist"));
    FileReader::purgeSingleton();
    LogCapture log;
    EXPECT_TRUE(reader().fetchPack(0).isNull());
    EXPECT_TRUE(unusablePacks.empty());
}

TEST_F(FileReaderTest, PackCountCountsPropertyListsNamedPack)
{
    // pack0 to pack8 make nine files, and packaging.plist makes 10. other.plist and pack9.png do
    // not count.
    for (int i = 0; i <= 8; ++i)
        shipPack(makePack("1", 1), i);
    ASSERT_TRUE(makePack("1", 1).writeToFile(resources_.file("packaging.plist")));
    ASSERT_TRUE(makePack("1", 1).writeToFile(resources_.file("other.plist")));
    std::ofstream(resources_.file("pack9.png")) << "x";
    EXPECT_EQ(reader().calculatePackCount(), 10);
}

TEST_F(FileReaderTest, ResetReplacesEveryProgressFile)
{
    shipPack(makePack("2", 10));
    reader().performNecessaryUpdates(0);
    win(1, 4);
    // Reset writes fresh progress from the pack: level 1 goes back to open with no best, and the
    // version stays at the pack's "2".
    reader().resetProgressFiles();
    EXPECT_EQ(pack::intOf(level(1), "status"), 1);
    EXPECT_EQ(pack::intOf(level(1), "best moves"), -1);
    EXPECT_EQ(onDisk()["innerVersion"].stringValue(), "2");
}

TEST_F(FileReaderTest, MovesAndStarsAreSavedEachAloneForTheCurrentLevel)
{
    shipPack(makePack("1", 10));
    reader().performNecessaryUpdates(0);
    gData* data = gData::getSingleton();
    data->setCurrLevel(3);
    data->setLevelMoves(14);
    data->setCollectedStars({{6, 4}});
    // Saves only the best moves: the star stays unrecorded and level 3 is not marked won.
    reader().saveMovesForCurrentLevel(0);
    EXPECT_EQ(pack::intOf(level(3), "best moves"), 14);
    EXPECT_EQ(pack::intOf(level(3), "best stars"), -1) << "moves only";
    EXPECT_EQ(pack::intOf(level(3), "status"), 0) << "not a win";
    data->setLevelMoves(16);
    // 16 is worse than 14, so it is not kept.
    reader().saveMovesForCurrentLevel(0);
    EXPECT_EQ(pack::intOf(level(3), "best moves"), 14);

    // Saves only the stars. (6,4) is star02, so best stars becomes 1, while moves are left alone
    // and level 4 stays locked.
    reader().saveStarsForCurrentLevel(0);
    EXPECT_EQ(pack::intOf(level(3), "best stars"), 1);
    EXPECT_EQ(pack::intOf(level(3)["stars"]["star02"], "myState"), 1);
    EXPECT_EQ(pack::intOf(level(3), "best moves"), 14) << "stars only";
    EXPECT_EQ(pack::intOf(level(4), "status"), 0);
}

TEST_F(FileReaderTest, ASavedDictionaryIsWrittenAndBecomesTheFallbackSettings)
{
    // Points the config folder at documents and reloads the defaults, so the saved dictionary and
    // the settings sit in one temp folder.
    platform::setConfigFolder(documents_.path());
    platform::UserDefaults::resetStandardUserDefaults();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(5, "kept");
    const KxValue saved = KxValue::Dictionary{{"kept", 1}, {"fallback", "yes"}};
    LogCapture log;
    // Writes the dictionary into documents and makes its values the fallback for keys the defaults
    // do not hold.
    EXPECT_TRUE(reader().saveDictionary(saved));
    EXPECT_EQ(KxValue::fromPropertyListFile(documents_.file(FileReader::kDictionaryFile)), saved);
    EXPECT_EQ(defaults.integerForKey("kept"), 5) << "a value of its own wins";
    EXPECT_EQ(defaults.stringForKey("fallback"), "yes");
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"SAVING DICTIONARY...", "DICTIONARY SAVED PROPERLY "}));

    // A folder that cannot take the file.
    std::filesystem::remove_all(documents_.path());
    // A regular file standing at the folder path makes the write fail.
    std::ofstream(documents_.path()) << "not a folder";
    LogCapture failing;
    EXPECT_FALSE(reader().saveDictionary(saved));
    EXPECT_EQ(failing.infos().back(), "ERROR IN SAVEDICTIONARY !");
    // The defaults and the config folder are reset so later tests do not read this folder.
    platform::UserDefaults::resetStandardUserDefaults();
    platform::setConfigFolder("");
}

// A NUL in a string and a date in the year 10000 have no XML spelling: the files holding
// them still save whole after a win, in binary, with nothing said about the folder.
TEST_F(FileReaderTest, FilesHoldingWhatXmlCannotSpellSaveWholeAfterAWin)
{
    // Built with an explicit length so the NUL stays inside the string.
    const KxValue note(std::string("a\0b", 3));
    const KxValue when = KxValue::date(252423993600.0);
    TempDir config;
    platform::setConfigFolder(config.path());
    const std::string settingsPath = config.file(platform::UserDefaults::kFileName);
    // The settings file is written before the defaults are reloaded from it.
    ASSERT_TRUE(KxValue(KxValue::Dictionary{{"note", note}, {"when", when}}).writeToFile(settingsPath));
    platform::UserDefaults::resetStandardUserDefaults();
    shipPack(makePack("1", 10));
    KxValue progress = reader().performNecessaryUpdates(0);
    progress.set("note", note);
    progress.set("when", when);
    // Progress carries the same two values, so both saves after the win must handle them.
    ASSERT_TRUE(progress.writeToFile(progressPath()));

    gData::getSingleton()->setCurrLevel(1);
    gData::getSingleton()->setNextLevel(2);
    // With continue values set, the saved last-played level is the next level, 2, as checked
    // below.
    gData::getSingleton()->setHasContinueValues(true);
    win(1, 12);
    QuorbitPrototypeAppDelegate::saveSettings();

    // No alert means neither file was reported as unsaved.
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(pack::intOf(level(1), "status"), progress::kCompleted);
    EXPECT_EQ(onDisk()["note"], note);
    EXPECT_EQ(onDisk()["when"], when);
    const KxValue settings = KxValue::fromPropertyListFile(settingsPath);
    EXPECT_EQ(settings[Settings::kLastPlayedLevel].intValue(), 2);
    EXPECT_EQ(settings["note"], note);
    EXPECT_EQ(settings["when"], when);
    platform::UserDefaults::resetStandardUserDefaults();
    platform::setConfigFolder("");
}

// Progress of which no list reads back is not saved: the player's file (its level01 and 20,000
// two-byte references to one 100-character string) stays as it was, the player is told it is too
// large (the folder could be written), and the win counts in memory. Shared, the references take more memory to read than a list of their
// size may; each written again, the list passes the largest file a loader takes (lowered to
// 1 MiB), and so would its XML.
TEST_F(FileReaderTest, ProgressOfWhichNoListReadsBackIsSaidNotSavedAndTheFileKept)
{
    using fixtures::ref;
    shipPack(makePack("1", 10));
    const std::string list = fixtures::binaryList({
        "\xd3" + ref(1) + ref(2) + ref(3) + ref(4) + ref(11) + ref(5),
        "\x5cinnerVersion", "\x54kept", "\x56levels", "\x51" "1",
        "\xd1" + ref(6) + ref(7), "\x57level01", "\xd1" + ref(8) + ref(9), "\x56status", "\x10\x01",
        "\x5f\x10\x64" + std::string(100, 'k'), fixtures::arrayOfReferences(20000, 10),
    });
    // Written in binary so the bytes reach disk unchanged.
    std::ofstream(progressPath(), std::ios::binary) << list;
    // Lowers the largest file a loader takes to 1 MiB (1 << 20 bytes) for the rest of this test.
    ScopedMaxFileSize lowered(size_t(1) << 20);
    gData::getSingleton()->setCurrLevel(1);
    LogCapture log;
    win(1, 10);
    // The win is refused on disk with this logged reason but kept in memory, as the status read
    // next shows.
    EXPECT_TRUE(log.hasError("no list of it reads back: more than 1 MB,"));
    EXPECT_EQ(reader().fetchStatusForCurrentLevel(1), progress::kCompleted);
    std::ifstream kept(progressPath(), std::ios::binary);
    // The file still holds exactly the bytes written before the win.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), list);
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), PlayerFileAlert::kProgressUnsavedTitle);
    EXPECT_EQ(alerts[0]->message(), "Your progress is too large to be saved in a form the game can read back. You can "
                                    "play on, but it will be lost when the game ends.");
}

// The documents folder may be shared with the user's own files and other programs': only the
// game's marker on the name of a file the game saves there marks a leftover of its own.
TEST_F(FileReaderTest, AtLaunchOnlyTheGamesOwnUnfinishedSavesGo)
{
    shipPack(makePack("1", 2));
    // Each leftover is the hidden name of a file the game saves, followed by the game's marker and
    // a six-character suffix.
    const std::vector<std::string> leftovers = {".pack0.save.quorbit-tmp-Ab12Cd",     ".GP.plist.quorbit-tmp-Zx81Qq",
                                                ".analytics.plist.quorbit-tmp-000000", ".news.im.quorbit-tmp-aaaaaa",
                                                ".banner.ban.quorbit-tmp-B4nn3r",     ".gamecenter.plist.quorbit-tmp-9z9z9z"};
    // Names with another marker, with the game's marker on names it does not save (a pack's
    // .plist, my.plist), and the real files must all stay.
    const std::vector<std::string> others = {".notes.txt.tmp-backup",           ".thesis.tmp-final1",
                                             ".GP.plist.tmp-Ab12Cd",            ".pack0.plist.quorbit-tmp-Ab12Cd",
                                             ".my.plist.quorbit-tmp-Ab12Cd",    "pack0.save",
                                             "GP.plist"};
    for (const auto& names : {leftovers, others})
        for (const std::string& name : names)
            std::ofstream(documents_.file(name)) << "half";
    TempDir elsewhere;
    std::ofstream(elsewhere.file("draft.txt")) << "kept";
    // A link carrying a leftover's name is left in place with its target, and it is not counted
    // among the removals.
    std::filesystem::create_symlink(elsewhere.file("draft.txt"), documents_.file(".news.im.quorbit-tmp-L1nk00"));

    // The returned count is the number removed: the six leftovers and not the link.
    EXPECT_EQ(removeUnfinishedSaves(), int(leftovers.size()));
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(documents_.file(name))) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(std::filesystem::exists(documents_.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(documents_.file(".news.im.quorbit-tmp-L1nk00")));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.file("draft.txt")));
}
