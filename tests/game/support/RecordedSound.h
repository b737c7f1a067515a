// The game's sound on the recording audio backend, for tests: installs the backend, puts the
// main run loop on a fake clock (the sound manager's timer runs there) and makes a fresh sound
// manager with the game's sounds loaded, the record cleared. Its end undoes it all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/RecordingAudio.h"

class RecordedSound {
public:
    RecordedSound();
    ~RecordedSound();
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;

    platform::RecordingAudio* audio() const { return audio_; }
    const std::shared_ptr<platform::FakeClock>& clock() const { return clock_; }
    // File names of the short sounds played since the last clear, in order.
    std::vector<std::string> sounds() const;

private:
    platform::RecordingAudio* audio_ = nullptr;
    std::shared_ptr<platform::FakeClock> clock_ = std::make_shared<platform::FakeClock>();
    std::unique_ptr<platform::Audio> previousAudio_;
};
