// The ways the effect tests look at the engine: a projection, a device orientation and a
// content scale, and a fixture that starts the engine afresh in one of them.
#pragma once

#include "tests/engine/core/SceneRenderFixture.h"

struct View {
    int projection;
    int orientation;
    const char* name;
    float scale = 1;
};

// The 2D and the 3D projection, each in portrait and in landscape left.
extern const View kProjectionsAndOrientations[4];

class EffectViewTest : public SceneRenderTest {
protected:
    // A fresh engine on a fresh context in that view. Let go first of whatever holds GL objects
    // of the old context (a node with a grid holds a framebuffer).
    void restartIn(const View& view);

private:
    bool attached_ = false;
};
