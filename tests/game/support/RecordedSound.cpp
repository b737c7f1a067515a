/*
 * The constructor keeps a raw pointer to the recording backend before handing ownership to the
 * shared audio slot, and stores the backend it replaced so the destructor can put it back after
 * purging the sound manager and the run loop. sounds() reduces each recorded playSystemSound call
 * to the last part of its path, so a call on some/dir/click.wav gives click.wav.
 */
#include "RecordedSound.h"

#include <filesystem>

#include "game/sound/soundManager.h"
#include "platform/RunLoop.h"

RecordedSound::RecordedSound()
{
    auto recording = std::make_unique<platform::RecordingAudio>();
    audio_ = recording.get();
    previousAudio_ = platform::Audio::setShared(std::move(recording));
    platform::RunLoop::purgeMainRunLoop();
    platform::RunLoop::mainRunLoop().setClock(clock_);
    soundManager::purgeSingleton();
    soundManager::getSingleton()->loadSounds();
    // Loading the game's sounds makes backend calls of its own, so the record is cleared here and
    // tests see only what they trigger.
    audio_->clearCalls();
}

RecordedSound::~RecordedSound()
{
    soundManager::purgeSingleton();
    platform::RunLoop::purgeMainRunLoop();
    platform::Audio::setShared(std::move(previousAudio_));
}

std::vector<std::string> RecordedSound::sounds() const
{
    std::vector<std::string> names;
    for (const platform::AudioCall& call : audio_->callsOf("playSystemSound"))
        names.push_back(std::filesystem::path(call.path).filename().string());
    return names;
}
