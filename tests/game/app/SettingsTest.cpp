/*
 * Checks how Settings is read from and written to a UserDefaults kept in a plist file. restart
 * opens a fresh UserDefaults on the same path, so a test sees only what reached the file, as the
 * program's next run would. Options are read only when the options-saved flag is set, and the skip
 * count only when the skip-used flag is. Values out of range or of the wrong type fall back to
 * their defaults with an error logged. LogCapture checks the exact info lines that load and save
 * emit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "game/app/Settings.h"
#include "platform/KxValue.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::UserDefaults;

namespace {

struct SettingsTest : testing::Test {
    TempDir folder;
    // This relies on folder being declared first, since members are initialised in declaration
    // order.
    std::string path = folder.file("defaults.plist");

    // What the next start of the program reads: the file, not the memory of this one.
    Settings restart() const
    {
        UserDefaults fresh(path);
        return Settings::load(fresh);
    }
};

TEST_F(SettingsTest, FirstRunGivesTheDefaultsAndSaysSo)
{
    LogCapture log;
    const Settings settings = restart();
    EXPECT_FALSE(settings.optionsSaved);
    EXPECT_TRUE(settings.tutorialAllowed);
    EXPECT_TRUE(settings.soundEnabled);
    EXPECT_FLOAT_EQ(settings.musicVolume, 1.0f);
    EXPECT_FALSE(settings.continueEnabled);
    EXPECT_EQ(settings.lastPlayedPack, 0);
    EXPECT_EQ(settings.lastPlayedLevel, 0);
    // With no skip flag stored, the count starts at its default of 4.
    EXPECT_EQ(settings.skipCount, 4);
    EXPECT_EQ(log.infos(), (std::vector<std::string>{
                               "OPTIONS WERE NOT PREVIOUSLY SAVED! setting default values",
                               "using default value for skip points",
                               "number of skips available  : 4",
                               "READING CONTINUE VALUES PACK/LEV (0/0)",
                           }));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SettingsTest, EverythingSavedComesBackAfterARestart)
{
    Settings saved;
    saved.optionsSaved = true;
    saved.continueEnabled = true;
    saved.lastPlayedPack = 3;
    saved.lastPlayedLevel = 7;
    saved.tutorialAllowed = false;
    saved.soundEnabled = false;
    saved.musicVolume = 0.3f;
    saved.skipUsed = true;
    saved.skipCount = 1;
    {
        UserDefaults defaults(path);
        LogCapture log;
        saved.save(defaults);
        EXPECT_EQ(log.infos(), std::vector<std::string>{"SAVING CONTINUE VALUES PACK/LEV (3/7)"});
    }
    LogCapture log;
    const Settings loaded = restart();
    EXPECT_TRUE(loaded.optionsSaved);
    EXPECT_TRUE(loaded.continueEnabled);
    EXPECT_EQ(loaded.lastPlayedPack, 3);
    EXPECT_EQ(loaded.lastPlayedLevel, 7);
    EXPECT_FALSE(loaded.tutorialAllowed);
    EXPECT_FALSE(loaded.soundEnabled);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.3f);
    EXPECT_TRUE(loaded.skipUsed);
    EXPECT_EQ(loaded.skipCount, 1);
    // Loading a saved file logs the saved-options line first and the saved skip value second.
    EXPECT_EQ(log.infos().front(), "OPTIONS WERE PREVIOUSLY SAVED!");
    EXPECT_EQ(log.infos()[1], "using saved value for skip points");
}

// A progress file holds up to 20 levels a pack, so Continue may point at any of them.
TEST_F(SettingsTest, ContinueReachesEveryLevelAProgressFileHolds)
{
    // Levels 11 and 20 are both accepted with pack 8; the last test shows level 21, level 0 and
    // pack 9 turned away.
    for (int level : {11, 20}) {
        Settings saved;
        saved.continueEnabled = true;
        saved.lastPlayedPack = 8;
        saved.lastPlayedLevel = level;
        // Each turn opens the same file again, so level 20 overwrites what level 11 wrote.
        UserDefaults defaults(path);
        saved.save(defaults);
        LogCapture log;
        const Settings loaded = restart();
        EXPECT_TRUE(loaded.continueEnabled) << level;
        EXPECT_EQ(loaded.lastPlayedLevel, level);
        EXPECT_TRUE(log.errors().empty());
    }
}

// Options are read only once saved, and skips only once one was spent: a reset (skip flag
// off) brings the default 4 back whatever count is stored.
TEST_F(SettingsTest, OptionsAndSkipsCountOnlyWithTheirFlags)
{
    {
        // These are stored values without their flags: neither kOptionsSaved nor kSkipUsed is set,
        // so load ignores all four and gives a volume of 1.0 and 4 skips.
        UserDefaults defaults(path);
        defaults.setBool(false, Settings::kSoundEnabled);
        defaults.setBool(false, Settings::kTutorialPopupEnabled);
        defaults.setFloat(0.2f, Settings::kMusicVolume);
        defaults.setInteger(1, Settings::kSkipCount);
        defaults.synchronize();
    }
    const Settings loaded = restart();
    EXPECT_TRUE(loaded.soundEnabled);
    EXPECT_TRUE(loaded.tutorialAllowed);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 1.0f);
    EXPECT_EQ(loaded.skipCount, 4);
}

// A file edited by hand may hold only the keys that matter to its editor: the others take their
// defaults, without a word, and the next save writes them so.
TEST_F(SettingsTest, KeysLeftOutOfAHandEditedFileTakeTheirDefaults)
{
    // Only three keys are present. Tutorial, volume and skip count are absent and must load as
    // defaults without an error.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>setting_options_saved</key>
	<true/>
	<key>setting_sound_enabled</key>
	<false/>
	<key>setting_skip_used</key>
	<true/>
</dict>
</plist>
)";
    LogCapture log;
    {
        UserDefaults defaults(path);
        const Settings loaded = Settings::load(defaults);
        EXPECT_FALSE(loaded.soundEnabled);
        EXPECT_TRUE(loaded.tutorialAllowed);
        EXPECT_FLOAT_EQ(loaded.musicVolume, 1.0f);
        // The skip flag is set but no count is stored, so the default 4 is used.
        EXPECT_EQ(loaded.skipCount, 4);
        loaded.save(defaults);
    }
    EXPECT_TRUE(log.errors().empty());
    const Settings saved = restart();
    EXPECT_FALSE(saved.soundEnabled);
    EXPECT_TRUE(saved.tutorialAllowed);
    EXPECT_FLOAT_EQ(saved.musicVolume, 1.0f);
    EXPECT_EQ(saved.skipCount, 4);
    // After the save, the file holds the defaults too, with the count as a 64-bit integer 4.
    EXPECT_EQ(UserDefaults(path).objectForKey(Settings::kSkipCount), KxValue(int64_t(4)));
    EXPECT_EQ(UserDefaults(path).objectForKey(Settings::kTutorialPopupEnabled), KxValue(true));
}

// The options screen's save stands on its own: a kill before the next full save keeps them.
TEST_F(SettingsTest, OptionValuesCarryTheirSavedFlagInTheSameWrite)
{
    {
        UserDefaults defaults(path);
        // One call writes the option values and sets optionsSaved, with no separate save or
        // synchronize before the restart.
        Settings::saveOptionValues(defaults, false, false, 0.3f);
    }
    const Settings loaded = restart();
    EXPECT_TRUE(loaded.optionsSaved);
    EXPECT_FALSE(loaded.tutorialAllowed);
    EXPECT_FALSE(loaded.soundEnabled);
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.3f);
}

TEST_F(SettingsTest, ThemeChoiceIsWrittenAtOnce)
{
    {
        UserDefaults defaults(path);
        Settings::saveSelectedTheme(defaults, 1);
    }
    // A new UserDefaults reads 1 straight from the file, with no full save in between.
    EXPECT_EQ(UserDefaults(path).integerForKey(Settings::kSelectedTheme), 1);
}

TEST_F(SettingsTest, ValuesNoGameWritesAreLoggedAndReplaced)
{
    // Each case names itself, writes a bad value together with the flag that makes load read it,
    // and checks the value that replaces it.
    struct Case {
        const char* what;
        void (*write)(UserDefaults&);
        void (*check)(const Settings&);
    };
    // Worked values: a volume of 7 or NaN comes back as 1.0. Skip counts of -2, 2 to the 40th
    // (beyond an int) or text all become 4. Sound stored as data reads as true. An options flag
    // stored as a list counts as not saved, so the stored sound of false is ignored. Continue to
    // pack 9, level 21 or level 0 is switched off.
    const Case cases[] = {
        {"volume above 1", [](UserDefaults& d) { d.setBool(true, Settings::kOptionsSaved); d.setFloat(7, Settings::kMusicVolume); },
         [](const Settings& s) { EXPECT_FLOAT_EQ(s.musicVolume, 1.0f); }},
        {"volume not a number", [](UserDefaults& d) { d.setBool(true, Settings::kOptionsSaved); d.setDouble(NAN, Settings::kMusicVolume); },
         [](const Settings& s) { EXPECT_FLOAT_EQ(s.musicVolume, 1.0f); }},
        {"negative skips", [](UserDefaults& d) { d.setBool(true, Settings::kSkipUsed); d.setInteger(-2, Settings::kSkipCount); },
         [](const Settings& s) { EXPECT_EQ(s.skipCount, 4); }},
        {"skips beyond an int", [](UserDefaults& d) { d.setBool(true, Settings::kSkipUsed); d.setInteger(int64_t(1) << 40, Settings::kSkipCount); },
         [](const Settings& s) { EXPECT_EQ(s.skipCount, 4); }},
        {"skips as text", [](UserDefaults& d) { d.setBool(true, Settings::kSkipUsed); d.setObject(KxValue("2"), Settings::kSkipCount); },
         [](const Settings& s) { EXPECT_EQ(s.skipCount, 4); }},
        {"sound as data", [](UserDefaults& d) { d.setBool(true, Settings::kOptionsSaved); d.setObject(KxValue(KxValue::Data{0}), Settings::kSoundEnabled); },
         [](const Settings& s) { EXPECT_TRUE(s.soundEnabled); }},
        {"options flag as a list", [](UserDefaults& d) { d.setObject(KxValue(KxValue::Array{KxValue(true)}), Settings::kOptionsSaved); d.setBool(false, Settings::kSoundEnabled); },
         [](const Settings& s) { EXPECT_FALSE(s.optionsSaved); EXPECT_TRUE(s.soundEnabled); }},
        {"continue to pack 9", [](UserDefaults& d) { d.setBool(true, Settings::kContinueEnabled); d.setInteger(9, Settings::kLastPlayedPack); d.setInteger(1, Settings::kLastPlayedLevel); },
         [](const Settings& s) { EXPECT_FALSE(s.continueEnabled); }},
        {"continue to level 21", [](UserDefaults& d) { d.setBool(true, Settings::kContinueEnabled); d.setInteger(2, Settings::kLastPlayedPack); d.setInteger(21, Settings::kLastPlayedLevel); },
         [](const Settings& s) { EXPECT_FALSE(s.continueEnabled); }},
        {"continue to level 0", [](UserDefaults& d) { d.setBool(true, Settings::kContinueEnabled); d.setInteger(2, Settings::kLastPlayedPack); d.setInteger(0, Settings::kLastPlayedLevel); },
         [](const Settings& s) { EXPECT_FALSE(s.continueEnabled); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps one case's bad values out of the next.
        TempDir fresh;
        {
            UserDefaults defaults(fresh.file("defaults.plist"));
            c.write(defaults);
            // synchronize writes the values out before a second UserDefaults reads the file.
            defaults.synchronize();
        }
        LogCapture log;
        UserDefaults defaults(fresh.file("defaults.plist"));
        c.check(Settings::load(defaults));
        // Every replaced value must log at least one error.
        EXPECT_FALSE(log.errors().empty());
    }
}

} // namespace
