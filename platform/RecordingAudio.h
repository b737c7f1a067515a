// An audio backend for tests: makes no sound and records every call (loads, plays, pauses,
// stops, volumes, seeks, vibrations) in order. Like the real backend, a load of a file that
// does not exist fails. Its players keep the state of a player that plays for ever; a test
// ends a track with finish().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Audio.h"

namespace platform {

struct AudioCall {
    std::string op;     // "createSystemSound", "playSystemSound", "playAlertSound",
                        // "disposeSystemSound", "vibrate", "createPlayer", "play", "pause",
                        // "stop", "volume", "seek"
    std::string path;   // the file the call concerns (empty for "vibrate")
    double value = 0;   // the volume or the time of "volume" and "seek"
    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class RecordingAudio : public Audio {
public:
    RecordingAudio();

    const std::vector<AudioCall>& calls() const { return *calls_; }
    // The recorded calls of one operation, in order.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    void clearCalls() { calls_->clear(); }

    // Ends the track of the player as if it had played to its end.
    static void finish(AudioPlayer& player);

    int createSystemSound(const std::string& path, SoundId* id) override;
    void playSystemSound(SoundId id) override;
    void playAlertSound(SoundId id) override;
    void disposeSystemSound(SoundId id) override;
    void vibrate() override;
    KxRef<AudioPlayer> createPlayer(const std::string& path) override;

private:
    void record(const std::string& op, const std::string& path, double value = 0);
    std::string pathOf(SoundId id) const;

    // Shared with the players, which may outlive the backend.
    std::shared_ptr<std::vector<AudioCall>> calls_;
    std::vector<std::string> sounds_;  // index + 1 is the sound id; empty once disposed
};

}  // namespace platform
