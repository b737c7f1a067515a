/*
 * Tests the audio layer through three implementations. The plain AudioPlayer only holds state,
 * RecordingAudio records each call as an AudioCall for comparison, and SdlAudio drives SDL_mixer
 * on the dummy driver or with no device at all. writeWave puts a valid mono 16-bit PCM file at the
 * mixer's rate into a TempDir, and writeJunk puts a file no decoder accepts. The SDL tests set
 * SDL_AUDIODRIVER through ScopedEnv before constructing SdlAudio. Because ends of tracks are
 * reported on the main RunLoop, the SDL tests purge that loop before and after and give it a
 * FakeClock.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/RecordingAudio.h"
#include "platform/RunLoop.h"
#include "platform/SdlAudio.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

// A mono 16-bit PCM wave of a quiet tone.
void writeWave(const std::string& path, double seconds)
{
    // The file uses the mixer's own rate so that loading it needs no resampling; samples is rate
    // times seconds, truncated, and dataSize is twice that because each mono sample is two bytes.
    const uint32_t rate = SdlAudio::kMixerRate;
    const uint32_t samples = uint32_t(rate * seconds);
    const uint32_t dataSize = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts every byte after this field: 36 header bytes ("WAVE" 4, "fmt " with its
    // size 8, the format body 16, "data" with its size 8) plus the sample bytes.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    // The format body is 16 bytes: tag 1 for integer PCM, 1 channel, the rate, a byte rate of rate
    // times 2, a block align of 2 and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    // An amplitude of 2000 out of 32767 keeps the tone quiet. The cast through int16_t keeps
    // negative samples as their two's-complement bit pattern.
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(2000 * std::sin(i * 0.05))));
}

void writeJunk(const std::string& path)
{
    // The text has no RIFF header. RecordingAudio accepts such a file because only its existence
    // matters there, while SdlAudio refuses it as unreadable.
    std::ofstream(path) << "not a sound at all";
}

// An AudioPlayer built on a name alone clamps volume into 0..1 and turns any negative loop count
// into -1. Neither pause nor stop rewinds: only setCurrentTime moves the time, here 2.5 and then
// 0.
TEST(AudioPlayer, KeepsVolumeTimeAndPlayingState)
{
    AudioPlayer player("music.wav");
    player.setVolume(3.0f);
    EXPECT_FLOAT_EQ(player.volume(), 1.0f);
    player.setVolume(-1.0f);
    EXPECT_FLOAT_EQ(player.volume(), 0.0f);
    player.setNumberOfLoops(-5);
    EXPECT_EQ(player.numberOfLoops(), -1);

    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    player.setCurrentTime(2.5);
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.currentTime(), 2.5);
    player.play();
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.currentTime(), 2.5);
    player.setCurrentTime(0);
    EXPECT_DOUBLE_EQ(player.currentTime(), 0.0);
}

TEST(RecordingAudio, RecordsEveryCallAndRefusesMissingFiles)
{
    TempDir dir;
    const std::string sound = dir.file("click.wav");
    const std::string music = dir.file("loop.wav");
    writeJunk(sound);
    writeJunk(music);
    RecordingAudio audio;

    SoundId id = 0;
    // A successful create writes a nonzero id. A failed one returns kAudioFileNotFound and leaves
    // the out value untouched, so 77 stays 77.
    EXPECT_EQ(audio.createSystemSound(sound, &id), 0);
    EXPECT_NE(id, 0u);
    SoundId untouched = 77;
    EXPECT_EQ(audio.createSystemSound(dir.file("missing.wav"), &untouched), kAudioFileNotFound);
    EXPECT_EQ(untouched, 77u);
    audio.playSystemSound(id);
    audio.playAlertSound(id);
    audio.vibrate();
    audio.disposeSystemSound(id);

    // The capture starts here, so only createPlayer's refusal of the missing file is checked in
    // it.
    LogCapture log;
    EXPECT_FALSE(audio.createPlayer(dir.file("missing.wav")));
    EXPECT_TRUE(log.hasError("missing.wav"));
    KxRef<AudioPlayer> player = audio.createPlayer(music);
    ASSERT_TRUE(player);
    player->setVolume(0.5f);
    player->play();
    player->pause();
    player->setCurrentTime(0);
    player->stop();

    // Failed calls are recorded too, in call order. Calls made by id name the sound's path,
    // vibrate names nothing, setCurrentTime is recorded as "seek", and only volume carries a
    // number.
    const std::vector<AudioCall> expected = {
        {"createSystemSound", sound, 0},
        {"createSystemSound", dir.file("missing.wav"), 0},
        {"playSystemSound", sound, 0},
        {"playAlertSound", sound, 0},
        {"vibrate", "", 0},
        {"disposeSystemSound", sound, 0},
        {"createPlayer", dir.file("missing.wav"), 0},
        {"createPlayer", music, 0},
        {"volume", music, 0.5},
        {"play", music, 0},
        {"pause", music, 0},
        {"seek", music, 0},
        {"stop", music, 0},
    };
    EXPECT_EQ(audio.calls(), expected);
    // callsOf keeps just the calls with the given name.
    EXPECT_EQ(audio.callsOf("volume").size(), 1u);
}

TEST(RecordingAudio, FinishedTrackRewindsAndCallsBack)
{
    TempDir dir;
    writeJunk(dir.file("loop.wav"));
    RecordingAudio audio;
    KxRef<AudioPlayer> player = audio.createPlayer(dir.file("loop.wav"));
    int finished = 0;
    player->setFinishedCallback([&](AudioPlayer& p) {
        ++finished;
        EXPECT_EQ(&p, player.get());
    });
    player->play();
    player->setCurrentTime(1.0);
    // finish calls the callback at once with the player itself, with no run loop turn, then stops
    // the player and rewinds it from 1.0 to 0.
    RecordingAudio::finish(*player);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
}

TEST(SdlAudio, PlaysWavesOnTheDummyDevice)
{
    // Ends of tracks are posted to the main loop, so the test starts from an empty loop with a
    // fake clock and purges again at the end so nothing posted reaches other tests.
    platform::RunLoop::purgeMainRunLoop();
    platform::RunLoop::mainRunLoop().setClock(std::make_shared<platform::FakeClock>());
    // With the dummy driver the mixer opens and runs without making sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    writeWave(dir.file("tone.wav"), 0.5);
    writeJunk(dir.file("junk.wav"));
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // The mixer runs at the sounds' rate, so that loading one resamples nothing.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec gives 0 when the mixer is not open. The mixer is stereo even though the waves
    // are mono.
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, SdlAudio::kMixerRate);
    EXPECT_EQ(channels, 2);

    SoundId id = 0;
    ASSERT_EQ(audio.createSystemSound(dir.file("tone.wav"), &id), 0);
    audio.playSystemSound(id);
    audio.disposeSystemSound(id);

    LogCapture log;
    // A file that exists but does not decode gives kAudioFileUnreadable, and a missing one gives
    // kAudioFileNotFound. createPlayer returns an empty reference in both cases, and the junk
    // refusal names its file in the log.
    EXPECT_EQ(audio.createSystemSound(dir.file("junk.wav"), &id), kAudioFileUnreadable);
    EXPECT_EQ(audio.createSystemSound(dir.file("none.wav"), &id), kAudioFileNotFound);
    EXPECT_FALSE(audio.createPlayer(dir.file("junk.wav")));
    EXPECT_FALSE(audio.createPlayer(dir.file("none.wav")));
    EXPECT_TRUE(log.hasError("junk.wav"));

    KxRef<AudioPlayer> first = audio.createPlayer(dir.file("tone.wav"));
    KxRef<AudioPlayer> second = audio.createPlayer(dir.file("tone.wav"));
    ASSERT_TRUE(first && second);
    int ends = 0;
    second->setFinishedCallback([&](AudioPlayer&) { ++ends; });
    // Loop count and volume are set before play. pause then play resumes the same player.
    first->setNumberOfLoops(-1);
    first->setVolume(0.25f);
    EXPECT_TRUE(first->play());
    EXPECT_TRUE(first->isPlaying());
    first->pause();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(first->play());
    // The mixer has one music channel: the second player takes it.
    EXPECT_TRUE(second->play());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    second->stop();
    EXPECT_FALSE(second->isPlaying());
    second->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(second->currentTime(), 0.0);

    // The mixer reports the halt as an end on the main loop; by then the track plays again,
    // so the report is stale.
    EXPECT_TRUE(second->play());
    // runOnce returns true while it still finds work, so this drains every queued report,
    // including the stale end left by the stop above.
    while (platform::RunLoop::mainRunLoop().runOnce()) {
    }
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(second->isPlaying());
    second->stop();
    platform::RunLoop::purgeMainRunLoop();
}

TEST(SdlAudio, WithoutADeviceLoadsSucceedSilently)
{
    // An unknown driver name leaves SdlAudio without a device and logs an error containing
    // "silent". Files are still checked and loaded, plays still report success, and isPlaying
    // turns true.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TempDir dir;
    writeWave(dir.file("tone.wav"), 0.1);
    LogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(log.hasError("silent"));

    SoundId id = 0;
    ASSERT_EQ(audio.createSystemSound(dir.file("tone.wav"), &id), 0);
    audio.playSystemSound(id);
    audio.playAlertSound(id);
    audio.disposeSystemSound(id);
    EXPECT_EQ(audio.createSystemSound(dir.file("none.wav"), &id), kAudioFileNotFound);

    KxRef<AudioPlayer> player = audio.createPlayer(dir.file("tone.wav"));
    ASSERT_TRUE(player);
    player->setVolume(0.5f);
    EXPECT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    EXPECT_FALSE(audio.createPlayer(dir.file("none.wav")));
}

// A file that does not decode is refused as a sound and as music, each refusal logged with
// its name, whether or not a device is open: a silent machine finds a damaged file too.
TEST(SdlAudio, DamagedWavesAreRefusedWithOrWithoutADevice)
{
    TempDir dir;
    writeWave(dir.file("tone.wav"), 0.1);
    writeJunk(dir.file("junk.wav"));
    // A zero-byte file.
    std::ofstream(dir.file("empty.wav")).flush();
    std::filesystem::copy_file(dir.file("tone.wav"), dir.file("cut.wav"));
    // The cut file keeps the 44-byte header and 100 bytes of samples, so the header promises more
    // data than the file holds.
    std::filesystem::resize_file(dir.file("cut.wav"), 44 + 100);
    // Each driver runs the same checks; only "dummy" gives a device.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ScopedEnv environment("SDL_AUDIODRIVER", driver);
        SdlAudio audio;
        EXPECT_EQ(audio.hasDevice(), std::string(driver) == "dummy");
        for (const char* damaged : {"junk.wav", "empty.wav", "cut.wav"}) {
            SCOPED_TRACE(damaged);
            LogCapture log;
            SoundId id = 0;
            EXPECT_EQ(audio.createSystemSound(dir.file(damaged), &id), kAudioFileUnreadable);
            EXPECT_FALSE(audio.createPlayer(dir.file(damaged)));
            // Each damaged file gives exactly two errors, one per refusal, and each holds the full
            // path.
            ASSERT_EQ(log.errors().size(), 2u);
            for (const std::string& error : log.errors())
                EXPECT_NE(error.find(dir.file(damaged)), std::string::npos) << error;
        }
        // A good file still loads after the refusals, so a refusal leaves the audio object usable.
        SoundId id = 0;
        EXPECT_EQ(audio.createSystemSound(dir.file("tone.wav"), &id), 0);
        EXPECT_TRUE(audio.createPlayer(dir.file("tone.wav")));
    }
}

}  // namespace
