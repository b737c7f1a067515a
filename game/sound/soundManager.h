// The game's sound: short effects by file name (switched on and off as a whole) and looped
// music tracks with a music volume factor, fades, and a pause and resume of everything
// playing. A repeating 1/30 s timer on the main run loop drives the fades and the music
// switch. Sound files are application resources, loaded once at start-up; one that is there
// but cannot be loaded is reported as an unusable resource (KxResourceFailure), which stops
// the game; where nothing stops it, or the file is missing, it is kept as silence. Main
// thread only.
#pragma once

#include <map>
#include <string>

#include "SoundEffect.h"
#include "platform/AudioPlayer.h"
#include "platform/KxRef.h"
#include "platform/Timer.h"

class soundManager : public KxObject {
public:
    // A track being faded out: the volume taken off at every tick.
    struct FadeRecord {
        KxRef<platform::AudioPlayer> sound;
        float durration = 0;
        float ammount = 0;
    };
    using Effects = std::map<std::string, KxRef<SoundEffect>>;
    using Players = std::map<std::string, KxRef<platform::AudioPlayer>>;
    using Fades = std::map<std::string, FadeRecord>;

    // Creates the manager and starts its timer on the main run loop.
    soundManager();
    ~soundManager() override;

    static soundManager* getSingleton();
    // Drops the manager (its timer stops), so that tests start clean.
    static void purgeSingleton();

    // Loads the music track and the fifteen short sounds of the game.
    void loadSounds();
    // Each answers false when the name is already loaded; the name must not be empty.
    bool insertShortSound(const std::string& name);
    bool insertSound(const std::string& name, bool makeLooped);

    // Every per-name operation below asserts that the name is loaded.
    void playShortSoundNamed(const std::string& name);
    // Plays from the start at the volume times the music factor. Playing, restarting or
    // resuming a track ends any fade of it.
    void playSoundNamed(const std::string& name, float withVolume);
    void restartSoundNamed(const std::string& name, float withVolume);
    void resumeSoundNamed(const std::string& name, float withVolume);
    void pauseSoundNamed(const std::string& name);
    void stopSoundNamed(const std::string& name);
    bool isSoundPlaying(const std::string& name);
    // Lowers the volume to 0 over the time on the timer, then pauses the track. A time of 0
    // or less stops it at once.
    void fadeOutSoundNamed(const std::string& name, float overTime);
    void lowerVolumeForSoundNamed(const std::string& name, float byAmmount);

    // The base volume (at most 1) times the music factor, to every track.
    void setVolume(float volume);
    // The music factor to every track.
    void adjustVolume();
    void pauseAllPlaying();
    void resumeAllPaused();
    void clearPausedArray() { avpSoundsToUnpause_.clear(); }
    bool checkIfAnythingIsPlaying() const;
    // Stops and rewinds every track.
    void stopAll();
    // Stops every track where it is.
    void stopAllPlaying();
    void makeVibration();

    void audioPlayerBeginInterruption(platform::AudioPlayer* player);
    void audioPlayerEndInterruption(platform::AudioPlayer* player);

    // Empties the tracks and fades and stops the timer; the manager is not used afterwards.
    void Cleanup();

    // One tick of the timer: fades, then the music switch.
    void update();

    const Effects& systemSounds() const { return systemSounds_; }
    void setSystemSounds(Effects sounds) { systemSounds_ = std::move(sounds); }
    const Players& avpSounds() const { return avpSounds_; }
    void setAvpSounds(Players sounds) { avpSounds_ = std::move(sounds); }
    const Fades& avpSoundsToFade() const { return avpSoundsToFade_; }
    void setAvpSoundsToFade(Fades fades) { avpSoundsToFade_ = std::move(fades); }
    const Players& avpSoundsToUnpause() const { return avpSoundsToUnpause_; }
    void setAvpSoundsToUnpause(Players sounds) { avpSoundsToUnpause_ = std::move(sounds); }
    platform::Timer* myUpdateTimer() const { return myUpdateTimer_.get(); }
    void setMyUpdateTimer(KxRef<platform::Timer> timer) { myUpdateTimer_ = std::move(timer); }

    bool soundEnabled() const { return soundEnabled_; }
    void setSoundEnabled(bool enabled) { soundEnabled_ = enabled; }
    bool musicEnabled() const { return musicEnabled_; }
    void setMusicEnabled(bool enabled) { musicEnabled_ = enabled; }
    bool inMenu() const { return inMenu_; }
    void setInMenu(bool inMenu) { inMenu_ = inMenu; }
    bool inMenuFromGame() const { return inMenuFromGame_; }
    void setInMenuFromGame(bool inMenuFromGame) { inMenuFromGame_ = inMenuFromGame; }
    float globalMusicVolume() const { return globalMusicVolume_; }
    void setGlobalMusicVolume(float volume) { globalMusicVolume_ = volume; }
    void setGlobalMusicVolumeTo(float volume) { globalMusicVolume_ = volume; }
    float globalSfxVolume() const { return globalSfxVolume_; }
    void setGlobalSfxVolume(float volume) { globalSfxVolume_ = volume; }

private:
    platform::AudioPlayer& track(const std::string& name);
    void endFade(const std::string& name);

    Effects systemSounds_;
    Players avpSounds_;
    Fades avpSoundsToFade_;
    Players avpSoundsToUnpause_;
    float theVolume_ = 1.0f;
    bool soundEnabled_ = true;
    bool musicEnabled_ = true;
    KxRef<platform::Timer> myUpdateTimer_;
    bool inMenu_ = false;
    bool inMenuFromGame_ = false;
    float globalMusicVolume_ = 1.0f;
    float globalSfxVolume_ = 1.0f;
};
