// The widgets over the generated sheets: the game fixture with the game's sounds on the
// recording audio backend, the doodle theme current, the "gui" sheet as the screen's sprite
// batch and a layer for the labels. A click target counts its clicks and records how many
// short sounds had played at each.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/support/KxArray.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"

class ClickTarget : public KxObject {
public:
    explicit ClickTarget(const platform::RecordingAudio* audio) : audio_(audio) {}
    void click();
    void clickWith(KxObject* arg1, KxObject* arg2);

    int clicks = 0;
    // Short sounds played before each click, in order.
    std::vector<size_t> soundsBefore;
    std::vector<KxObject*> args;

private:
    const platform::RecordingAudio* audio_;
};

class WidgetTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static size_t childCount(KxNode* node) { return node->children() ? node->children()->count() : 0; }
    // File names of the short sounds played, in order.
    std::vector<std::string> sounds() const { return sound_->sounds(); }

    std::optional<RecordedSound> sound_;
    KxRef<KxSpriteBatchNode> sheet_;
    KxRef<KxLayer> layer_;
    KxRef<ClickTarget> target_;
};
