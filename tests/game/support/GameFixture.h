// The game core over the generated sheets: a headless GL context, the bundle pointed at the
// build's resources, the "anim", "backgrounds" and "gui" sheets in the frame cache, and fresh
// engine and game singletons (gData, the action manager and scheduler, the animations). No
// theme is current until useTheme. The surface is portrait at content scale 1 unless the
// fixture asks for another size (in pixels) and scale. Every shared object of the game and
// the engine goes at the end of a test, while its GL context is still current: one kept into
// the next test would free its textures' names there, where they name other textures.
#pragma once

#include <optional>
#include <string>

#include "game/theme/GraphicTheme.h"
#include "tests/support/GLTestContext.h"

// The online handlers and services, which hold sprites, settings and state beyond a test.
void purgeOnlineHandlers();

class GameTest : public testing::Test {
protected:
    explicit GameTest(int width = 320, int height = 480, float scale = 1)
        : width_(width), height_(height), scale_(scale)
    {
    }
    void SetUp() override;
    void TearDown() override;

    // Makes the theme of that id current (owned by gData), with its animations registered.
    GraphicTheme* useTheme(int themeId);
    // One frame of dt seconds of the scheduler (and so of every running action).
    static void tick(float dt);
    // A black picture of that size in pixels, drawn directly (setUpPixelDrawing).
    static void prepareDrawing(int width, int height);

    std::optional<GLTestContext> gl;
    int width_;
    int height_;
    float scale_;
    std::string previousResources_;
};
