// PlayerFileAlert: tells the player in an alert closed by "OK" that a file of theirs could not
// be read, which one and where it is kept now, or that it is left where it is when it could not
// be moved (platform/DamagedFile), or that a folder of theirs cannot be written. A long folder is shortened in the middle, so that the whole
// message, the kept file's name above all, fits in the alert. Main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "platform/DamagedFile.h"

struct PlayerFileAlert {
    // Each message of a damaged file takes the file's name, its folder and the name it is kept
    // under.
    static constexpr const char* kProgressTitle = "Progress damaged";
    static constexpr const char* kProgressMessage =
        "Your progress file %s in %s could not be read. It is kept there as %s, and the pack's progress starts again.";
    static constexpr const char* kSettingsTitle = "Settings damaged";
    static constexpr const char* kSettingsMessage =
        "Your settings file %s in %s could not be read. It is kept there as %s, and the settings start again.";
    static constexpr const char* kFileTitle = "File damaged";
    static constexpr const char* kFileMessage =
        "The game's file %s in %s could not be read. It is kept there as %s, and the game goes on without it.";

    // Each message of a damaged file that could not be moved aside, under the title of its kind,
    // takes the file's name and its folder.
    static constexpr const char* kProgressLeftMessage =
        "Your progress file %s in %s could not be read, nor moved aside: it is left where it is, and the pack's "
        "progress starts again.";
    static constexpr const char* kSettingsLeftMessage =
        "Your settings file %s in %s could not be read, nor moved aside: it is left where it is, and the settings "
        "start again.";
    static constexpr const char* kFileLeftMessage =
        "The game's file %s in %s could not be read, nor moved aside: it is left where it is, and the game goes on "
        "without it.";

    // Each message of a folder that cannot be written takes the folder.
    static constexpr const char* kProgressUnsavedTitle = "Progress not saved";
    static constexpr const char* kProgressUnsavedMessage =
        "Your progress cannot be saved in %s. You can play on, but it will be lost when the game ends.";
    static constexpr const char* kSettingsUnsavedTitle = "Settings not saved";
    static constexpr const char* kSettingsUnsavedMessage =
        "Your settings cannot be saved in %s. You can play on, but changes to them will be lost when the game ends.";

    // The most characters of a folder an alert shows.
    static constexpr size_t kMaxFolderLength = 64;

    // The alert for a damaged file, with the title and message of its kind; none for a
    // diagnostic file.
    static void showDamaged(const platform::DamagedFile& file);
    // The alert for a folder that cannot be written.
    static void showUnsaved(const char* title, const char* message, const std::string& folder);

    // The folder as the alerts name it: whole when it is at most kMaxFolderLength characters,
    // else its beginning and its end around an ellipsis, kMaxFolderLength characters in all.
    static std::string shownFolder(const std::string& folder);
};
