// The audio stand-in: short sounds (the system-sound service: load a file into a sound id,
// play it, dispose of it), music players (AudioPlayer) and vibration, behind one backend
// interface. The shared backend is SDL2_mixer (SdlAudio) unless a test installs another,
// such as RecordingAudio. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "AudioPlayer.h"
#include "KxRef.h"

namespace platform {

using SoundId = uint32_t;

// Statuses of createSystemSound besides 0 (success).
inline constexpr int kAudioFileNotFound = -43;
inline constexpr int kAudioFileUnreadable = -1500;

class Audio {
public:
    virtual ~Audio() = default;

    // The backend in use, made on first use (SDL2_mixer) unless one was installed.
    static Audio& shared();
    // Installs a backend (null returns to SDL2_mixer on next use) and gives back the previous one.
    static std::unique_ptr<Audio> setShared(std::unique_ptr<Audio> backend);

    // Loads a short sound; answers 0 and sets the id, or a nonzero status and leaves it.
    virtual int createSystemSound(const std::string& path, SoundId* id) = 0;
    virtual void playSystemSound(SoundId id) = 0;
    // Plays the sound as an alert, with a vibration where the device has one.
    virtual void playAlertSound(SoundId id) = 0;
    virtual void disposeSystemSound(SoundId id) = 0;
    virtual void vibrate() = 0;

    // A music player of the file, or null (with a logged error) when it cannot be read.
    virtual KxRef<AudioPlayer> createPlayer(const std::string& path) = 0;
};

}  // namespace platform
