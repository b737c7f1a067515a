/*
 * Tests soundManager, the singleton that loads the game's sounds from the bundle's resources and
 * plays them through the shared platform Audio backend. The looping music becomes a player whose
 * volume, fades and pauses the manager handles, and the other sounds become short system sounds.
 * The fixture puts in a RecordingAudio that lists every call, points the bundle at a temporary
 * resources folder, and drives the main run loop from a fake clock, so the manager's 1/30 s update
 * timer runs in exact ticks. SetUp resets the run loop and sets its clock before loading. TearDown
 * purges the manager and the run loop before restoring the previous backend and resources path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxNode.h"
#include "game/sound/KxPlaySound.h"
#include "game/sound/soundManager.h"
#include "platform/Bundle.h"
#include "platform/KxAssert.h"
#include "platform/RecordingAudio.h"
#include "platform/RunLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::AudioCall;

namespace {

// The one looping track. It also appears in kSounds but loads as music, not as a short sound.
const std::string kMusic = "game loop v3.wav";
// Sixteen names including the music, which leaves fifteen short sounds.
const char* const kSounds[] = {
    "game loop v3.wav", "collision v2.wav", "star particle v2.wav", "destroy v5.wav",
    "out v3.wav", "pass v2.wav", "teleport v2.wav", "unlock v4.wav", "swipe v1.wav",
    "player onfire.wav", "game win v3.wav", "wall burn v2.wav", "key v4.wav", "menu v2.wav",
    "thud.wav", "key_break.wav",
};

// A resources folder with every sound file but "thud.wav", the recording audio backend and
// the main run loop on a fake clock, with the sounds loaded.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Writes every file except thud.wav, so loading meets exactly one missing short sound.
        for (const char* name : kSounds)
            if (std::string(name) != "thud.wav")
                std::ofstream(resources_.file(name)) << "wave";
        previousResources_ = platform::Bundle::mainBundle().resourcePath();
        platform::Bundle::mainBundle().setResourcePath(resources_.path());
        auto recording = std::make_unique<platform::RecordingAudio>();
        audio_ = recording.get();
        // setShared returns the backend it replaces, which is kept for TearDown. audio_ only
        // borrows the recorder, which Audio now owns.
        previousAudio_ = platform::Audio::setShared(std::move(recording));
        // The run loop is reset and given the fake clock before loadSounds, so the timer the
        // manager makes runs on that clock.
        platform::RunLoop::purgeMainRunLoop();
        platform::RunLoop::mainRunLoop().setClock(clock_);
        soundManager::purgeSingleton();
        manager()->loadSounds();
        // Clears the calls made while loading, so each test sees only its own.
        audio_->clearCalls();
    }

    void TearDown() override
    {
        soundManager::purgeSingleton();
        platform::RunLoop::purgeMainRunLoop();
        platform::Audio::setShared(std::move(previousAudio_));
        platform::Bundle::mainBundle().setResourcePath(previousResources_);
    }

    static soundManager* manager() { return soundManager::getSingleton(); }
    // The music's player; at() throws if the music was never loaded.
    static platform::AudioPlayer& music() { return *manager()->avpSounds().at(kMusic); }

    // Runs the timer's next n ticks of 1/30 s.
    void ticks(int n)
    {
        ticked_ += n;
        // Runs to half a tick past tick n, so tick n fires and n+1 does not. For example, after 3
        // ticks the loop has run to 3.5/30 s.
        platform::RunLoop::mainRunLoop().runUntil((ticked_ + 0.5) / 30.0);
    }

    TempDir resources_;
    LogCapture log_;
    platform::RecordingAudio* audio_ = nullptr;
    std::unique_ptr<platform::Audio> previousAudio_;
    std::string previousResources_;
    std::shared_ptr<platform::FakeClock> clock_ = std::make_shared<platform::FakeClock>();
    int ticked_ = 0;
};

TEST_F(SoundManagerTest, LoadsTheLoopedMusicAndFifteenShortSounds)
{
    EXPECT_EQ(manager()->avpSounds().size(), 1u);
    EXPECT_EQ(manager()->systemSounds().size(), 15u);
    // A loop count of -1 sets the player to repeat without end.
    EXPECT_EQ(music().numberOfLoops(), -1);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(SoundManagerTest, MissingSoundPlaysAsSilenceAndMisuseAsserts)
{
    EXPECT_TRUE(log_.hasError("thud.wav"));
    ASSERT_TRUE(manager()->systemSounds().count("thud.wav"));
    // The missing file still gets an entry, a silent sound, so playing it calls nothing on the
    // backend.
    EXPECT_TRUE(manager()->systemSounds().at("thud.wav")->isSilent());
    manager()->playShortSoundNamed("thud.wav");
    manager()->playShortSoundNamed("key v4.wav");
    // Only key v4.wav reaches the backend, with its full resource path.
    const std::vector<AudioCall> played = {{"playSystemSound", resources_.file("key v4.wav"), 0}};
    EXPECT_EQ(audio_->callsOf("playSystemSound"), played);

    // Misuse asserts: an empty or unloaded name, a short sound played through playSoundNamed, and
    // inserting key v4.wav again.
    EXPECT_THROW(manager()->playShortSoundNamed(""), KxAssertionError);
    EXPECT_THROW(manager()->playShortSoundNamed("never loaded.wav"), KxAssertionError);
    EXPECT_THROW(manager()->playSoundNamed("key v4.wav", 1.0f), KxAssertionError);
    EXPECT_THROW(manager()->insertShortSound("key v4.wav"), KxAssertionError);
    try {
        manager()->fadeOutSoundNamed("nothing.wav", 1.0f);
        FAIL();
    } catch (const KxAssertionError& e) {
        // The assertion message gives the missing key after the colon.
        EXPECT_STREQ(e.what(), "Error! No object exists for key :nothing.wav");
    }
}

TEST_F(SoundManagerTest, SoundEffectReportsLoadFailuresAndDisposesItsSound)
{
    // Cleared so the log holds only this test's two failures.
    log_.clear();
    // The empty path fails before any backend call. The folder path reaches createSystemSound and
    // fails with -43. Both are logged as info.
    EXPECT_FALSE(SoundEffect::soundEffectWithContentsOfFile(""));
    EXPECT_FALSE(SoundEffect::soundEffectWithContentsOfFile(resources_.path()));
    const std::vector<std::string> expected = {
        "NSURL is nil for path: ",
        "Error -43 loading sound at path: " + resources_.path(),
    };
    EXPECT_EQ(log_.infos(), expected);

    KxRef<SoundEffect> effect = SoundEffect::soundEffectWithContentsOfFile(resources_.file("key v4.wav"));
    ASSERT_TRUE(effect);
    // playWithVibration goes through playAlertSound, not playSystemSound.
    effect->playWithVibration();
    // Dropping the last reference disposes the system sound, which is the last recorded call.
    effect = nullptr;
    const std::vector<AudioCall> calls = {
        {"createSystemSound", resources_.path(), 0},
        {"createSystemSound", resources_.file("key v4.wav"), 0},
        {"playAlertSound", resources_.file("key v4.wav"), 0},
        {"disposeSystemSound", resources_.file("key v4.wav"), 0},
    };
    EXPECT_EQ(audio_->calls(), calls);
}

TEST_F(SoundManagerTest, MissingMusicIsASilentPlayerThatStillFades)
{
    // The manager is rebuilt without the music file. It logs an error but still makes a player
    // that reports playing and can fade.
    std::filesystem::remove(resources_.file(kMusic));
    soundManager::purgeSingleton();
    manager()->loadSounds();
    EXPECT_TRUE(log_.hasError(kMusic));
    manager()->playSoundNamed(kMusic, 1.0f);
    EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
    manager()->fadeOutSoundNamed(kMusic, 0.5f);
    // A 0.5 s fade takes 15 ticks, so after 20 it has finished and paused the player.
    ticks(20);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
}

TEST_F(SoundManagerTest, SoundSwitchSilencesEffectsButNotMusic)
{
    manager()->setSoundEnabled(false);
    manager()->playShortSoundNamed("swipe v1.wav");
    // The sound switch covers only short sounds, so the music still plays.
    manager()->playSoundNamed(kMusic, 1.0f);
    EXPECT_TRUE(audio_->callsOf("playSystemSound").empty());
    EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
    manager()->setSoundEnabled(true);
    manager()->playShortSoundNamed("swipe v1.wav");
    EXPECT_EQ(audio_->callsOf("playSystemSound").size(), 1u);
}

TEST_F(SoundManagerTest, MusicVolumeFollowsTheFactor)
{
    manager()->setGlobalMusicVolume(0.5f);
    manager()->playSoundNamed(kMusic, 1.0f);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    EXPECT_DOUBLE_EQ(music().currentTime(), 0.0);
    // setGlobalMusicVolumeTo only stores the factor; it takes effect when adjustVolume runs.
    manager()->setGlobalMusicVolumeTo(0.2f);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    manager()->adjustVolume();
    EXPECT_FLOAT_EQ(music().volume(), 0.2f);
    // setVolume scales by the factor: 3.0 leaves the volume at 0.2, and 0.5 gives 0.2 × 0.5 = 0.1.
    manager()->setVolume(3.0f);
    EXPECT_FLOAT_EQ(music().volume(), 0.2f);
    manager()->setVolume(0.5f);
    EXPECT_FLOAT_EQ(music().volume(), 0.1f);
}

TEST_F(SoundManagerTest, FadeLowersTheVolumeEveryTickThenPauses)
{
    manager()->playSoundNamed(kMusic, 1.0f);
    manager()->fadeOutSoundNamed(kMusic, 1.0f);
    // The step per tick is the start volume spread over the fade's ticks: 1.0 over 1 s at 30 ticks
    // a second gives 1/30.
    EXPECT_FLOAT_EQ(manager()->avpSoundsToFade().at(kMusic).ammount, 1.0f / 30);
    ticks(1);
    // Traced: after 1 tick, 1 − 1/30 = 29/30; after 15 ticks, 0.5; after 29 ticks, 1/30 and still
    // playing.
    EXPECT_NEAR(music().volume(), 29.0f / 30, 1e-5);
    ticks(14);
    EXPECT_NEAR(music().volume(), 0.5f, 1e-5);
    EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
    ticks(14);
    EXPECT_NEAR(music().volume(), 1.0f / 30, 1e-5);
    // Within these three ticks the volume reaches zero, the player pauses and the fade entry is
    // dropped.
    ticks(3);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
    EXPECT_TRUE(manager()->avpSoundsToFade().empty());

    // The next play starts again from the beginning at full volume.
    manager()->playSoundNamed(kMusic, 1.0f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    // The play after a fade starts from time 0, as the value of the last play call shows.
    EXPECT_EQ(audio_->callsOf("play").back().value, 0.0);
}

// The menu fades the music over a second; a level entered within it plays the music anew,
// which must outlast the old fade.
TEST_F(SoundManagerTest, PlayingATrackAgainEndsItsFade)
{
    using Start = void (soundManager::*)(const std::string&, float);
    // Each of the three start calls must clear the pending fade. After 20 of its 30 ticks the fade
    // is still running, and 60 more ticks show it never comes back.
    for (Start start : {&soundManager::playSoundNamed, &soundManager::restartSoundNamed,
                        &soundManager::resumeSoundNamed}) {
        manager()->playSoundNamed(kMusic, 1.0f);
        manager()->fadeOutSoundNamed(kMusic, 1.0f);
        ticks(20);
        (manager()->*start)(kMusic, 1.0f);
        EXPECT_TRUE(manager()->avpSoundsToFade().empty());
        ticks(60);
        EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
        EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    }
}

TEST_F(SoundManagerTest, FadeOfSilenceIsIgnoredAndZeroSecondsStopsAtOnce)
{
    // A track at volume 0 has nothing to fade, so no entry is added.
    manager()->playSoundNamed(kMusic, 0.0f);
    manager()->fadeOutSoundNamed(kMusic, 1.0f);
    EXPECT_TRUE(manager()->avpSoundsToFade().empty());

    manager()->playSoundNamed(kMusic, 1.0f);
    manager()->fadeOutSoundNamed(kMusic, 2.0f);
    ticks(3);
    // A zero-second fade stops the track at once, rewinds it to 0 and drops the running 2 s fade.
    // Later ticks leave it stopped.
    manager()->fadeOutSoundNamed(kMusic, 0.0f);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
    EXPECT_DOUBLE_EQ(music().currentTime(), 0.0);
    EXPECT_TRUE(manager()->avpSoundsToFade().empty());
    ticks(3);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
}

TEST_F(SoundManagerTest, MusicSwitchPausesAndResumesOnTheTimer)
{
    manager()->playSoundNamed(kMusic, 1.0f);
    // Turning music off pauses it on the next tick and lists it for unpausing. Turning music on
    // resumes it on the tick after.
    manager()->setMusicEnabled(false);
    ticks(1);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
    EXPECT_EQ(manager()->avpSoundsToUnpause().size(), 1u);
    ticks(2);
    EXPECT_FALSE(manager()->isSoundPlaying(kMusic));
    manager()->setMusicEnabled(true);
    ticks(1);
    EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
    EXPECT_TRUE(manager()->avpSoundsToUnpause().empty());
}

TEST_F(SoundManagerTest, PauseAllAndResumeAllKeepThePlace)
{
    manager()->playSoundNamed(kMusic, 1.0f);
    // The 4 s position survives pause and resume: the resume's play call starts at 4.0.
    music().setCurrentTime(4.0);
    manager()->pauseAllPlaying();
    EXPECT_FALSE(manager()->checkIfAnythingIsPlaying());
    manager()->resumeAllPaused();
    EXPECT_TRUE(manager()->isSoundPlaying(kMusic));
    EXPECT_EQ(audio_->callsOf("play").back().value, 4.0);
    EXPECT_TRUE(manager()->avpSoundsToUnpause().empty());

    // stopAllPlaying keeps the position, while stopAll rewinds it to 0.
    manager()->stopAllPlaying();
    EXPECT_DOUBLE_EQ(music().currentTime(), 4.0);
    manager()->resumeSoundNamed(kMusic, 1.0f);
    manager()->stopAll();
    EXPECT_FALSE(manager()->checkIfAnythingIsPlaying());
    EXPECT_DOUBLE_EQ(music().currentTime(), 0.0);
}

TEST_F(SoundManagerTest, CleanupStopsTheTimer)
{
    manager()->playSoundNamed(kMusic, 1.0f);
    manager()->fadeOutSoundNamed(kMusic, 1.0f);
    // Cleanup invalidates the timer and empties the music table. The later ticks then run with
    // nothing left to fade.
    manager()->Cleanup();
    EXPECT_FALSE(manager()->myUpdateTimer()->isValid());
    EXPECT_TRUE(manager()->avpSounds().empty());
    ticks(5);
}

TEST_F(SoundManagerTest, PlaySoundActionPlaysWhenTheSequenceReachesIt)
{
    KxRef<KxNode> node = KxNode::node();
    KxRef<KxFiniteTimeAction> sequence = KxSequence::actions(
        {KxDelayTime::actionWithDuration(0.5f), KxPlaySound::actionWithSound("key v4.wav")});
    // The delay lasts 0.5 s. Nothing plays after 0.25 s, and the 0.3 s step crosses 0.5, so the
    // sound plays once.
    sequence->startWithTarget(node);
    sequence->step(0);
    sequence->step(0.25f);
    EXPECT_TRUE(audio_->callsOf("playSystemSound").empty());
    sequence->step(0.3f);
    const std::vector<AudioCall> played = {{"playSystemSound", resources_.file("key v4.wav"), 0}};
    EXPECT_EQ(audio_->callsOf("playSystemSound"), played);

    // A copy keeps the sound name. A name that was never loaded asserts when the action starts,
    // not when it is made.
    KxRef<KxPlaySound> copy = kxRefCast<KxPlaySound>(KxPlaySound::actionWithSound("thud.wav")->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->soundName(), "thud.wav");
    EXPECT_THROW(KxPlaySound::actionWithSound("never loaded.wav")->startWithTarget(node), KxAssertionError);
}

}  // namespace
