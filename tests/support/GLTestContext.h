// Headless OpenGL ES 1.1 for tests: a fresh context (cheap: the EGL display is opened once per
// process) made current, with a framebuffer surface bound and the viewport covering it.
// GLTest is the fixture form; use GLTestContext directly inside a fixture of your own.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HeadlessContext.h"
#include "platform/Surface.h"

using Rgba = std::array<uint8_t, 4>;

class GLTestContext {
public:
    // A surface of the portrait device size at scale 1 unless told otherwise.
    explicit GLTestContext(int width = 320, int height = 480, GLenum depthFormat = 0);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // False when no context or surface could be made (the reason is logged).
    bool valid() const { return surface_ != nullptr; }
    platform::HeadlessContext& context() { return *context_; }
    platform::Surface& surface() { return *surface_; }

    // RGBA, top row first.
    std::vector<uint8_t> readPixels() const { return surface_->readPixels(); }
    // One pixel, x from the left and y from the top.
    Rgba pixel(int x, int y) const;

private:
    std::unique_ptr<platform::HeadlessContext> context_;
    std::unique_ptr<platform::Surface> surface_;
};

// Draws directly into a picture of that size in pixels: one unit per pixel, origin at the
// bottom left, with the drawing state the frame loop leaves (textures, the three client
// arrays, premultiplied blending).
void setUpPixelDrawing(int width, int height);

// The pixel at (x, y) from the top left of an RGBA picture width pixels wide.
Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y);

class GLTest : public testing::Test {
protected:
    void SetUp() override
    {
        gl.emplace();
        ASSERT_TRUE(gl->valid()) << "no headless OpenGL ES 1.1 context";
    }
    void TearDown() override { gl.reset(); }

    std::optional<GLTestContext> gl;
};
