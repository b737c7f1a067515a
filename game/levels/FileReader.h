// FileReader: the level packs among the application's resources and the per-pack progress
// files in the user's document folder. It makes a pack's progress file on first use, rebuilds
// it when a newer pack ships, records won and skipped levels, answers the screens' questions
// about the current level (gData's currPack and currLevel) and gives the completion numbers.
// A pack is read once in a run and kept (PackResource); every question about progress reads
// its file afresh.
//
// Progress files are always written atomically. A progress file that is missing is made anew
// from the pack; one that is there but cannot be read or is damaged is first kept aside under
// a name of its own (".corrupt" added: platform/DamagedFile), never overwritten, and an alert
// tells the player which file it was and where it is kept (PlayerFileAlert). A pack whose
// "filename" names anything but a plain file in the document folder is refused. Progress that
// cannot be written (a read-only or missing document folder, a full disk) is kept in memory
// and read back from there for the rest of the run, so that play goes on as if it were saved;
// the first such failure of a run tells the player in an alert. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "PackResource.h"
#include "game/widgets/TextField.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/KxValue.h"

class LevelSavePanel;
class MailSender;
class OverlayHostView;

namespace platform {
class Window;
}

class FileReader : public KxObject, public TextFieldDelegate {
public:
    FileReader();
    ~FileReader() override;

    static FileReader* getSingleton();
    // Drops the shared instance, so that tests start clean.
    static void purgeSingleton();

    // The document folder, "/" and the name.
    std::string getPathForFile(const std::string& name) const;
    bool theFileExistsAtPath(const std::string& path) const;
    // The number of the application's property-list resources whose name begins with "pack".
    int calculatePackCount() const;
    // The pack resource "pack%d", null (logged) when missing or unreadable; one that is no
    // usable pack is reported when first read (PackResource). Read once, kept until the
    // shared instance is purged.
    const KxValue& fetchPack(int pack) const;
    // The same for the resource name.plist.
    const KxValue& fetchPackResource(const std::string& name) const;
    // The pack's "info" / "filename", "" when there is none.
    std::string fetchOnDevicePackFilename(int pack) const;
    // The pack's progress dictionary as on disk (or as kept for the run when it could not be
    // written); null when missing, unreadable or damaged (a damaged file is kept aside).
    KxValue fetchOnDevicePack(int pack) const;

    // The pack's progress dictionary, made or rebuilt and written when needed; null when the
    // pack has no levels (nothing is written then).
    KxValue performNecessaryUpdates(int pack);
    // A fresh progress "levels" dictionary for a pack's "levels".
    static KxValue generateDeviceFileFromPack(const KxValue& packLevels);
    // The progress rebuilt for a newer pack: statuses and best moves kept, collected stars kept
    // where a star of the new pack stands in the same cell, "best stars" counted again.
    static KxValue regenerateDeviceFileFromPack(const KxValue& oldProgress, const KxValue& withNewLevels);

    // Records a win of the level in the current pack: gData's levelMoves and collectedStars.
    void performFileMaintenanceForLevel(int level);
    // Only the best moves (gData's levelMoves), or only the collected stars and best stars,
    // of gData's current level recorded. The argument is not used.
    void saveMovesForCurrentLevel(int);
    void saveStarsForCurrentLevel(int);
    void setLevelStatusTo(int status, int forLevel, int inPack);
    // The dictionary made the user defaults' fallback values and written as "GP.plist" into
    // the document folder; whether it was written.
    static constexpr const char* kDictionaryFile = "GP.plist";
    bool saveDictionary(const KxValue& dictionary);
    // Replaces every pack's progress file by a fresh one, one pack resource for each property
    // list resource named "pack..."; stops at the first pack without levels and says false.
    bool resetProgressFiles();

    // One value of the level's entry in the current pack's progress file; 0 or null when the
    // file, the level or the key is missing.
    int fetchStatusForCurrentLevel(int level) const;
    int fetchBestMovesForCurrentLevel(int level) const;
    int fetchBestStarsForCurrentLevel(int level) const;
    int fetchMaxMovesForCurrentLevel(int level) const;
    int fetchMaxStarsForCurrentLevel(int level) const;
    KxValue fetchStarsForCurrentLevel(int level) const;
    // Copies the level's best and desired stars and moves into gData.
    void fetchMaxAndBestValuesForLevel(int level) const;

    // The completion of a level entry, 0 to 1.
    float fetchCompletionPercentForLevel(const KxValue& entry) const;
    // The completion of gData's current level of the current pack; the argument is not used.
    float fetchCompletionPercentForLevelNumber(int level) const;
    // The completion of the pack, 0 to 100; 0 without a progress file.
    float fetchCompletionPercentForPack(int pack) const;

    // The tutorial flag under "Tutorial allowed" in the user defaults (not synchronized), and
    // back into gData. Start-up reads the tutorial setting elsewhere (Settings).
    void switchTutorialTo(bool allowed);
    void loadPrefs();

    // The level editor's export: the design being edited (the play layer's editor edition)
    // as level number level of the pack format, with the moves field's number as its
    // desired moves; and that export written as "<fileName>.plist" into the document folder.
    KxValue makeDictForCurrentDesignWithLevel(int level) const;
    bool saveCurrentDesignToDesktopForFile(const std::string& fileName, int forLevel) const;
    // The editor's save panel (LevelSavePanel), a view over the game: its fields hold the file
    // name ("levelX" at first), the level number and the moves; each takes at most 20
    // characters typed, and Return gives its keyboard up. setupForWindow builds it hidden;
    // showing it (built on first use) fills the level with gData's current level and the moves
    // with that level's desired moves.
    static constexpr size_t kMaxFieldLength = 20;
    void setupForWindow(platform::Window* window);
    void showSaveView();
    void hideSaveView();
    bool textFieldShouldChangeCharacters(TextField* field, size_t location, size_t length,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;
    // The panel's save button: the level of the level field mailed as the name field's file
    // by the mail sender held, if any.
    void saveClicked();
    // The mail sender of the save panel: none unless one is given. mailFinished lets it go.
    MailSender* mailSender() const { return mSender_.get(); }
    void setMailSender(MailSender* sender);
    void mailFinished();
    bool saveViewShown() const;
    TextField* nameField() const { return nameField_.get(); }
    TextField* levelField() const { return levelField_.get(); }
    TextField* movesField() const { return movesField_.get(); }
    LevelSavePanel* testView() const { return testView_.get(); }

private:
    // The progress file's path, "" (logged) when the pack has no usable "filename".
    std::string progressPathFor(const KxValue& packResource) const;
    KxValue currentLevelEntry(int level) const;
    // Applies record to the level of the current pack's progress and writes it back when the
    // level has an entry (else logs that it has none, naming what was to be recorded).
    bool recordLevel(int level, const char* what, const std::function<bool(KxValue& progress, int level)>& record);
    // Writes the progress of a pack that may have lost its file meanwhile.
    void writeProgress(int pack, const KxValue& progress);
    // The progress at path: what could not be written this run, else the file's (null when
    // missing or unreadable; a damaged file is kept aside).
    KxValue readProgress(const std::string& path) const;
    // Writes the progress to path, or keeps it for the run when it cannot be written.
    void storeProgress(const std::string& path, const KxValue& progress);

    // The packs read in this run.
    mutable PackResources packs_;
    // Progress that could not be written, by path.
    std::map<std::string, KxValue> unsaved_;
    bool toldUnsaved_ = false;

    KxRef<TextField> makeField(const std::string& text);

    KxRef<MailSender> mSender_;
    KxRef<TextField> nameField_ = makeField("levelX");
    KxRef<TextField> levelField_ = makeField("0");
    KxRef<TextField> movesField_ = makeField("5");
    KxRef<LevelSavePanel> testView_;
    KxRef<OverlayHostView> host_;
};
