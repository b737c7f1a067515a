// PlayerFileAlert: tells the player in an alert closed by "OK" that a file of theirs could not
// be read, which one, why (when its reader said) and where it is kept now, or that it is left
// where it is when it could not be moved (platform/DamagedFile), or that their progress or
// settings cannot be saved: the folder cannot be written, or they are too large for a list that
// reads back. A long folder is shortened in the middle, so that the whole message, the kept
// file's name above all, fits in the alert. Main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "platform/DamagedFile.h"
#include "platform/KxValue.h"

struct PlayerFileAlert {
    // Each message of a damaged file takes the file's name, its folder, why it could not be
    // read (shownReason) and the name it is kept under.
    static constexpr const char* kProgressTitle = "Progress damaged";
    static constexpr const char* kProgressMessage =
        "Your progress file %s in %s could not be read%s. It is kept there as %s, and the pack's progress starts "
        "again.";
    static constexpr const char* kSettingsTitle = "Settings damaged";
    static constexpr const char* kSettingsMessage =
        "Your settings file %s in %s could not be read%s. It is kept there as %s, and the settings start again.";
    static constexpr const char* kFileTitle = "File damaged";
    static constexpr const char* kFileMessage =
        "The game's file %s in %s could not be read%s. It is kept there as %s, and the game goes on without it.";

    // Each message of a damaged file that could not be moved aside, under the title of its kind,
    // takes the file's name, its folder and why it could not be read (shownReason).
    static constexpr const char* kProgressLeftMessage =
        "Your progress file %s in %s could not be read%s. It could not be moved aside either, so it is left where "
        "it is, and the pack's progress starts again.";
    static constexpr const char* kSettingsLeftMessage =
        "Your settings file %s in %s could not be read%s. It could not be moved aside either, so it is left where "
        "it is, and the settings start again.";
    static constexpr const char* kFileLeftMessage =
        "The game's file %s in %s could not be read%s. It could not be moved aside either, so it is left where "
        "it is, and the game goes on without it.";

    // Progress or settings not saved: each message of a folder that cannot be written takes the
    // folder; those of a list too large to write in a form that reads back take nothing.
    static constexpr const char* kProgressUnsavedTitle = "Progress not saved";
    static constexpr const char* kProgressUnsavedMessage =
        "Your progress cannot be saved in %s. You can play on, but it will be lost when the game ends.";
    static constexpr const char* kProgressTooLargeMessage =
        "Your progress is too large to be saved in a form the game can read back. You can play on, but it will be "
        "lost when the game ends.";
    static constexpr const char* kSettingsUnsavedTitle = "Settings not saved";
    static constexpr const char* kSettingsUnsavedMessage =
        "Your settings cannot be saved in %s. You can play on, but changes to them will be lost when the game ends.";
    static constexpr const char* kSettingsTooLargeMessage =
        "Your settings are too large to be saved in a form the game can read back. You can play on, but changes to "
        "them will be lost when the game ends.";

    // Why a damaged file could not be read, as its message says it: ": REASON", or nothing
    // when its reader did not tell. A reason of more than kMaxReasonLength characters is cut
    // short with an ellipsis (the log keeps it whole), so that the message still fits.
    static std::string shownReason(const std::string& reason);

    // The most characters of a folder an alert shows.
    static constexpr size_t kMaxFolderLength = 64;
    // In a damaged file's message the folder and the reason share kMaxFolderAndReasonLength
    // characters: a long reason takes from the folder, down to kMinFolderLength.
    static constexpr size_t kMaxFolderAndReasonLength = 100;
    static constexpr size_t kMinFolderLength = 24;
    static constexpr size_t kMaxReasonLength = kMaxFolderAndReasonLength - kMinFolderLength;

    // The alert for a damaged file, with the title and message of its kind; none for a
    // diagnostic file.
    static void showDamaged(const platform::DamagedFile& file);
    // The alert for progress or settings not saved: the folder's message when the file could not
    // be written, the other when no list of them was made (the game's hold nothing a list cannot,
    // so they were too large for one that reads back).
    static void showUnsaved(const char* title, const char* folderMessage, const char* tooLargeMessage,
                            const std::string& folder, KxValue::WriteFailure failure);

    // The folder as the alerts name it: whole when it is at most maxLength characters, else
    // its beginning and its end around an ellipsis, maxLength characters in all.
    static std::string shownFolder(const std::string& folder, size_t maxLength = kMaxFolderLength);
    // The folder as a damaged file's message names it beside why the file could not be read:
    // shortened to what the reason leaves of kMaxFolderAndReasonLength, kMaxFolderLength at most.
    static std::string shownFolderBesideReason(const std::string& folder, const std::string& reason);
};
