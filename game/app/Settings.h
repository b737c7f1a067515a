// Settings: the few values that survive a restart outside the progress files, and the
// user-defaults keys they are stored under (every key of the game's settings is named here).
// Their homes while the game runs are gData and soundManager; this is only how they are
// written and read back, with what each missing or unusable stored value becomes.
//
// The options' "saved" flag is always written in the same synchronize as the option values
// themselves, so the file never holds options that the next start would ignore.
#pragma once

namespace platform {
class UserDefaults;
}

struct Settings {
    static constexpr const char* kOptionsSaved = "setting_options_saved";
    static constexpr const char* kContinueEnabled = "setting_continue_enabled";
    static constexpr const char* kLastPlayedPack = "setting_last_played_pack";
    static constexpr const char* kLastPlayedLevel = "setting_last_played_level";
    // Spelled so in every store already written.
    static constexpr const char* kTutorialPopupEnabled = "setting_tutorial_popup_enalbed";
    static constexpr const char* kSoundEnabled = "setting_sound_enabled";
    static constexpr const char* kMusicVolume = "setting_music_volume";
    static constexpr const char* kSkipUsed = "setting_skip_used";
    static constexpr const char* kSkipCount = "setting_skip_count";
    static constexpr const char* kSelectedTheme = "setting_selected_theme";
    // Written by the progress-file reader's tutorial switch; not read at start-up.
    static constexpr const char* kTutorialAllowed = "Tutorial allowed";

    static constexpr int kDefaultSkipCount = 4;
    // Continue resumes at most the last extra pack.
    static constexpr int kLastPack = 8;
    // The levels of a regular pack; a progress file may hold more (progress::kMaxLevels).
    static constexpr int kLevelsPerPack = 10;

    bool optionsSaved = false;
    bool continueEnabled = false;
    int lastPlayedPack = 0;
    int lastPlayedLevel = 0;
    bool tutorialAllowed = true;
    bool soundEnabled = true;
    float musicVolume = 1.0f;
    bool skipUsed = false;
    int skipCount = kDefaultSkipCount;

    // Prints the continue values, writes every key in the order above and synchronizes.
    void save(platform::UserDefaults& defaults) const;
    // Reads the keys back, printing what was found. The option values count only once the
    // options were saved and the skip count only once a skip was spent; otherwise they take
    // their defaults (tutorial and sound on, volume 1.0, 4 skips). A key left out takes its
    // default; one that holds no number or boolean, and values no game could have written (a
    // volume outside 0 to 1, a negative skip count, Continue to a pack or level that does not
    // exist), are logged and replaced by the defaults.
    static Settings load(const platform::UserDefaults& defaults);

    // What the options screen stores when it is left: the three option values and the saved
    // flag, in one synchronize.
    static void saveOptionValues(platform::UserDefaults& defaults, bool tutorialAllowed, bool soundEnabled,
                                 float musicVolume);
    // What the theme screen stores when a theme is chosen (1 doodle, 2 factory).
    static void saveSelectedTheme(platform::UserDefaults& defaults, int themeId);
};
