/*
 * Writes the game's settings to user defaults and reads them back into a Settings value, with a
 * checked fallback for each field. Every read goes through storedNumber, which turns a missing
 * key, or one holding another type, into null, so each typed reader can fall back to the field's
 * current default. load starts from a default Settings and reads each group only under its gate:
 * the option values only when optionsSaved, and skipCount only when skipUsed. Continue is checked
 * against the packs and levels that exist. Each save function ends in one synchronize.
 */
#include "Settings.h"

#include <cmath>
#include <cstdint>

#include "game/levels/ProgressFile.h"
#include "platform/KxLog.h"
#include "platform/KxValue.h"
#include "platform/UserDefaults.h"

namespace {

// What the key holds when it is a number or a boolean, as the game writes them; null when the
// key is left out (a hand-edited file may leave any out) or holds another type, which is logged.
KxValue storedNumber(const platform::UserDefaults& defaults, const char* key)
{
    KxValue value = defaults.objectForKey(key);
    // Only a key of another type is logged; a missing key falls back without a message.
    if (!value.isNull() && !value.isNumber()) {
        KXLOGERROR("settings: %s holds no number or boolean; taken as its default", key);
        return {};
    }
    return value;
}

bool storedBool(const platform::UserDefaults& defaults, const char* key, bool fallback)
{
    const KxValue value = storedNumber(defaults, key);
    return value.isNull() ? fallback : value.boolValue();
}

int storedInt(const platform::UserDefaults& defaults, const char* key, int fallback)
{
    const KxValue stored = storedNumber(defaults, key);
    if (stored.isNull())
        return fallback;
    // Read as 64 bits so that a stored value outside int range is caught instead of wrapping:
    // 3000000000 gives the fallback.
    const int64_t value = stored.integerValue();
    if (value < INT32_MIN || value > INT32_MAX) {
        KXLOGERROR("settings: %s holds %lld, out of range; taken as %d", key, static_cast<long long>(value), fallback);
        return fallback;
    }
    return int(value);
}

float storedFloat(const platform::UserDefaults& defaults, const char* key, float fallback)
{
    const KxValue value = storedNumber(defaults, key);
    return value.isNull() ? fallback : value.floatValue();
}

} // namespace

void Settings::save(platform::UserDefaults& defaults) const
{
    KXLOG("SAVING CONTINUE VALUES PACK/LEV (%d/%d)", lastPlayedPack, lastPlayedLevel);
    // The setters take the value first and the key second.
    defaults.setBool(optionsSaved, kOptionsSaved);
    defaults.setBool(continueEnabled, kContinueEnabled);
    defaults.setInteger(lastPlayedPack, kLastPlayedPack);
    defaults.setInteger(lastPlayedLevel, kLastPlayedLevel);
    defaults.setBool(tutorialAllowed, kTutorialPopupEnabled);
    defaults.setBool(soundEnabled, kSoundEnabled);
    defaults.setFloat(musicVolume, kMusicVolume);
    defaults.setBool(skipUsed, kSkipUsed);
    defaults.setInteger(skipCount, kSkipCount);
    defaults.synchronize();
}

Settings Settings::load(const platform::UserDefaults& defaults)
{
    Settings settings;
    // optionsSaved and skipUsed are read first because they decide which of the other keys are
    // read.
    settings.optionsSaved = storedBool(defaults, kOptionsSaved, settings.optionsSaved);
    settings.skipUsed = storedBool(defaults, kSkipUsed, settings.skipUsed);
    if (settings.optionsSaved) {
        KXLOG("OPTIONS WERE PREVIOUSLY SAVED!");
        settings.tutorialAllowed = storedBool(defaults, kTutorialPopupEnabled, settings.tutorialAllowed);
        settings.soundEnabled = storedBool(defaults, kSoundEnabled, settings.soundEnabled);
        settings.musicVolume = storedFloat(defaults, kMusicVolume, settings.musicVolume);
        // The test is written as a negated range so that a NaN volume also fails it and becomes
        // 1.0.
        if (!(settings.musicVolume >= 0 && settings.musicVolume <= 1)) {
            KXLOGERROR("settings: %s holds %f, not 0 to 1; taken as 1.0", kMusicVolume, double(settings.musicVolume));
            settings.musicVolume = 1.0f;
        }
    } else {
        KXLOG("OPTIONS WERE NOT PREVIOUSLY SAVED! setting default values");
    }

    // Pack and level are read even when Continue is off, so they keep what was stored.
    settings.lastPlayedPack = storedInt(defaults, kLastPlayedPack, settings.lastPlayedPack);
    settings.lastPlayedLevel = storedInt(defaults, kLastPlayedLevel, settings.lastPlayedLevel);
    settings.continueEnabled = storedBool(defaults, kContinueEnabled, settings.continueEnabled);
    // Checked only when Continue is on: pack 9 or level 0 turns it off, while pack 0, level 1
    // passes. The pack and level values themselves are kept.
    if (settings.continueEnabled &&
        (settings.lastPlayedPack < 0 || settings.lastPlayedPack > kLastPack || settings.lastPlayedLevel < 1 ||
         settings.lastPlayedLevel > progress::kMaxLevels)) {
        KXLOGERROR("settings: Continue to pack %d level %d, which does not exist; Continue turned off",
                   settings.lastPlayedPack, settings.lastPlayedLevel);
        settings.continueEnabled = false;
    }

    if (settings.skipUsed) {
        KXLOG("using saved value for skip points");
        settings.skipCount = storedInt(defaults, kSkipCount, settings.skipCount);
        // Zero skips is accepted; only a negative count falls back to 4.
        if (settings.skipCount < 0) {
            KXLOGERROR("settings: %s holds %d; taken as %d", kSkipCount, settings.skipCount, kDefaultSkipCount);
            settings.skipCount = kDefaultSkipCount;
        }
    } else {
        KXLOG("using default value for skip points");
    }
    KXLOG("number of skips available  : %d", settings.skipCount);
    KXLOG("READING CONTINUE VALUES PACK/LEV (%d/%d)", settings.lastPlayedPack, settings.lastPlayedLevel);
    return settings;
}

void Settings::saveOptionValues(platform::UserDefaults& defaults, bool tutorialAllowed, bool soundEnabled,
                                float musicVolume)
{
    // Unlike save, this writes no Continue or skip keys, so they keep their stored values.
    defaults.setBool(true, kOptionsSaved);
    defaults.setBool(tutorialAllowed, kTutorialPopupEnabled);
    defaults.setBool(soundEnabled, kSoundEnabled);
    defaults.setFloat(musicVolume, kMusicVolume);
    defaults.synchronize();
}

void Settings::saveSelectedTheme(platform::UserDefaults& defaults, int themeId)
{
    // load does not read this key back.
    defaults.setInteger(themeId, kSelectedTheme);
    defaults.synchronize();
}
