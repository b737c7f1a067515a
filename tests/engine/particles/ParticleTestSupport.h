// Shared pieces of the particle tests: fixtures that start every test from a fresh
// scheduler, a seeded random generator and content scale 1 (the drawing one also with a GL
// context set up for drawing), an emitter that records where its renderer hook was told to
// draw each particle, and a particle texture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/KxScheduler.h"
#include "engine/particles/KxParticleSystem.h"
#include "engine/support/KxContentScale.h"
#include "platform/Image.h"
#include "tests/engine/graphics/DrawFixture.h"

// A soft round white dot `side` pixels wide: alpha falls from 255 in the middle to 0 at the
// rim (straight alpha).
platform::Image softDotImage(int side = 32);
KxRef<KxTexture2D> softDotTexture(int side = 32);

class RecordingEmitter : public KxParticleSystem {
public:
    void updateQuadWithParticle(sKxParticle*, KxPoint newPosition) override { drawn.push_back(newPosition); }
    void update(float dt) override
    {
        drawn.clear();
        KxParticleSystem::update(dt);
    }

    std::vector<KxPoint> drawn;
};

class ParticleTest : public testing::Test {
protected:
    void SetUp() override
    {
        KxScheduler::purgeSharedScheduler();
        srandom(1234);
    }
    void TearDown() override
    {
        KxScheduler::purgeSharedScheduler();
        kxContentScaleFactor = 1;
    }
};

class ParticleDrawTest : public DrawTest {
protected:
    ParticleDrawTest(int width = 64, int height = 64) : DrawTest(width, height) {}
    void SetUp() override
    {
        KxScheduler::purgeSharedScheduler();
        srandom(1234);
        DrawTest::SetUp();
    }
    void TearDown() override
    {
        KxScheduler::purgeSharedScheduler();
        DrawTest::TearDown();
    }
};
