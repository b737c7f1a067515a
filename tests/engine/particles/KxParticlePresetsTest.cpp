/*
 * Checks that each particle preset builds a point emitter whose settings match one table row, then
 * checks preset behaviour that a row cannot show. The fixture throws away the shared director and
 * main run loop, gives the loop a fake clock and attaches a landscape window. Presets that place
 * themselves from the window size therefore see 480 x 320. TearDown purges both again, so no test
 * inherits another's director. Each row holds a factory from make<Preset>() instead of an emitter,
 * so the emitter is built inside the test, after SetUp has made the window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/core/KxDirector.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/particles/KxParticlePresets.h"
#include "engine/platform/KxDirectorIOS.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace {

// Presets read the window size when they are made: a landscape 480 x 320 one here.
class ParticlePresets : public ParticleDrawTest {
protected:
    void SetUp() override
    {
        ParticleDrawTest::SetUp();
        // The purges must come before sharedDirector() below, so that the director and run loop it
        // uses are fresh rather than left over from an earlier test.
        KxDirector::purgeSharedDirector();
        platform::RunLoop::purgeMainRunLoop();
        platform::RunLoop::mainRunLoop().setClock(std::make_shared<platform::FakeClock>());
        // The cast assumes the shared director is the iOS kind, which is what offers
        // setDeviceOrientation and attachInView here.
        auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
        director->setProjection(kKxProjection2D);
        director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
        // The view is given as 320 x 480; with the landscape orientation set first, winSize
        // reports the swapped 480 x 320 that the next line asserts and the rows below depend on.
        ASSERT_TRUE(director->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
        ASSERT_EQ(director->winSize(), KxSizeMake(480, 320));
    }
    void TearDown() override
    {
        KxDirector::purgeSharedDirector();
        platform::RunLoop::purgeMainRunLoop();
        ParticleDrawTest::TearDown();
    }
};

// Fields follow the order of the brace-initialised rows below. A colour written as {} is
// value-initialised to all zeros.
struct PresetCase {
    const char* name;
    std::function<KxRef<KxParticleSystemPoint>()> make;
    uint32_t total;
    float duration;
    KxPoint gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    float angle, angleVar;
    float emissionRate;
    float life, lifeVar;
    float startSize, startSizeVar;
    KxPoint position, posVar;
    kxColor4F startColor, startColorVar, endColor, endColorVar;
    bool additive;
};

// Printed by name: the row's bytes would show its padding.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

// The lambda defers Preset::node() until the test body calls it, after the fixture has attached
// the window.
template <class Preset>
std::function<KxRef<KxParticleSystemPoint>()> make()
{
    return [] { return KxRef<KxParticleSystemPoint>(Preset::node()); };
}

class ParticlePresetValues : public ParticlePresets, public testing::WithParamInterface<PresetCase> {};

const float kInf = kKxParticleDurationInfinite;

}  // namespace

// All fields but the emission rate are compared exactly, so a row must hold the very float the
// preset stores. The rate is derived by division and gets a tolerance of 0.01.
TEST_P(ParticlePresetValues, Table)
{
    const PresetCase& c = GetParam();
    KxRef<KxParticleSystemPoint> e = c.make();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->totalParticles(), c.total);
    EXPECT_EQ(e->duration(), c.duration);
    // Mode, end size, source position, spin, position type, active state and texture are the same
    // for every preset, so they are checked here instead of in the rows.
    EXPECT_EQ(e->emitterMode(), kKxParticleModeGravity);
    EXPECT_EQ(e->gravity(), c.gravity);
    EXPECT_EQ(e->speed(), c.speed);
    EXPECT_EQ(e->speedVar(), c.speedVar);
    EXPECT_EQ(e->radialAccel(), c.radialAccel);
    EXPECT_EQ(e->radialAccelVar(), c.radialAccelVar);
    EXPECT_EQ(e->tangentialAccel(), c.tangentialAccel);
    EXPECT_EQ(e->tangentialAccelVar(), c.tangentialAccelVar);
    EXPECT_EQ(e->angle(), c.angle);
    EXPECT_EQ(e->angleVar(), c.angleVar);
    EXPECT_NEAR(e->emissionRate(), c.emissionRate, 0.01);
    EXPECT_EQ(e->life(), c.life);
    EXPECT_EQ(e->lifeVar(), c.lifeVar);
    EXPECT_EQ(e->startSize(), c.startSize);
    EXPECT_EQ(e->startSizeVar(), c.startSizeVar);
    EXPECT_EQ(e->endSize(), kKxParticleEndSizeEqualsStartSize);
    EXPECT_EQ(e->endSizeVar(), 0);
    EXPECT_EQ(e->position(), c.position);
    EXPECT_EQ(e->posVar(), c.posVar);
    EXPECT_EQ(e->sourcePosition(), KxPointZero);
    EXPECT_EQ(e->startColor(), c.startColor);
    EXPECT_EQ(e->startColorVar(), c.startColorVar);
    EXPECT_EQ(e->endColor(), c.endColor);
    EXPECT_EQ(e->endColorVar(), c.endColorVar);
    EXPECT_EQ(e->blendAdditive(), c.additive);
    EXPECT_EQ(e->startSpin() + e->startSpinVar() + e->endSpin() + e->endSpinVar(), 0);
    EXPECT_EQ(e->positionType(), kKxPositionTypeFree);
    EXPECT_TRUE(e->active());
    // The emitter must hold the same texture object that the cache keeps under "fire.png", not
    // merely an equal picture.
    EXPECT_EQ(e->texture(), KxTextureCache::sharedTextureCache()->textureForKey("fire.png").get());
}

// In most rows the rate is total divided by life, for example Fireworks 1500 / 3.5 ≈ 428.57.
// Explosion divides by its 0.1 s duration instead (700 / 0.1 = 7000), and Snow and Rain give fixed
// rates of 10 and 20. Positions come from the 480 x 320 window: (240, 160) is its centre, Fire
// sits at y 60, Rain at the top edge 320 and Snow 10 above it at 330.
INSTANTIATE_TEST_SUITE_P(
    Presets, ParticlePresetValues,
    testing::Values(
        PresetCase{"Fireworks", make<KxParticleFireworks>(), 1500, kInf, {0, -90}, 180, 50, 0, 0, 0, 0, 90, 20,
                   1500 / 3.5f, 3.5f, 1, 8, 2, {240, 160}, {0, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f},
                   {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, false},
        PresetCase{"Fire", make<KxParticleFire>(), 250, kInf, {0, 0}, 60, 20, 0, 0, 0, 0, 90, 10, 250 / 3.0f, 3, 0.25f,
                   54, 10, {240, 60}, {40, 20}, {0.76f, 0.25f, 0.12f, 1}, {}, {0, 0, 0, 1}, {}, true},
        PresetCase{"Sun", make<KxParticleSun>(), 350, kInf, {0, 0}, 20, 5, 0, 0, 0, 0, 90, 360, 350, 1, 0.5f, 30, 10,
                   {240, 160}, {0, 0}, {1.76f, 1.25f, 1.12f, 1}, {}, {1, 1, 1, 0}, {}, true},
        PresetCase{"Galaxy", make<KxParticleGalaxy>(), 200, kInf, {0, 0}, 60, 10, -80, 0, 80, 0, 90, 360, 50, 4, 1, 37,
                   10, {240, 160}, {0, 0}, {0.12f, 0.25f, 0.76f, 1}, {}, {0, 0, 0, 1}, {}, true},
        PresetCase{"Flower", make<KxParticleFlower>(), 250, kInf, {0, 0}, 80, 10, -60, 0, 15, 0, 90, 360, 62.5f, 4, 1,
                   30, 10, {240, 160}, {0, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, {},
                   true},
        PresetCase{"Meteor", make<KxParticleMeteor>(), 150, kInf, {-200, 200}, 15, 5, 0, 0, 0, 0, 90, 360, 75, 2, 1, 60,
                   10, {240, 160}, {0, 0}, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, {}, true},
        PresetCase{"Spiral", make<KxParticleSpiral>(), 500, kInf, {0, 0}, 150, 0, -380, 0, 45, 0, 90, 0, 500 / 12.0f, 12,
                   0, 20, 0, {240, 160}, {0, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0},
                   {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, false},
        PresetCase{"Explosion", make<KxParticleExplosion>(), 700, 0.1f, {0, -100}, 70, 40, 0, 0, 0, 0, 90, 360, 7000, 5,
                   2, 15, 10, {240, 160}, {0, 0}, {1, 1, 1, 1}, {}, {1, 1, 1, 1}, {}, false},
        PresetCase{"Smoke", make<KxParticleSmoke>(), 200, kInf, {0, 0}, 25, 10, 0, 0, 0, 0, 90, 5, 50, 4, 1, 60, 10,
                   {240, 0}, {20, 0}, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, {}, false},
        PresetCase{"Snow", make<KxParticleSnow>(), 700, kInf, {0, -1}, 5, 1, 0, 1, 0, 1, -90, 5, 10, 45, 15, 10, 5,
                   {240, 330}, {240, 0}, {1, 1, 1, 1}, {}, {1, 1, 1, 0}, {}, false},
        PresetCase{"Rain", make<KxParticleRain>(), 1000, kInf, {10, -10}, 130, 30, 0, 1, 0, 1, -90, 5, 20, 4.5f, 0, 4,
                   2, {240, 320}, {240, 0}, {0.7f, 0.8f, 1, 1}, {}, {0.7f, 0.8f, 1, 0.5f}, {}, false}),
    [](const testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST_F(ParticlePresets, ExplosionEmitsEverythingWithinItsDurationThenStops)
{
    auto e = KxParticleExplosion::node();
    float t = 0;
    while (e->active()) {
        e->update(1.0f / 60);
        t += 1.0f / 60;
    }
    EXPECT_EQ(e->particleCount(), 700u);
    EXPECT_LT(t, 0.1f + 1.5f / 60) << "stopped in the frame that passed 0.1 s";

    // The explosion rate follows the pool size: 100 particles over 0.1 s gives 1000 per second.
    auto small = kxMake<KxParticleExplosion>();
    ASSERT_TRUE(small->initWithTotalParticles(100));
    EXPECT_EQ(small->emissionRate(), 1000);
}

TEST_F(ParticlePresets, SunParticlesStartClampedToWhiteAndFadeOut)
{
    auto e = KxParticleSun::node();
    // With no life variation the particle lives exactly the preset's 1 s, so the alpha delta is
    // exactly (0 - 1) / 1 = -1.
    e->setLifeVar(0);
    e->addParticle();
    const sKxParticle& p = e->particles()[0];
    // The preset start colour (1.76, 1.25, 1.12) is clamped to 1 per channel when a particle is
    // made.
    EXPECT_EQ(p.color, (kxColor4F{1, 1, 1, 1}));
    EXPECT_EQ(p.deltaColor, (kxColor4F{0, 0, 0, -1}));
}

// Presets read the window size when they are built. After the switch to portrait the width is 320,
// so both sit at x 160; Fire stays at y 60 and Snow goes to 480 + 10.
TEST_F(ParticlePresets, FireSitsSixtyPointsAboveTheBottomWhateverTheHeight)
{
    auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director->setDeviceOrientation(kKxDeviceOrientationPortrait);
    ASSERT_EQ(director->winSize(), KxSizeMake(320, 480));
    EXPECT_EQ(KxParticleFire::node()->position(), KxPointMake(160, 60));
    EXPECT_EQ(KxParticleSnow::node()->position(), KxPointMake(160, 490));
}
