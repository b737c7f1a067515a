// The pack and level lists on the screens' fixture, with what their tests add: one frame
// drawn per step of the clock (the director's own frame timer stopped), touches that take
// their time, the labels of a node, and progress files edited in place. The level loader, the
// gesture manager and the Game Center handler start fresh; the Game Center banner's picture is
// loaded as at start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/labels/KxLabelBMFont.h"
#include "platform/KxValue.h"
#include "tests/game/screens/ScreenFixture.h"

class ListTest : public ScreenTest {
protected:
    explicit ListTest(float scale = 1) : ScreenTest(scale) {}
    void SetUp() override;
    void TearDown() override;

    void frames(int count);
    // Replaces the running scene and runs the frame that switches to it.
    void show(KxScene* scene);

    // A finger at landscape GL points; each step first lets the clock move on by dt.
    void down(float x, float y, float dt = 0);
    void move(float x, float y, float dt = 1.0f / 60);
    void up(float x, float y, float dt = 1.0f / 60);
    // Down, a frame, up, and no frame after: what the release did, before the next frame.
    void press(float x, float y);

    // The pixel under a landscape GL point of a screen picture.
    Rgba pixelAt(const platform::Image& image, float x, float y) const;

    // The labels among the node's children (not deeper), in z order.
    static std::vector<KxLabelBMFont*> labelsIn(KxNode* node);
    // The first label among the node's children showing the text; null when none does.
    static KxLabelBMFont* labelWithText(KxNode* node, const std::string& text);

    // Changes the level's entry of the pack's progress file (made first when missing).
    static void editProgress(int pack, int level, const std::function<void(KxValue& entry)>& edit);
};
