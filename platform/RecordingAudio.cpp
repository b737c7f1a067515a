/*
 * A test audio backend that appends every call, its own and its players', to one shared list as
 * AudioCall records. Sounds live in sounds_ under 1-based ids; players are RecordingPlayers whose
 * output overrides only record. Since the list is held by shared_ptr, a player that outlives the
 * backend still records into it, and finish ends a player's track on demand.
 */
#include "RecordingAudio.h"

#include <filesystem>

#include "KxLog.h"

namespace platform {

namespace {

class RecordingPlayer : public AudioPlayer {
public:
    RecordingPlayer(std::string path, std::shared_ptr<std::vector<AudioCall>> calls)
        : AudioPlayer(std::move(path)), calls_(std::move(calls))
    {
    }

    void end() { finished(); }

protected:
    // Records the time playback starts from and reports success, so starting never fails.
    bool startOutput() override { record("play", currentTime_); return true; }
    void pauseOutput() override { record("pause"); }
    void stopOutput() override { record("stop"); }
    void volumeChanged() override { record("volume", volume()); }
    void seekOutput(double seconds) override { record("seek", seconds); }

private:
    void record(const char* op, double value = 0) { calls_->push_back({op, path(), value}); }

    std::shared_ptr<std::vector<AudioCall>> calls_;
};

}  // namespace

RecordingAudio::RecordingAudio() : calls_(std::make_shared<std::vector<AudioCall>>()) {}

std::vector<AudioCall> RecordingAudio::callsOf(const std::string& op) const
{
    std::vector<AudioCall> found;
    for (const AudioCall& call : *calls_)
        if (call.op == op)
            found.push_back(call);
    return found;
}

void RecordingAudio::finish(AudioPlayer& player)
{
    // Players made by another backend are left alone.
    if (auto* recording = dynamic_cast<RecordingPlayer*>(&player))
        recording->end();
}

int RecordingAudio::createSystemSound(const std::string& path, SoundId* id)
{
    // Recorded before the file check, so failed loads appear in the calls too.
    record("createSystemSound", path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return kAudioFileNotFound;
    sounds_.push_back(path);
    *id = SoundId(sounds_.size());
    return 0;
}

void RecordingAudio::playSystemSound(SoundId id)
{
    record("playSystemSound", pathOf(id));
}

void RecordingAudio::playAlertSound(SoundId id)
{
    record("playAlertSound", pathOf(id));
}

void RecordingAudio::disposeSystemSound(SoundId id)
{
    record("disposeSystemSound", pathOf(id));
    // The entry is emptied rather than removed, so later ids keep their index.
    if (id >= 1 && id <= sounds_.size())
        sounds_[id - 1].clear();
}

void RecordingAudio::vibrate()
{
    record("vibrate", "");
}

KxRef<AudioPlayer> RecordingAudio::createPlayer(const std::string& path)
{
    record("createPlayer", path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        KXLOGERROR("No music file at %s", path.c_str());
        // A missing file gives a null player after the error is logged.
        return nullptr;
    }
    return kxMake<RecordingPlayer>(path, calls_);
}

void RecordingAudio::record(const std::string& op, const std::string& path, double value)
{
    calls_->push_back({op, path, value});
}

std::string RecordingAudio::pathOf(SoundId id) const
{
    // An unknown or disposed id gives an empty path.
    return id >= 1 && id <= sounds_.size() ? sounds_[id - 1] : std::string();
}

}  // namespace platform
