// Shared pieces of the particle tests: a fixture that starts every test from a fresh
// scheduler, a seeded random generator and content scale 1, and an emitter that records
// where its renderer hook was told to draw each particle.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/KxScheduler.h"
#include "engine/particles/KxParticleSystem.h"
#include "engine/support/KxContentScale.h"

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
