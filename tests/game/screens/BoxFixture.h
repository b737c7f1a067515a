// The play screen with its boxes, for the results and pause box tests: the scene fixture on
// the landscape screen with the play scene run by the director, the dialog layer, a stand-in
// scene as gData's level list, and taps and swipes through the touch dispatcher in landscape
// game points.
#pragma once

#include "engine/core/KxScene.h"
#include "tests/game/scene/SceneFixture.h"

// A scene that counts its entries.
class CountingScene : public KxScene {
public:
    void onEnter() override
    {
        KxScene::onEnter();
        ++entries;
    }
    int entries = 0;
};

class BoxTest : public SceneTest {
protected:
    void SetUp() override;
    // The play scene runs again, if it was left, so that the scene fixture leaves it once.
    void TearDown() override;

    // Down and up at the point (held 0.05 s), through the touch dispatcher.
    void tap(float x, float y);
    // A 40-point swipe up from the point.
    void swipeUp(float x, float y);
    // The director switches to the scene it was asked for; the scene it runs afterwards.
    KxScene* switchScene();
    // Back to the play scene from a scene the director switched to.
    void backToPlay();

    KxRef<CountingScene> levels_ = kxMake<CountingScene>();
};
