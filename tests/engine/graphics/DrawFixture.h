// A headless GL context set up the way the frame loop leaves it for drawing: a 2D projection
// of one unit per pixel with the origin at the bottom left, texturing and the vertex, colour
// and texture-coordinate arrays on, blending with (ONE, ONE_MINUS_SRC_ALPHA). The graphics
// caches are emptied before the context goes away, since their textures belong to it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/graphics/KxTexture2D.h"
#include "platform/KxRef.h"
#include "tests/support/GLTestContext.h"

// An RGBA8888 texture of that size in pixels, filled with one colour.
KxRef<KxTexture2D> solidTexture(uint32_t width, uint32_t height, Rgba color = {255, 255, 255, 255});

class DrawTest : public testing::Test {
protected:
    explicit DrawTest(int width = 64, int height = 64) : width_(width), height_(height) {}
    void SetUp() override;
    void TearDown() override;
    // A fresh context and surface of that size; the caches are emptied first.
    void prepare(int width, int height);

    // Clears to the colour (0 to 255 each).
    void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // The pixel at (x, y) counted from the bottom left, as GL counts.
    Rgba pixelFromBottom(int x, int y) const { return gl->pixel(x, height_ - 1 - y); }

    std::optional<GLTestContext> gl;
    int width_;
    int height_;
};
