// The bunnymark's world, shared by every program that takes part so that all of them move and
// draw the same thing: N bunnies of 32 x 32 points, each with a random velocity of up to 250
// points a second per axis, bouncing inside a 480 x 320 point screen, stepped at a fixed 1/60 s.
// Positions are the bunnies' centres, origin bottom left. The same seed gives the same world.
#pragma once

#include <cstdint>
#include <vector>

namespace bunnymark {

inline constexpr float kScreenWidth = 480;
inline constexpr float kScreenHeight = 320;
inline constexpr float kBunnySize = 32;
inline constexpr float kMaxSpeed = 250;
inline constexpr float kStep = 1.0f / 60;

struct Bunnies {
    // n bunnies spread over the screen; tinted ones get a random colour each, others white.
    void reset(int n, bool tinted);
    // Moves every bunny by one step, reflecting it off the screen's edges.
    void step(float dt = kStep);
    int count() const { return int(x.size()); }

    std::vector<float> x, y, vx, vy;
    // Red, green, blue per bunny.
    std::vector<uint8_t> r, g, b;
};

// The bunny picture, RGBA with straight alpha, side x side pixels: an opaque rounded body with
// soft edges and transparent corners, so that blending does real work.
std::vector<uint8_t> bunnyPixels(int side);

} // namespace bunnymark
