// The audio backend on SDL2_mixer: short sounds are mixer chunks on free channels, a music
// player streams its file on the mixer's one music channel (starting a player takes the
// channel from the one that played). Sounds and music are wave files: each is decoded as it
// loads, with or without a device, so that a damaged file is refused alike on every machine.
// When the audio device cannot be opened the backend is silent: loads of files that decode
// still succeed and give silent sounds and players.
#pragma once

#include <unordered_map>

#include "Audio.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The mixer runs at the rate the game's sounds are made at (tools/assetgen), so that
    // nothing is resampled as a sound loads or the music plays; its output is stereo.
    static constexpr int kMixerRate = 22050;

    // False when the device could not be opened and everything plays as silence.
    bool hasDevice() const { return device_; }

    int createSystemSound(const std::string& path, SoundId* id) override;
    void playSystemSound(SoundId id) override;
    void playAlertSound(SoundId id) override;
    void disposeSystemSound(SoundId id) override;
    void vibrate() override;
    KxRef<AudioPlayer> createPlayer(const std::string& path) override;

private:
    bool device_ = false;
    bool subsystem_ = false;
    // A null chunk is the silent sound of a machine without a device.
    std::unordered_map<SoundId, Mix_Chunk*> chunks_;
    SoundId nextId_ = 1;
};

}  // namespace platform
