// A level in play without the play screen: the generated sheets, the doodle theme running,
// a play layer with its board, a head-up display that counts what it is told, the sounds
// loaded on the recording audio backend, and the main run loop on a fake clock for the
// delayed end of the level. step() drives one frame as the play layer does: the frame's
// delta into gData, the player and the theme, then the scheduler (the actions).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/screens/GUILayer.h"
#include "platform/Clock.h"
#include "platform/RecordingAudio.h"
#include "tests/game/support/GameFixture.h"

class CountingGUILayer : public GUILayer {
public:
    void updateStars() override { calls.push_back("updateStars"); }
    void keyCollected(KeyBlock*) override { calls.push_back("keyCollected"); }
    void keyUsed() override { calls.push_back("keyUsed"); }
    void keyBroken() override { calls.push_back("keyBroken"); }
    void hideKey() override { calls.push_back("hideKey"); }
    std::vector<std::string> calls;
};

class PlayTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new block of class T at the cell, in the state, added to the play layer.
    template <class T>
    T* add(int x, int y, int state = 0)
    {
        auto block = makeBlock<T>();
        layer->addBlock(block.get(), KxPointMake(float(x), float(y)));
        block->setState(state);
        return block.get();
    }
    PlayerBlock* addPlayer(int x, int y) { return add<PlayerBlock>(x, y); }

    // Frames of 1/60 s.
    void step(int frames = 1);
    // Frames until the player rests (at most the given number of seconds).
    void slide(float seconds = 3);
    // The short sounds played so far, by file name, and forgets them.
    std::vector<std::string> takeSounds();
    // The cell the player's sprite stands in.
    KxPoint playerCell() const;

    KxRef<GameLayer> layer;
    KxRef<CountingGUILayer> gui;
    GraphicTheme* theme = nullptr;
    platform::RecordingAudio* audio = nullptr;
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();

private:
    std::unique_ptr<platform::Audio> previousAudio_;
    double time_ = 0;
};
