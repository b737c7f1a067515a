// The pack and level lists headless, as the game runs them: the game fixture's sheets, the
// doodle theme, the recording audio backend with the game's sounds, the main run loop on a
// fake clock driving the director, which is attached to the GL context in landscape at the
// fixture's scale. The play scene and the menu scene are made as at start-up (the menu
// running), with the loading overlay, and progress files go to a temporary folder. Frames
// run through the director at 1/60 s; touches go through the touch dispatcher.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/labels/KxLabelBMFont.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/core/gData.h"
#include "platform/Image.h"
#include "platform/KxValue.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"
#include "tests/support/TempDir.h"

class ListTest : public GameTest {
protected:
    explicit ListTest(float scale = 1) : GameTest(int(320 * scale), int(480 * scale), scale) {}
    void SetUp() override;
    void TearDown() override;

    // One frame of the director: the clock moves on, due delayed calls run, then the frame.
    void frame(float dt = 1.0f / 60);
    void frames(int count);
    // Replaces the running scene and runs the frame that switches to it.
    void show(KxScene* scene);

    // A finger at landscape GL points; each step first lets the clock move on by dt.
    void down(float x, float y, float dt = 0);
    void move(float x, float y, float dt = 1.0f / 60);
    void up(float x, float y, float dt = 1.0f / 60);
    // Down, a frame, up: a tap the way a list sees it.
    void tap(float x, float y);

    // The screen as the window shows it (landscape, top row first).
    platform::Image screen() const;
    // The pixel under a landscape GL point.
    Rgba pixelAt(const platform::Image& image, float x, float y) const;

    // The labels among the node's children (not deeper), in z order.
    static std::vector<KxLabelBMFont*> labelsIn(KxNode* node);
    // The first label among the node's children showing the text; null when none does.
    static KxLabelBMFont* labelWithText(KxNode* node, const std::string& text);
    static std::string texts(KxNode* node);

    // Changes the level's entry of the pack's progress file (made first when missing).
    static void editProgress(int pack, int level, const std::function<void(KxValue& entry)>& edit);

    KxDirectorIOS* director_ = nullptr;
    TempDir documents_;
    std::shared_ptr<platform::FakeClock> clock_;

private:
    void touch(int phase, float x, float y, float dt);

    std::optional<RecordedSound> sound_;
    KxRef<platform::Touch> touch_;
};
