// The director attached to a headless GL context the way the game sets it up (2D projection,
// RGBA8 colour), in portrait so that pictures read the right way up, with the engine's
// singletons and caches fresh and the run loop on a fake clock. render() draws one frame of
// the running scene and returns the picture.
#pragma once

#include <memory>

#include "engine/platform/KxDirectorIOS.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "tests/support/GLTestContext.h"

class SceneRenderTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 320 x 480 point device at that content scale.
    void attach(float scale = 1, int orientation = kKxDeviceOrientationPortrait);
    // Runs the scene (replacing the running one) and draws a frame.
    platform::Image show(KxScene* scene);
    platform::Image render();

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    KxDirectorIOS* director = nullptr;
};
