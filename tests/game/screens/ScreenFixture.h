// The game's screens headless: the game fixture's sheets and "infoWindow.png", the recording
// audio backend with the game's sounds, the director attached to the headless context in the
// game's landscape orientation (480 x 320 points), the run loop on a fake clock, fresh
// documents and settings folders, the URL opener recording, the doodle theme, gData's play
// scene and dialog layer, and the menu scene running. Frames are drawn by hand; taps go
// through the touch dispatcher as the window's touches do.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KxDirectorIOS.h"
#include "game/core/gData.h"
#include "platform/Image.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"
#include "tests/support/TempDir.h"

class ScreenTest : public GameTest {
protected:
    explicit ScreenTest(float scale = 1) : GameTest(int(320 * scale), int(480 * scale), scale) {}
    void SetUp() override;
    void TearDown() override;

    // One frame of dt seconds: the clock moves on, due delayed calls run, the director draws
    // (switching to a pending scene first).
    void frame(float dt = 1.0f / 60);
    void wait(float seconds);
    // A touch down and up at a point of the landscape game space, a frame apart, then a frame.
    void tap(float x, float y);
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    // The last frame as the window shows it (landscape, 480 x 320 times the scale).
    platform::Image screen();

    KxScene* running() const { return director_->runningScene(); }
    std::vector<std::string> sounds() const { return sound_->sounds(); }
    platform::RecordingAudio* audio() const { return sound_->audio(); }
    platform::FakeClock& clock() const { return *sound_->clock(); }
    static gData* data() { return gData::getSingleton(); }

    KxDirectorIOS* director_ = nullptr;
    TempDir documents_;
    TempDir config_;

private:
    void touch(int phase, float x, float y);

    std::optional<RecordedSound> sound_;
    KxRef<platform::Touch> finger_;
};
