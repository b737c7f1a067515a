/*
 * Owns the game's sounds by name in two tables: short effects played and forgotten, and tracks
 * held as audio players that can be played, paused, rewound and faded. loadSounds fills both
 * tables, and every per-name operation asserts that its name is loaded, so it must run first. A
 * file that fails to load is reported and replaced by a silent entry, so its name still works. A
 * repeating timer calls update 30 times a second to step fades and to pause or resume tracks when
 * the music setting changes.
 */
#include "soundManager.h"

#include <algorithm>
#include <vector>

#include "engine/support/KxResourceFailure.h"
#include "game/core/DebugLevel.h"
#include "platform/Bundle.h"
#include "platform/KxAssert.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"

namespace {

// Fade steps assume this rate: the step per tick is volume / (overTime * 30).
constexpr double kTick = 1.0 / 30.0;
constexpr const char* kMusic = "game loop v3.wav";
constexpr const char* kShortSounds[] = {
    "collision v2.wav", "star particle v2.wav", "destroy v5.wav", "out v3.wav",
    "pass v2.wav",      "teleport v2.wav",     "unlock v4.wav",  "swipe v1.wav",
    "player onfire.wav", "game win v3.wav",    "wall burn v2.wav", "key v4.wav",
    "menu v2.wav",      "thud.wav",            "key_break.wav",
};

// Joins the message and the name so that the assertion text names the key.
std::string keyMessage(const char* text, const std::string& name)
{
    return text + name;
}

// The contract of every per-name operation: a name, and one that is (or is not) loaded.
template <class Map>
void checkKey(const Map& map, const std::string& name, bool mustExist)
{
    KXAssert(!name.empty(), "Error! Key is nil!");
    // If the assertion lets execution go on, the callers still refuse a duplicate by returning
    // false.
    if (mustExist)
        KXAssert(map.count(name), keyMessage("Error! No object exists for key :", name).c_str());
    else
        KXAssert(!map.count(name), keyMessage("Error! An object already exists for key :", name).c_str());
}

std::string resourcePath(const std::string& name)
{
    // Names already carry their extension, so none is given; the path is empty for a resource the
    // bundle does not have.
    return platform::Bundle::mainBundle().pathForResource(name, "");
}

}  // namespace

soundManager::soundManager()
{
    // The timer calls update on this object, so it is invalidated in Cleanup and in the destructor
    // before the manager ends.
    myUpdateTimer_ = platform::RunLoop::mainRunLoop().scheduleTimer(
        kTick, true, [this](platform::Timer&) { update(); });
}

soundManager::~soundManager()
{
    GAMELOG_DEBUG("DEALLOC START: (soundManager)");
    if (myUpdateTimer_)
        myUpdateTimer_->invalidate();
    systemSounds_.clear();
    GAMELOG_DEBUG("DEALLOC END: (soundManager)");
}

soundManager* soundManager::getSingleton()
{
    return KxSingleton<soundManager>::shared();
}

void soundManager::purgeSingleton()
{
    KxSingleton<soundManager>::purge();
}

void soundManager::loadSounds()
{
    GAMELOG_DEBUG("Sound Manager : initializing sounds....");
    // The music track is the only looped sound.
    insertSound(kMusic, true);
    for (const char* name : kShortSounds)
        insertShortSound(name);
    GAMELOG_DEBUG("Sound Manager : FINISHED initializing sounds....");
}

bool soundManager::insertShortSound(const std::string& name)
{
    checkKey(systemSounds_, name, false);
    if (systemSounds_.count(name))
        return false;
    // The backend opens first: what it says of the device is no fault of this file.
    platform::Audio::shared();
    // The captured log of the load goes with the path into the report of an unusable file.
    KxLogCapture loadErrors;
    const std::string path = resourcePath(name);
    KxRef<SoundEffect> effect = SoundEffect::soundEffectWithContentsOfFile(path);
    if (!effect) {
        kxReportUnusableResource(path, loadErrors);
        KXLOGERROR("Sound \"%s\" cannot be loaded; it plays as silence", name.c_str());
        // The silent placeholder keeps the name loaded, so playShortSoundNamed's assertion holds
        // for it.
        effect = SoundEffect::silentEffect();
    }
    systemSounds_[name] = effect;
    return true;
}

bool soundManager::insertSound(const std::string& name, bool makeLooped)
{
    GAMELOG_DETAIL("inserting sound named : %s", name.c_str());
    checkKey(avpSounds_, name, false);
    if (avpSounds_.count(name))
        return false;
    // The backend opens first: what it says of the device is no fault of this file.
    platform::Audio& audio = platform::Audio::shared();
    KxLogCapture loadErrors;
    std::string path = resourcePath(name);
    KxRef<platform::AudioPlayer> player;
    // An empty path is not handed to the backend; it goes straight to the placeholder.
    if (!path.empty())
        player = audio.createPlayer(path);
    if (!player) {
        kxReportUnusableResource(path, loadErrors);
        KXLOGERROR("Music \"%s\" cannot be loaded; it plays as silence", name.c_str());
        // The placeholder player is made from the name alone, with no file behind it.
        player = kxMake<platform::AudioPlayer>(name);
    }
    // New tracks start at theVolume_, without the global music factor that the play calls apply.
    player->setVolume(theVolume_);
    if (makeLooped)
        player->setNumberOfLoops(-1);
    player->prepareToPlay();
    avpSounds_[name] = player;
    return true;
}

platform::AudioPlayer& soundManager::track(const std::string& name)
{
    checkKey(avpSounds_, name, true);
    return *avpSounds_.at(name);
}

void soundManager::playShortSoundNamed(const std::string& name)
{
    checkKey(systemSounds_, name, true);
    if (soundEnabled_)
        systemSounds_.at(name)->play();
}

void soundManager::playSoundNamed(const std::string& name, float withVolume)
{
    // Plays from the start without stopping first; restartSoundNamed stops before rewinding, and
    // resumeSoundNamed keeps the position.
    platform::AudioPlayer& player = track(name);
    endFade(name);
    // The volume given is scaled by the global music volume: 0.8 with a global 0.5 plays at 0.4.
    player.setVolume(withVolume * globalMusicVolume_);
    player.setCurrentTime(0);
    player.play();
}

void soundManager::restartSoundNamed(const std::string& name, float withVolume)
{
    platform::AudioPlayer& player = track(name);
    endFade(name);
    player.setVolume(withVolume * globalMusicVolume_);
    player.stop();
    player.setCurrentTime(0);
    GAMELOG_DETAIL("RESTARTING sound : %s with volume : %.2f", name.c_str(), player.volume());
    player.play();
}

void soundManager::resumeSoundNamed(const std::string& name, float withVolume)
{
    platform::AudioPlayer& player = track(name);
    endFade(name);
    player.setVolume(withVolume * globalMusicVolume_);
    GAMELOG_DETAIL("resuming sound : %s with volume : %.2f", name.c_str(), player.volume());
    player.play();
}

void soundManager::endFade(const std::string& name)
{
    // An earlier fade left running would silence and pause the track played anew.
    avpSoundsToFade_.erase(name);
}

void soundManager::pauseSoundNamed(const std::string& name)
{
    platform::AudioPlayer& player = track(name);
    GAMELOG_DETAIL("pausing sound : %s with volume : %.2f", name.c_str(), player.volume());
    player.pause();
}

void soundManager::stopSoundNamed(const std::string& name)
{
    platform::AudioPlayer& player = track(name);
    GAMELOG_DETAIL("STOPPING! sound : %s ", name.c_str());
    // Rewinding comes before stopping, so the next play starts from the beginning.
    player.setCurrentTime(0);
    player.stop();
}

bool soundManager::isSoundPlaying(const std::string& name)
{
    return track(name).isPlaying();
}

void soundManager::fadeOutSoundNamed(const std::string& name, float overTime)
{
    platform::AudioPlayer& player = track(name);
    // A zero or negative duration stops the track at once instead of dividing by zero.
    if (overTime <= 0) {
        endFade(name);
        stopSoundNamed(name);
        return;
    }
    // A silent track gets no fade record, so it is neither lowered nor paused. The record keeps a
    // raw pointer into avpSounds_, and Cleanup clears both tables together. Example: volume 0.6
    // over 2 seconds steps 0.01 per tick, about 60 ticks.
    if (player.volume() > 0)
        avpSoundsToFade_[name] = {&player, overTime, player.volume() / (overTime * 30)};
}

void soundManager::lowerVolumeForSoundNamed(const std::string& name, float byAmmount)
{
    platform::AudioPlayer& player = track(name);
    // No lower bound here: the last step can take the volume below zero, and update then pauses
    // the track.
    player.setVolume(player.volume() - byAmmount);
}

void soundManager::setVolume(float volume)
{
    // Only the upper end is capped; the new value overrides every track's own volume, times the
    // global factor.
    theVolume_ = std::min(volume, 1.0f);
    for (auto& [name, player] : avpSounds_)
        player->setVolume(theVolume_ * globalMusicVolume_);
}

void soundManager::adjustVolume()
{
    // Every track gets the global music volume alone, without theVolume_.
    for (auto& [name, player] : avpSounds_)
        player->setVolume(globalMusicVolume_);
}

void soundManager::pauseAllPlaying()
{
    GAMELOG_DEBUG("pausing all playing sounds!");
    for (auto& [name, player] : avpSounds_) {
        // Only tracks playing now are recorded, so resuming later does not start tracks that were
        // already stopped.
        if (!player->isPlaying())
            continue;
        player->pause();
        avpSoundsToUnpause_[name] = player;
        GAMELOG_DETAIL("sound %s was playing when pause was pressed, adding it to avpSoundsToUnpause",
                       name.c_str());
    }
}

void soundManager::resumeAllPaused()
{
    GAMELOG_DETAIL("resuming all paused sounds!");
    // With music off the list is still cleared, so those tracks stay paused.
    if (musicEnabled_) {
        for (auto& [name, player] : avpSoundsToUnpause_) {
            GAMELOG_DETAIL("sound %s was paused when unpause was pressed, resuming it and removing from avp",
                           name.c_str());
            player->play();
        }
    }
    clearPausedArray();
}

bool soundManager::checkIfAnythingIsPlaying() const
{
    return std::any_of(avpSounds_.begin(), avpSounds_.end(),
                       [](const auto& entry) { return entry.second->isPlaying(); });
}

void soundManager::stopAll()
{
    KXLOG("STOPPING all playing sounds!");
    for (auto& [name, player] : avpSounds_)
        stopSoundNamed(name);
}

void soundManager::stopAllPlaying()
{
    GAMELOG_DEBUG("STOPPING all playing sounds!");
    for (auto& [name, player] : avpSounds_) {
        GAMELOG_DETAIL("stopping sound %s", name.c_str());
        player->stop();
    }
}

void soundManager::makeVibration()
{
    SoundEffect::vibrate();
}

void soundManager::audioPlayerBeginInterruption(platform::AudioPlayer* player)
{
    player->pause();
}

void soundManager::audioPlayerEndInterruption(platform::AudioPlayer* player)
{
    // The resumed track gets the global music volume alone, replacing whatever it had.
    player->setVolume(globalMusicVolume_);
    player->play();
}

void soundManager::Cleanup()
{
    GAMELOG_DEBUG("SoundManager - Cleanup START");
    GAMELOG_DETAIL("avpSounds removing all objects!");
    // Fade records point into the tracks, so both tables are cleared here.
    avpSounds_.clear();
    GAMELOG_DETAIL("avpSounds removing all objects DONE");
    GAMELOG_DETAIL("avpSoundsToFade removing all objects!");
    avpSoundsToFade_.clear();
    GAMELOG_DETAIL("avpSoundsToFade removing all objects DONE");
    if (myUpdateTimer_)
        myUpdateTimer_->invalidate();
    GAMELOG_DEBUG("SoundManager - Cleanup DONE");
}

void soundManager::update()
{
    // Names are copied first because a finished fade is erased from the map inside the loop.
    std::vector<std::string> fading;
    for (const auto& [name, record] : avpSoundsToFade_)
        fading.push_back(name);
    for (auto name = fading.rbegin(); name != fading.rend(); ++name) {
        if (avpSoundsToFade_.at(*name).sound->volume() > 0) {
            lowerVolumeForSoundNamed(*name, avpSoundsToFade_.at(*name).ammount);
        } else {
            // A finished fade ends in a pause, not a stop, so the track keeps its position.
            pauseSoundNamed(*name);
            avpSoundsToFade_.erase(*name);
        }
    }

    if (musicEnabled_) {
        // Once music is back on, tracks paused by the setting resume on the next tick, and the
        // list is cleared.
        if (!avpSoundsToUnpause_.empty()) {
            GAMELOG_DETAIL("music is enabled and we have still sounds that need to be unpaused!");
            resumeAllPaused();
        }
    } else if (checkIfAnythingIsPlaying()) {
        GAMELOG_DETAIL("apparently something is playing and MUSIC was just toggled to OFF, so we need to pause stuff");
        // Pausing happens only while the resume list is empty, so tracks already recorded are not
        // paused a second time.
        if (avpSoundsToUnpause_.empty())
            pauseAllPlaying();
    }
}
