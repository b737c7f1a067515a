// The play screen headless, for level flow and replay tests: the game fixture's sheets, the
// doodle theme, the recording audio backend with the game's sounds loaded, the main run loop
// on a fake clock, progress files and settings in temporary folders, the Game Center banner's
// picture, and the play scene made and entered.
// Frames are driven by hand at 1/60 s, as the director's frame timer would.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"
#include "platform/Clock.h"
#include "platform/RecordingAudio.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"
#include "tests/support/TempDir.h"

class SceneTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the clock moves on, due delayed calls run, then the scheduler ticks.
    void frame(float dt = 1.0f / 60);
    // Frames until the player rests (not moving, not teleporting) or the level ended; false
    // when it never does.
    bool settle(int maxFrames = 3000);
    // Frames for the seconds.
    void wait(float seconds);

    // A block of the type placed as the level loader places it; the player for type 1.
    BlockType* place(int type, int x, int y, int state = 0);
    // The same, also recorded in the editor's records as the level loader records it.
    BlockType* placeRecorded(int type, int x, int y, int state = 0);
    // A swipe as the head-up display sends it.
    void swipe(int direction);

    // File names of the short sounds played since the last clear, in order.
    std::vector<std::string> sounds() const;
    void clearRecords();
    bool played(const std::string& name) const;

    GameLayer* layer() const { return gData::getSingleton()->gameLayer(); }
    PlayerBlock* player() const { return layer()->player(); }
    // The cell under the player's sprite.
    KxPoint playerCell() const;

    GraphicTheme* theme_ = nullptr;
    platform::RecordingAudio* audio_ = nullptr;
    std::shared_ptr<platform::FakeClock> clock_;
    TempDir documents_;
    TempDir config_;
    KxRef<GameScene> scene_;

private:
    std::optional<RecordedSound> sound_;
};
