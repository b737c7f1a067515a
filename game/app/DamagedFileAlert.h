// DamagedFileAlert: tells the player that a file of theirs could not be read, which one and
// where it is kept now (platform/DamagedFile), in an alert closed by "OK": the progress of a
// pack, or the settings. Main thread only.
#pragma once

#include <string>

struct DamagedFileAlert {
    // Each message takes the file's name, its folder and the name it is kept under.
    static constexpr const char* kProgressTitle = "Progress damaged";
    static constexpr const char* kProgressMessage =
        "Your progress file %s in %s could not be read. It is kept there as %s, and the pack's progress starts again.";
    static constexpr const char* kSettingsTitle = "Settings damaged";
    static constexpr const char* kSettingsMessage =
        "Your settings file %s in %s could not be read. It is kept there as %s, and the settings start again.";

    // The file at path was damaged and is kept at keptAs, in the same folder.
    static void show(const char* title, const char* message, const std::string& path, const std::string& keptAs);
};
