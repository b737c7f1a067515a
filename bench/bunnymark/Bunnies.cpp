/*
 * Builds and moves the shared bunny world and draws the bunny picture. reset fills the parallel
 * per-bunny arrays from one seeded generator, step advances them and reflects each off the screen
 * edges through bounce, and bunnyPixels makes the RGBA sprite that each front end uploads.
 */
#include "Bunnies.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bunnymark {

void Bunnies::reset(int n, bool tinted)
{
    // A fixed seed and a fixed order of draws per bunny (x, y, vx, vy, then three channels when
    // tinted) give every run the same world; because tinting draws extra numbers, every bunny
    // after the first sits elsewhere than in an untinted run.
    std::mt19937 random(20261214);
    // Centres stay far enough from the edges for the whole square to be on screen: x in [16, 464],
    // y in [16, 304].
    std::uniform_real_distribution<float> across(kBunnySize / 2, kScreenWidth - kBunnySize / 2);
    std::uniform_real_distribution<float> up(kBunnySize / 2, kScreenHeight - kBunnySize / 2);
    std::uniform_real_distribution<float> speed(-kMaxSpeed, kMaxSpeed);
    std::uniform_int_distribution<int> channel(64, 255);
    x.resize(size_t(n));
    y.resize(size_t(n));
    vx.resize(size_t(n));
    vy.resize(size_t(n));
    // Position and velocity are overwritten below, so resize is enough; the channels start at 255
    // so untinted bunnies stay white.
    r.assign(size_t(n), 255);
    g.assign(size_t(n), 255);
    b.assign(size_t(n), 255);
    for (size_t i = 0; i < size_t(n); ++i) {
        x[i] = across(random);
        y[i] = up(random);
        vx[i] = speed(random);
        vy[i] = speed(random);
        if (tinted) {
            r[i] = uint8_t(channel(random));
            g[i] = uint8_t(channel(random));
            b[i] = uint8_t(channel(random));
        }
    }
}

namespace {

// Mirrors an overshoot back inside and flips the velocity: p = 470 against high = 464 becomes 458.
void bounce(float& p, float& v, float low, float high)
{
    if (p < low) {
        p = 2 * low - p;
        v = -v;
    } else if (p > high) {
        p = 2 * high - p;
        v = -v;
    }
}

} // namespace

void Bunnies::step(float dt)
{
    constexpr float half = kBunnySize / 2;
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] += vx[i] * dt;
        y[i] += vy[i] * dt;
        bounce(x[i], vx[i], half, kScreenWidth - half);
        bounce(y[i], vy[i], half, kScreenHeight - half);
    }
}

std::vector<uint8_t> bunnyPixels(int side)
{
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    float centre = side / 2.0f;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            float dx = (column + 0.5f - centre) / centre;
            float dy = (row + 0.5f - centre) / centre;
            // A superellipse: square-ish body, round corners, a one-pixel soft rim.
            float d = std::pow(std::pow(std::abs(dx), 4.0f) + std::pow(std::abs(dy), 4.0f), 0.25f);
            // Alpha stays 1 until d comes within 1/centre of the edge, then falls to 0 over one
            // pixel; where d exceeds 1, in the corners, it is 0. With side 32, centre is 16.
            float alpha = std::clamp((1 - d) * centre, 0.0f, 1.0f);
            uint8_t* p = &pixels[(size_t(row) * size_t(side) + size_t(column)) * 4];
            p[0] = uint8_t(200 + 55 * (1 - dy) / 2);
            p[1] = uint8_t(200 + 55 * (1 - dx) / 2);
            p[2] = 230;
            p[3] = uint8_t(alpha * 255);
        }
    return pixels;
}

} // namespace bunnymark
