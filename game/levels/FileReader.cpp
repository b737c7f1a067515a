/*
 * Keeps level-pack resources and per-pack progress dictionaries in step. performNecessaryUpdates
 * reads a pack (cached in packs_) and its progress through readProgress, generates or regenerates
 * the progress when it is absent or older than the pack's version, and stores the result. The
 * record helpers and setLevelStatusTo go through it before changing one level entry and writing
 * back through writeProgress and storeProgress. Failed writes wait in unsaved_ by path, and
 * readProgress answers from there first. The query methods read the current pack from gData on
 * each call, and the rest drives the editor's save panel, whose fields are made at construction
 * and whose panel is built lazily.
 */
#include "FileReader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "LevelExport.h"
#include "LevelSavePanel.h"
#include "PackFormat.h"
#include "ProgressFile.h"
#include "game/app/PlayerFileAlert.h"
#include "game/core/Board.h"
#include "game/core/DebugLevel.h"
#include "game/app/Settings.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/MailSender.h"
#include "platform/Bundle.h"
#include "platform/DamagedFile.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/Overlay.h"
#include "platform/UserDefaults.h"

namespace {

constexpr const char* kNoLevels = "EMPTY LEVELS DICTIONARY!! RETURNING!";

// The resource name for a pack number, e.g. 3 gives "pack3".
std::string packResourceName(int pack)
{
    return "pack" + std::to_string(pack);
}

// A version as text, whatever the list holds.
std::string versionText(const KxValue& version)
{
    // Strings pass through unchanged and numbers go through integerValue; any other kind gives "",
    // which is then what compareVersions receives.
    if (version.isString())
        return version.stringValue();
    if (version.isNumber())
        return std::to_string(version.integerValue());
    return {};
}

// The progress dictionary at path: null when missing, and when damaged or unreadable, after
// the file has been kept aside (the player is told: PlayerFileAlert).
KxValue readOrKeepAside(const std::string& path)
{
    KxValue progress;
    // The callback answers false when progress::read yields null, so that bytes which parse to
    // nothing count as unreadable rather than as a file that is present.
    platform::readPlayerFile(path, platform::DamagedFileKind::Progress, [&progress](std::span<const uint8_t> bytes) {
        progress = progress::read(bytes);
        return !progress.isNull();
    });
    return progress;
}

// The names of the application's property-list resources that begin with "pack", in the
// order the folder lists them.
std::vector<std::string> packResourceFiles()
{
    std::vector<std::string> names;
    std::error_code error;
    // Built with an error_code, the iterator turns a missing or unreadable resource folder into an
    // empty list instead of an exception, so calculatePackCount is then 0.
    for (const auto& entry : std::filesystem::directory_iterator(platform::Bundle::mainBundle().resourcePath(), error)) {
        const std::filesystem::path& path = entry.path();
        // Both tests must hold: "pack2.plist" and "packing.plist" count, while "pack2.json" and
        // "levels.plist" do not.
        if (path.extension() == ".plist" && path.filename().string().starts_with("pack"))
            names.push_back(path.filename().string());
    }
    return names;
}

} // namespace

FileReader::FileReader() = default;

FileReader::~FileReader()
{
    // host_ is set only once setupForWindow has run, so a reader whose panel was never built
    // leaves the overlay untouched.
    if (host_)
        platform::Overlay::shared().removeView(host_.get());
}

KxRef<TextField> FileReader::makeField(const std::string& text)
{
    // The fields are member initializers, so this runs during construction; the delegate routes
    // edits and Return to this reader's TextFieldDelegate methods.
    KxRef<TextField> field = TextField::fieldWithSize({120, 30}, LevelSavePanel::kFontSize);
    field->setText(text);
    field->setDelegate(this);
    return field;
}

FileReader* FileReader::getSingleton()
{
    return KxSingleton<FileReader>::shared();
}

void FileReader::purgeSingleton()
{
    KxSingleton<FileReader>::purge();
}

std::string FileReader::getPathForFile(const std::string& name) const
{
    // The name is not checked here; progressPathFor vets pack file names before calling this.
    return platform::documentsFolder() + "/" + name;
}

bool FileReader::theFileExistsAtPath(const std::string& path) const
{
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, error);
}

int FileReader::calculatePackCount() const
{
    // The resource folder is listed again on every call; nothing is cached.
    return int(packResourceFiles().size());
}

const KxValue& FileReader::fetchPack(int pack) const
{
    return fetchPackResource(packResourceName(pack));
}

const KxValue& FileReader::fetchPackResource(const std::string& name) const
{
    return packs_.pack(name);
}

std::string FileReader::fetchOnDevicePackFilename(int pack) const
{
    return fetchPack(pack)["info"]["filename"].stringValue();
}

std::string FileReader::progressPathFor(const KxValue& packResource) const
{
    const std::string& name = packResource["info"]["filename"].stringValue();
    // A refused name, e.g. "../x.plist", yields "", and every caller then skips both reading and
    // writing.
    if (!platform::isPlainFileName(name)) {
        KXLOGERROR("Level pack: its progress file name \"%s\" is not a plain file name", name.c_str());
        return {};
    }
    return getPathForFile(name);
}

KxValue FileReader::fetchOnDevicePack(int pack) const
{
    const std::string path = progressPathFor(fetchPack(pack));
    // An unusable file name gives null without touching the disk.
    return path.empty() ? KxValue() : readProgress(path);
}

KxValue FileReader::readProgress(const std::string& path) const
{
    // A copy that failed to write this run takes precedence over the older file on disk, so play
    // keeps seeing its own changes.
    if (const auto kept = unsaved_.find(path); kept != unsaved_.end())
        return kept->second;
    return readOrKeepAside(path);
}

void FileReader::storeProgress(const std::string& path, const KxValue& progress)
{
    KxValue::WriteFailure failure;
    // A successful write drops any kept copy, so later reads go back to the file.
    if (progress.writeToFile(path, KxValue::Format::XmlOrBinary, failure)) {
        unsaved_.erase(path);
        return;
    }
    // Each later failure for the same path replaces the kept copy with the newest progress.
    unsaved_[path] = progress;
    // toldUnsaved_ is never reset, so only the first failed write of the run, for any path, raises
    // the alert.
    if (toldUnsaved_)
        return;
    toldUnsaved_ = true;
    // The parent folder of the path is passed to the alert.
    PlayerFileAlert::showUnsaved(PlayerFileAlert::kProgressUnsavedTitle, PlayerFileAlert::kProgressUnsavedMessage,
                                 PlayerFileAlert::kProgressTooLargeMessage,
                                 std::filesystem::path(path).parent_path().string(), failure);
}

KxValue FileReader::performNecessaryUpdates(int pack)
{
    const KxValue& packResource = fetchPack(pack);
    const KxValue& packLevels = packResource["levels"];
    // Without a levels dictionary nothing is read or written, and callers get null.
    if (!packLevels.isDictionary()) {
        KXLOG("%s", kNoLevels);
        return {};
    }
    const std::string path = progressPathFor(packResource);
    if (path.empty())
        return {};
    const std::string filename = packResource["info"]["filename"].stringValue();
    const KxValue& version = packResource["info"]["version"];

    KxValue levels;
    // This may be the copy kept in memory after a failed write, not the file.
    KxValue onDevice = readProgress(path);
    if (onDevice.isNull()) {
        GAMELOG_DEBUG("ON DEVICE PACK FILE %s NOT PRESENT, GENERATING!", filename.c_str());
        levels = progress::generate(packLevels);
    } else {
        const std::string inner = versionText(onDevice["innerVersion"]);
        GAMELOG_DEBUG("ON DEVICE PACK FILE %s FOUND!", filename.c_str());
        GAMELOG_DEBUG("inFileVersion : %s\tonDeviceVersion : %s", versionText(version).c_str(), inner.c_str());
        // A result of zero or less counts as no update needed, and the progress is returned
        // without being rewritten; e.g. pack "1.2" against stored "1.2" is returned as is, while
        // pack "1.3" leads to regenerate.
        if (pack::compareVersions(versionText(version), inner) <= 0) {
            GAMELOG_DEBUG("WE DONT NEED TO UPDATE...");
            return onDevice;
        }
        GAMELOG_DEBUG("WE NEED TO UPDATE!");
        levels = progress::regenerate(onDevice, packLevels);
    }
    KxValue updated = KxValue::Dictionary{};
    // A pack without a version stores "", so innerVersion is always present and versionText later
    // reads it as "".
    updated.set("innerVersion", version.isNull() ? KxValue("") : version);
    updated.set("levels", std::move(levels));
    // The result is stored (or kept in memory) before it is returned, so what the caller gets
    // matches what later reads see.
    storeProgress(path, updated);
    return updated;
}

KxValue FileReader::generateDeviceFileFromPack(const KxValue& packLevels)
{
    return progress::generate(packLevels);
}

KxValue FileReader::regenerateDeviceFileFromPack(const KxValue& oldProgress, const KxValue& withNewLevels)
{
    return progress::regenerate(oldProgress, withNewLevels);
}

void FileReader::writeProgress(int pack, const KxValue& progress)
{
    // The path is recomputed from the pack, so a pack whose file name is refused writes nothing.
    const std::string path = progressPathFor(fetchPack(pack));
    if (!path.empty())
        storeProgress(path, progress);
}

void FileReader::performFileMaintenanceForLevel(int level)
{
    KXLOG(" SAVING ALL LEVEL DETAILS!...");
    gData* data = gData::getSingleton();
    // recordLevel answers true only when the record step found the level and the write was issued,
    // so DONE is logged only then.
    if (recordLevel(level, "win", [data](KxValue& progress, int won) {
            return progress::recordWin(progress, won, data->levelMoves(), data->collectedStars());
        }))
        KXLOG(" SAVING ALL LEVEL DETAILS!...DONE");
}

bool FileReader::recordLevel(int level, const char* what, const std::function<bool(KxValue&, int)>& record)
{
    // The pack comes from gData, not from a parameter.
    const int pack = gData::getSingleton()->currPack();
    // The progress is brought up to date with the pack first, so the record step works on entries
    // that match the pack's current levels.
    KxValue progress = performNecessaryUpdates(pack);
    if (progress.isNull())
        return false;
    // A false answer from the record step means the level has no entry, and nothing is written.
    if (!record(progress, level)) {
        KXLOGERROR("Progress of pack %d has no level %d to record its %s", pack, level, what);
        return false;
    }
    writeProgress(pack, progress);
    return true;
}

// The argument is ignored; the level is gData's current one.
void FileReader::saveMovesForCurrentLevel(int)
{
    gData* data = gData::getSingleton();
    recordLevel(data->currLevel(), "moves", [data](KxValue& progress, int level) {
        return progress::recordBestMoves(progress, level, data->levelMoves());
    });
}

void FileReader::saveStarsForCurrentLevel(int)
{
    gData* data = gData::getSingleton();
    recordLevel(data->currLevel(), "stars", [data](KxValue& progress, int level) {
        return progress::recordStars(progress, level, data->collectedStars());
    });
}

bool FileReader::saveDictionary(const KxValue& dictionary)
{
    KXLOG("SAVING DICTIONARY...");
    // The defaults are registered before the file is written, so they are in place even when the
    // write fails.
    platform::UserDefaults::standardUserDefaults().registerDefaults(dictionary);
    const bool saved = dictionary.writeToFile(getPathForFile(kDictionaryFile));
    KXLOG(saved ? "DICTIONARY SAVED PROPERLY " : "ERROR IN SAVEDICTIONARY !");
    return saved;
}

void FileReader::setLevelStatusTo(int status, int forLevel, int inPack)
{
    // Unlike the record helpers, this works on whatever pack is given rather than gData's current
    // one.
    KxValue progress = performNecessaryUpdates(inPack);
    KxValue::Dictionary* levels = nullptr;
    // Null progress, a missing levels dictionary and a missing level all return silently, without
    // a log and without writing.
    if (KxValue::Dictionary* root = progress.mutableDictionary(); root && root->contains("levels"))
        levels = root->find("levels")->second.mutableDictionary();
    if (!levels)
        return;
    auto entry = levels->find(pack::levelKey(forLevel));
    if (entry == levels->end())
        return;
    entry->second.set("status", status);
    writeProgress(inPack, progress);
}

bool FileReader::resetProgressFiles()
{
    // The n-th listed pack file resets the pack resource numbered n, whatever its own name.
    int n = 0;
    for (const std::string& name : packResourceFiles()) {
        KXLOG("found %s", name.c_str());
        KXLOG("i == %d", n);
        const KxValue& packResource = fetchPack(n);
        if (!packResource["levels"].isDictionary()) {
            KXLOG("%s", kNoLevels);
            // Packs before this one have already been reset and stay reset.
            return false;
        }
        const std::string path = progressPathFor(packResource);
        // A pack with a refused file name is skipped; n still advances, so the numbering stays
        // tied to the listing position.
        if (!path.empty()) {
            const KxValue& version = packResource["info"]["version"];
            KxValue fresh = KxValue::Dictionary{};
            fresh.set("innerVersion", version.isNull() ? KxValue("") : version);
            fresh.set("levels", progress::generate(packResource["levels"]));
            storeProgress(path, fresh);
            KXLOG("RESETING %s COMPLETE!", packResource["info"]["filename"].stringValue().c_str());
        }
        ++n;
    }
    return true;
}

KxValue FileReader::currentLevelEntry(int level) const
{
    // The progress file is read afresh, with no update step, so a pack whose file does not exist
    // yet gives null entries here.
    return fetchOnDevicePack(gData::getSingleton()->currPack())["levels"][pack::levelKey(level)];
}

int FileReader::fetchStatusForCurrentLevel(int level) const
{
    return pack::intOf(currentLevelEntry(level), "status");
}

int FileReader::fetchBestMovesForCurrentLevel(int level) const
{
    return pack::intOf(currentLevelEntry(level), "best moves");
}

int FileReader::fetchBestStarsForCurrentLevel(int level) const
{
    return pack::intOf(currentLevelEntry(level), "best stars");
}

int FileReader::fetchMaxMovesForCurrentLevel(int level) const
{
    return pack::intOf(currentLevelEntry(level), "desired moves");
}

int FileReader::fetchMaxStarsForCurrentLevel(int level) const
{
    return pack::intOf(currentLevelEntry(level), "desired stars");
}

KxValue FileReader::fetchStarsForCurrentLevel(int level) const
{
    return currentLevelEntry(level)["stars"];
}

void FileReader::fetchMaxAndBestValuesForLevel(int level) const
{
    // A single read of the file serves all four setters.
    const KxValue entry = currentLevelEntry(level);
    gData* data = gData::getSingleton();
    // A hand-edited file may hold any numbers: a level has no more stars than cells, and no
    // more are collected than it has, so the star counts added up later stay small.
    const int maxStars = std::clamp(pack::intOf(entry, "desired stars"), 0, Board::kColumns * Board::kRows);
    // For example, desired stars of -4 clamp to 0, and a best of -7 then clamps to -1, so -1
    // survives as a value while anything above the maximum is cut to it.
    data->setCurrentLevelBestStars(std::clamp(pack::intOf(entry, "best stars"), -1, maxStars));
    // Moves are passed on without clamping.
    data->setCurrentLevelBestMoves(pack::intOf(entry, "best moves"));
    data->setCurrentLevelMaxMoves(pack::intOf(entry, "desired moves"));
    data->setCurrentLevelMaxStars(maxStars);
}

float FileReader::fetchCompletionPercentForLevel(const KxValue& entry) const
{
    // A skipped level counts as fully complete whatever stars it holds.
    if (pack::intOf(entry, "status") == progress::kSkipped)
        return 1;
    const float completion = progress::levelCompletion(entry);
    KXLOG("level percent : %.2f", completion);
    return completion;
}

float FileReader::fetchCompletionPercentForLevelNumber(int) const
{
    // The argument is ignored; the level is gData's current one, and the computation matches
    // fetchCompletionPercentForLevel apart from one logged decimal.
    const KxValue entry = currentLevelEntry(gData::getSingleton()->currLevel());
    if (pack::intOf(entry, "status") == progress::kSkipped)
        return 1;
    const float completion = progress::levelCompletion(entry);
    KXLOG("level percent : %.1f", completion);
    return completion;
}

float FileReader::fetchCompletionPercentForPack(int pack) const
{
    return progress::packCompletion(fetchOnDevicePack(pack));
}

void FileReader::switchTutorialTo(bool allowed)
{
    // The value comes first and the key second.
    platform::UserDefaults::standardUserDefaults().setBool(allowed, Settings::kTutorialAllowed);
}

void FileReader::loadPrefs()
{
    gData::getSingleton()->setTutorialAllowed(
        platform::UserDefaults::standardUserDefaults().boolForKey(Settings::kTutorialAllowed));
}

KxValue FileReader::makeDictForCurrentDesignWithLevel(int level) const
{
    // With no game layer, an empty design is exported, giving a level entry with no blocks.
    const GameLayer* layer = gData::getSingleton()->gameLayer();
    const LevelExport::Design none;
    return LevelExport::makeDictForDesign(layer ? layer->editorLayer()->currEdition() : none, level, movesField_->text());
}

bool FileReader::saveCurrentDesignToDesktopForFile(const std::string& fileName, int forLevel) const
{
    // The target is the document folder; the file-name check happens inside saveDesign.
    return LevelExport::saveDesign(makeDictForCurrentDesignWithLevel(forLevel), platform::documentsFolder(), fileName);
}

void FileReader::setupForWindow(platform::Window*)
{
    // The panel and host are built once; later calls only put the host back into the overlay.
    if (!testView_) {
        // The callbacks capture this, and the destructor takes the host out of the overlay.
        testView_ = LevelSavePanel::panel({nameField_.get(), levelField_.get(), movesField_.get()},
                                          [this] { saveClicked(); }, [this] { hideSaveView(); });
        host_ = OverlayHostView::view();
        host_->addNode(testView_.get());
    }
    platform::Overlay::shared().addView(host_.get());
}

void FileReader::showSaveView()
{
    // This builds the panel, or reattaches the host when it has left the overlay.
    if (!host_ || !host_->isInOverlay())
        setupForWindow(gData::getSingleton()->mainWindow());
    // To the front of the views over the game.
    platform::Overlay::shared().addView(host_.get());
    testView_->setVisible(true);
    const int level = gData::getSingleton()->currLevel();
    levelField_->setText(std::to_string(level));
    // The moves field shows the level's desired moves from the progress file, which is 0 when
    // there is none.
    movesField_->setText(std::to_string(fetchMaxMovesForCurrentLevel(level)));
}

void FileReader::hideSaveView()
{
    // All three fields give up the keyboard, whichever one was active; they exist from
    // construction, unlike the panel checked below.
    for (TextField* field : {nameField_.get(), levelField_.get(), movesField_.get()})
        field->resignFirstResponder();
    if (testView_) {
        testView_->setVisible(false);
        testView_->resultLabel()->setVisible(false);
    }
}

bool FileReader::saveViewShown() const
{
    return testView_ && testView_->visible();
}

bool FileReader::textFieldShouldChangeCharacters(TextField* field, size_t, size_t length,
                                                 const std::string& replacement)
{
    // The location is ignored; the check is whether the replaced length and new text keep the
    // field within kMaxFieldLength characters.
    return field->changeFits(length, replacement, kMaxFieldLength);
}

bool FileReader::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void FileReader::saveClicked()
{
    GAMELOG_DEBUG("SAVE CLICKED!");
    const int level = KxValue(levelField_->text()).intValue();
    GAMELOG_DEBUG("\tDEVICE PRESENT - launching mail modal view!");
    // The local reference keeps the sender alive for the call even if mailFinished clears mSender_
    // meanwhile.
    if (KxRef<MailSender> sender = mSender_)
        sender->mailLevelDataForLevel(level, nameField_->text());
}

void FileReader::setMailSender(MailSender* sender)
{
    mSender_ = sender;
}

void FileReader::mailFinished()
{
    mSender_ = nullptr;
}
