#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <filesystem>

#include "KxLog.h"
#include "RunLoop.h"

namespace platform {

namespace {

constexpr int kChannels = 16;
// Frames the mixer hands the device at a time: at the mixer's rate, as short a delay before a
// sound is heard as the usual 1,024 frames at 44.1 kHz.
constexpr int kMixerFrames = 512;

bool readable(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Whether the file decodes as wave data, with the decoder's reason when it does not. The
// decoder needs no device, so a damaged file is found on a silent machine as well.
bool decodes(const std::string& path)
{
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) {
        KXLOGERROR("Cannot decode %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_FreeWAV(samples);
    return true;
}

class SdlMusicPlayer : public AudioPlayer {
public:
    // The mixer's end-of-music hook, on the audio thread (or inside a halt on the main
    // thread): hands the end to the main thread, tagged with the generation it belongs to.
    static void SDLCALL musicFinished()
    {
        uint64_t ended = generation.load();
        if (RunLoop* main = loop.load())
            main->post([ended] { endOf(ended); });
    }

    SdlMusicPlayer(std::string path, Mix_Music* music) : AudioPlayer(std::move(path)), music_(music) {}

    ~SdlMusicPlayer() override
    {
        if (current == this)
            halt();
        Mix_FreeMusic(music_);
    }

protected:
    bool startOutput() override
    {
        if (current == this && Mix_PausedMusic()) {
            Mix_ResumeMusic();
            return true;
        }
        if (current && current != this && current->isPlaying())
            current->lostOutput(current->outputTime());
        Mix_VolumeMusic(mixerVolume());
        loop.store(&RunLoop::mainRunLoop());
        // Ends reported while the old track is halted belong to no player.
        ++generation;
        // The mixer counts plays, the player counts repeats; -1 is for ever in both.
        int plays = numberOfLoops() < 0 ? -1 : numberOfLoops() + 1;
        if (Mix_PlayMusic(music_, plays) != 0) {
            KXLOGERROR("Cannot play %s: %s", path().c_str(), Mix_GetError());
            current = nullptr;
            return false;
        }
        ++generation;
        current = this;
        if (currentTime_ > 0)
            Mix_SetMusicPosition(currentTime_);
        return true;
    }

    void pauseOutput() override
    {
        if (current == this)
            Mix_PauseMusic();
    }

    void stopOutput() override
    {
        if (current == this)
            halt();
    }

    void volumeChanged() override
    {
        if (current == this)
            Mix_VolumeMusic(mixerVolume());
    }

    void seekOutput(double seconds) override
    {
        if (current == this)
            Mix_SetMusicPosition(seconds);
    }

    double outputTime() const override
    {
        if (current != this)
            return currentTime_;
        double position = Mix_GetMusicPosition(music_);
        return position >= 0 ? position : currentTime_;
    }

private:
    int mixerVolume() const { return int(volume() * MIX_MAX_VOLUME + 0.5f); }

    void halt()
    {
        current = nullptr;
        ++generation;
        Mix_HaltMusic();
    }

    // Main thread: the track of that generation ended; it is the current one only when no
    // play or halt came after it.
    static void endOf(uint64_t ended)
    {
        if (ended != generation.load() || !current || !current->isPlaying())
            return;
        SdlMusicPlayer* player = current;
        current = nullptr;
        player->finished();
    }

    // The player that holds the mixer's music channel.
    static inline SdlMusicPlayer* current = nullptr;
    // Bumped by every start and halt, so that a late end report is recognised as stale.
    static inline std::atomic<uint64_t> generation{0};
    static inline std::atomic<RunLoop*> loop{nullptr};

    Mix_Music* music_ = nullptr;
};

}  // namespace

SdlAudio::SdlAudio()
{
    // A file cut short is damaged, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        KXLOGERROR("No audio (%s): the game runs silent", SDL_GetError());
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, 2, kMixerFrames) != 0) {
        KXLOGERROR("No audio device (%s): the game runs silent", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_HookMusicFinished(SdlMusicPlayer::musicFinished);
    device_ = true;
}

SdlAudio::~SdlAudio()
{
    for (auto& [id, chunk] : chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
    if (device_) {
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
    }
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::createSystemSound(const std::string& path, SoundId* id)
{
    if (!readable(path))
        return kAudioFileNotFound;
    // With a device the mixer decodes the wave as it loads it (the same decoder, under the
    // same strictness); without one the file is only checked.
    Mix_Chunk* chunk = nullptr;
    if (device_) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            KXLOGERROR("Cannot decode %s: %s", path.c_str(), Mix_GetError());
            return kAudioFileUnreadable;
        }
    } else if (!decodes(path)) {
        return kAudioFileUnreadable;
    }
    *id = nextId_++;
    chunks_[*id] = chunk;
    return 0;
}

void SdlAudio::playSystemSound(SoundId id)
{
    auto found = chunks_.find(id);
    if (found != chunks_.end() && found->second)
        Mix_PlayChannel(-1, found->second, 0);
}

void SdlAudio::playAlertSound(SoundId id)
{
    playSystemSound(id);
    vibrate();
}

void SdlAudio::disposeSystemSound(SoundId id)
{
    auto found = chunks_.find(id);
    if (found == chunks_.end())
        return;
    // Freeing a chunk halts the channels that play it.
    if (found->second)
        Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

void SdlAudio::vibrate()
{
    KXLOGERROR("Vibration: this machine has none");
}

KxRef<AudioPlayer> SdlAudio::createPlayer(const std::string& path)
{
    if (!readable(path)) {
        KXLOGERROR("No music file at %s", path.c_str());
        return nullptr;
    }
    if (!decodes(path))
        return nullptr;
    if (!device_)
        return kxMake<AudioPlayer>(path);
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        KXLOGERROR("Cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return kxMake<SdlMusicPlayer>(path, music);
}

}  // namespace platform
