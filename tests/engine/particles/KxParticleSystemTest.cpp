/*
 * Tests the emitter core apart from drawing: how emission accumulates across frames, the pool
 * limit, duration and auto-removal, stop and reset, the ranges and clamping of newly made
 * particles, the gravity and radius motion modes, position types, pool-size bounds and
 * repeatability under a fixed seed. still() makes a RecordingEmitter whose particles stay at the
 * source with constant colour and size, so each test changes only what it checks. The follow tests
 * read the positions the emitter hands to drawing from its drawn list. Several tests set
 * kxContentScaleFactor to 2 to check that point values are turned into pixels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// An emitter of particles that stand still at the source, live `life` seconds and emit at
// `rate` per second forever.
KxRef<RecordingEmitter> still(uint32_t total, float rate, float life = 100)
{
    auto e = kxMake<RecordingEmitter>();
    // A refused pool size is reported through EXPECT, but the emitter is still returned.
    EXPECT_TRUE(e->initWithTotalParticles(total));
    e->setEmissionRate(rate);
    e->setLife(life);
    e->setDuration(kKxParticleDurationInfinite);
    e->setStartColor({1, 1, 1, 1});
    e->setEndColor({1, 1, 1, 1});
    e->setStartSize(4);
    e->setEndSize(kKxParticleEndSizeEqualsStartSize);
    return e;
}

// rate is particles per second, frames are the update lengths applied in order, and particles and
// counter are the expected live count and the leftover emitCounter in seconds.
struct EmissionCase {
    const char* name;
    float rate;
    std::vector<float> frames;
    uint32_t particles;
    float counter;
};

// Printed by name: the row's bytes would show its padding.
void PrintTo(const EmissionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParticleEmission : public ParticleTest, public testing::WithParamInterface<EmissionCase> {};

}  // namespace

TEST_P(ParticleEmission, AccumulatesAcrossFrames)
{
    const EmissionCase& c = GetParam();
    auto e = still(100, c.rate);
    for (float dt : c.frames)
        e->update(dt);
    EXPECT_EQ(e->particleCount(), c.particles);
    EXPECT_NEAR(e->emitCounter(), c.counter, 1e-5);
    EXPECT_EQ(e->particleIdx(), e->particleCount()) << "every live particle was handed to the renderer";
}

// These rows show that a particle is emitted while the counter exceeds 1 / rate strictly. At 10/s,
// 0.35 s emits 3 and leaves 0.35 - 0.3 = 0.05; at 4/s, 0.25 s equals 1/4 and emits none. At 8/s, 2
// s emits 15 rather than 16 and leaves 0.125, and five frames of 0.0625 total 0.3125, which emits
// 2 and leaves 0.0625.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParticleEmission,
    testing::Values(EmissionCase{"ThreeOfAFrame", 10, {0.35f}, 3, 0.05f},
                    EmissionCase{"CounterEqualToRateAddsNone", 4, {0.25f}, 0, 0.25f},
                    EmissionCase{"RemainderCarriesOver", 4, {0.25f, 0.125f}, 1, 0.125f},
                    EmissionCase{"LongFrameEmitsAllDue", 8, {2.0f}, 15, 0.125f},
                    EmissionCase{"ShortFramesAddUp", 8, {0.0625f, 0.0625f, 0.0625f, 0.0625f, 0.0625f}, 2, 0.0625f},
                    EmissionCase{"RateZeroEmitsNothing", 0, {1.0f, 1.0f}, 0, 0.0f}),
    [](const testing::TestParamInfo<EmissionCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, AFullPoolKeepsCountingUntilAParticleDies)
{
    auto e = still(5, 100, 1.5f);
    // After 1 s at 100/s, five particles use 0.05 s of the counter; while the pool is full the
    // rest stays in the counter, 0.95, and keeps growing: 0.95 + 0.25 = 1.2.
    e->update(1);
    EXPECT_TRUE(e->isFull());
    EXPECT_NEAR(e->emitCounter(), 0.95f, 1e-4);
    EXPECT_FALSE(e->addParticle());
    e->update(0.25f);
    EXPECT_EQ(e->particleCount(), 5u);
    EXPECT_NEAR(e->emitCounter(), 1.2f, 1e-4);
    // The five die at 1.5 s; the next frame refills the pool from the grown counter.
    e->update(0.5f);
    // The five are 1.75 s old here and die. The count is 0 after this update, so no refill
    // happened within it: the pool was still full when emission ran.
    EXPECT_EQ(e->particleCount(), 0u);
    e->update(0.01f);
    EXPECT_EQ(e->particleCount(), 5u);
}

TEST_F(ParticleTest, DurationStopsTheEmitterAndAutoRemoveLeavesTheParent)
{
    auto parent = KxNode::node();
    auto e = still(100, 64, 0.6f);
    // Rate 64 gives one particle per 0.015625 s, so 0.25 s makes exactly 16 due and emits 15.
    e->setDuration(0.3f);
    e->setAutoRemoveOnFinish(true);
    parent->addChild(e);

    e->update(0.25f);
    EXPECT_TRUE(e->active());
    EXPECT_EQ(e->particleCount(), 15u);
    // This update crosses the 0.3 s duration: it still emits for the whole 0.5 s (0.5 × 64 = 32
    // due, 31 in total) and then stops, holding elapsed at 0.3 and zeroing the counter.
    e->update(0.25f);
    EXPECT_FALSE(e->active());
    EXPECT_FLOAT_EQ(e->elapsed(), 0.3f);
    EXPECT_EQ(e->emitCounter(), 0);
    uint32_t count = e->particleCount();
    e->update(0.25f);
    EXPECT_EQ(count, 31u);
    // At 0.75 s the first 15 are older than their 0.6 s life; 31 - 15 = 16 remain.
    EXPECT_EQ(e->particleCount(), 16u) << "no more emission, the first ones died";
    EXPECT_EQ(e->parent(), parent.get());
    e->update(0.25f);
    EXPECT_EQ(e->particleCount(), 0u);
    // Once the emitter is inactive and empty, auto-remove takes it out of its parent.
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_EQ(parent->children()->count(), 0u);
}

TEST_F(ParticleTest, TheSchedulerRunsARunningEmitterAndOutlivesItsRemoval)
{
    auto parent = KxNode::node();
    {
        auto e = still(10, 64, 0.3f);
        e->setDuration(0.1f);
        e->setAutoRemoveOnFinish(true);
        parent->addChild(e, 0, 1);
    }
    auto* e = static_cast<KxParticleSystem*>(parent->getChildByTag(1));
    KxScheduler* scheduler = KxScheduler::sharedScheduler();
    // Until onEnter the node is not running, so the scheduler does not update it.
    scheduler->tick(0.25f);
    EXPECT_EQ(e->particleCount(), 0u) << "paused while the node is not running";

    parent->onEnter();
    scheduler->tick(0.125f);
    // 0.125 s at 64/s makes exactly 8 due, which emits 7.
    EXPECT_EQ(e->particleCount(), 7u);
    // The parent holds the only reference: the emitter leaves it, and goes, inside the tick.
    scheduler->tick(0.25f);
    scheduler->tick(0.25f);
    EXPECT_EQ(parent->children()->count(), 0u);
    scheduler->tick(0.25f);
    // The tick after removal must not touch the freed emitter; e is not used again.
    parent->onExit();
}

TEST_F(ParticleTest, EndlessEmittersNeverStopAndWithoutAutoRemoveStayEmpty)
{
    // A pool of 10 with 100-second lives stays full and active over 25 s of updates.
    auto endless = still(10, 100);
    for (int i = 0; i < 100; ++i)
        endless->update(0.25f);
    EXPECT_TRUE(endless->active());
    EXPECT_EQ(endless->particleCount(), 10u);

    auto parent = KxNode::node();
    auto once = still(10, 100, 0.5f);
    parent->addChild(once);
    once->setDuration(0.1f);
    // Without auto-remove, an emitter that has stopped and emptied stays in its parent.
    once->update(0.2f);
    once->update(1);
    EXPECT_EQ(once->particleCount(), 0u);
    EXPECT_EQ(once->parent(), parent.get());

    auto silent = still(10, 0);
    silent->setDuration(0.1f);
    silent->update(5);
    EXPECT_TRUE(silent->active()) << "rate 0 never stops by itself";
    // With rate 0 elapsed stays 0, so the 0.1 s duration is never reached.
    EXPECT_EQ(silent->elapsed(), 0);
}

TEST_F(ParticleTest, StopAndResetSystem)
{
    auto e = still(10, 64);
    // 0.0625 s at 64/s makes 4 due and emits 3.
    e->update(0.0625f);
    ASSERT_EQ(e->particleCount(), 3u);
    e->stopSystem();
    e->update(1);
    EXPECT_EQ(e->particleCount(), 3u) << "live particles run out their lives";
    e->resetSystem();
    EXPECT_TRUE(e->active());
    EXPECT_EQ(e->elapsed(), 0);
    // After reset the three particles are still counted until the next update, in which all of
    // them die.
    EXPECT_EQ(e->particleIdx(), 3u);
    e->update(0.001f);
    EXPECT_EQ(e->particleCount(), 0u) << "all of them die at the next update";
}

TEST_F(ParticleTest, LifeAndColoursStayInRange)
{
    auto e = still(500, 1000);
    // Life 1 with variation 2 gives raw lives in about -1 to 3; negative ones become 0, which the
    // loop also uses to check that deltas stay finite.
    e->setLife(1);
    e->setLifeVar(2);
    e->setStartColor({0.5f, 0.9f, 0.1f, 1});
    e->setStartColorVar({1, 1, 1, 1});
    e->setEndColor({0.5f, 0.5f, 0.5f, 0.5f});
    // Start and end colour variations are large enough to push channels outside 0 to 1, so only
    // clamping keeps the colours in range.
    e->setEndColorVar({2, 2, 2, 2});
    bool sawZero = false;
    for (uint32_t i = 0; i < 500; ++i) {
        sKxParticle p;
        e->initParticle(&p);
        ASSERT_GE(p.timeToLive, 0);
        ASSERT_LT(p.timeToLive, 3);
        for (float c : {p.color.r, p.color.g, p.color.b, p.color.a}) {
            ASSERT_GE(c, 0);
            ASSERT_LE(c, 1);
        }
        // The end colour is reached at death, clamped too.
        for (float end : {p.color.r + p.deltaColor.r * p.timeToLive, p.color.a + p.deltaColor.a * p.timeToLive}) {
            ASSERT_GE(end, -1e-4);
            ASSERT_LE(end, 1 + 1e-4);
        }
        if (p.timeToLive == 0) {
            sawZero = true;
            EXPECT_TRUE(std::isfinite(p.deltaColor.r) && std::isfinite(p.deltaSize) &&
                        std::isfinite(p.deltaRotation));
        }
    }
    EXPECT_TRUE(sawZero) << "a third of the lives fall below 0 and become 0";
}

TEST_F(ParticleTest, StartColourAboveOneIsClampedWhileTheEmitterKeepsIt)
{
    auto e = still(1, 10, 2);
    e->setStartColor({1.76f, 1.25f, 1.12f, 1});
    e->setEndColor({1, 1, 1, 0});
    sKxParticle p;
    e->initParticle(&p);
    EXPECT_EQ(p.color, (kxColor4F{1, 1, 1, 1}));
    // Start is clamped to white, and alpha goes from 1 to the end colour's 0 over the 2 s life: (0
    // - 1) / 2 = -0.5 per second.
    EXPECT_EQ(p.deltaColor, (kxColor4F{0, 0, 0, -0.5f}));
    EXPECT_EQ(e->startColor(), (kxColor4F{1.76f, 1.25f, 1.12f, 1}));
}

TEST_F(ParticleTest, EndSizeMinusOneKeepsTheStartSizeElseTheSizeMovesToTheEndSize)
{
    kxContentScaleFactor = 2;
    auto keep = still(50, 100, 2);
    // Start size 4 plus or minus 3 gives 1 to 7 points, so 2 to 14 pixels at scale 2. The -1 end
    // size keeps each particle's size from changing.
    keep->setStartSizeVar(3);
    keep->update(0.1f);
    std::vector<float> born;
    for (uint32_t i = 0; i < keep->particleCount(); ++i)
        born.push_back(keep->particles()[i].size);
    keep->update(1);
    for (uint32_t i = 0; i < born.size(); ++i) {
        EXPECT_EQ(keep->particles()[i].size, born[i]);
        EXPECT_GE(born[i], 2 * 1);
        EXPECT_LE(born[i], 2 * 7);
    }

    auto shrink = still(1, 0, 1);
    shrink->setStartSize(10);
    shrink->setEndSize(0);
    shrink->addParticle();
    EXPECT_EQ(shrink->particles()[0].size, 20) << "pixels at scale 2";
    // From 20 pixels to an end size of 0 over a 1 s life gives -20 per second, so 10 is left after
    // 0.5 s.
    EXPECT_EQ(shrink->particles()[0].deltaSize, -20);
    shrink->update(0.5f);
    EXPECT_FLOAT_EQ(shrink->particles()[0].size, 10);
}

TEST_F(ParticleTest, GravityModeMovesByVelocityThenPosition)
{
    auto e = still(1, 0, 10);
    e->setGravity(kxp(0, -10));
    e->addParticle();
    const sKxParticle& p = e->particles()[0];
    e->update(0.5f);
    // Velocity is updated before position: dir = (0, -10) × 0.5 = (0, -5), then position = dir ×
    // 0.5 = (0, -2.5).
    EXPECT_EQ(p.mode.a.dir, kxp(0, -5));
    EXPECT_EQ(p.position, kxp(0, -2.5f));

    // Born at the origin: no radial or tangential pull until the particle has moved.
    auto centred = still(1, 0, 10);
    centred->setRadialAccel(100);
    centred->setTangentialAccel(100);
    centred->addParticle();
    centred->update(1);
    EXPECT_EQ(centred->particles()[0].position, KxPointZero);

    // Radial pushes away from the origin, tangential turns counter-clockwise; both scale.
    kxContentScaleFactor = 2;
    auto pulled = still(1, 0, 10);
    // At scale 2 the source (5, 0) becomes (10, 0) pixels and the radial pull 4 becomes 8.
    pulled->setSourcePosition(kxp(5, 0));
    pulled->setRadialAccel(4);
    pulled->setTangentialAccel(3);
    pulled->setGravity(kxp(0, -1));
    pulled->addParticle();
    const sKxParticle& q = pulled->particles()[0];
    EXPECT_EQ(q.position, kxp(10, 0)) << "pixels";
    EXPECT_EQ(q.mode.a.radialAccel, 8);
    pulled->update(1);
    EXPECT_FLOAT_EQ(q.mode.a.dir.x, 8);
    EXPECT_FLOAT_EQ(q.mode.a.dir.y, 6 - 1) << "gravity is applied as given";
    // Radial 8 along (1, 0) plus tangential 3 × 2 = 6 along (0, 1) plus unscaled gravity (0, -1)
    // gives dir (8, 5) after 1 s, and position (10, 0) + (8, 5) = (18, 5).
    EXPECT_EQ(q.position, kxp(18, 5));
}

TEST_F(ParticleTest, GravitySpeedAndAngleSetTheDirection)
{
    auto e = still(1, 0, 10);
    e->setAngle(90);
    e->setSpeed(20);
    e->addParticle();
    const sKxParticle& p = e->particles()[0];
    // A direction of 90° at speed 20 gives (cos 90° × 20, sin 90° × 20) = (0, 20).
    EXPECT_NEAR(p.mode.a.dir.x, 0, 1e-4);
    EXPECT_NEAR(p.mode.a.dir.y, 20, 1e-4);
}

TEST_F(ParticleTest, RadiusModeCirclesTheOriginAndMovesTheRadius)
{
    auto e = still(1, 0, 1);
    e->setEmitterMode(kKxParticleModeRadius);
    e->setStartRadius(10);
    e->setEndRadius(20);
    e->setRotatePerSecond(90);
    e->addParticle();
    const sKxParticle& p = e->particles()[0];
    // The radius moves from 10 to 20 over a 1 s life, so 10 per second.
    EXPECT_FLOAT_EQ(p.mode.b.deltaRadius, 10);
    e->update(0.5f);
    float angle = 45 * kKxParticleDegreesToRadians;
    EXPECT_NEAR(p.mode.b.radius, 15, 1e-4);
    // After 0.5 s the angle has turned 90 × 0.5 = 45° and the radius is 15. The position is the
    // point at minus cos and minus sin of that angle times the radius.
    EXPECT_NEAR(p.position.x, -cosf(angle) * 15, 1e-4);
    EXPECT_NEAR(p.position.y, -sinf(angle) * 15, 1e-4);

    auto keep = still(1, 0, 1);
    keep->setEmitterMode(kKxParticleModeRadius);
    keep->setStartRadius(10);
    // The end-radius sentinel makes the delta 0 and overrides the end radius variation of 5.
    keep->setEndRadius(kKxParticleEndRadiusEqualsStartRadius);
    keep->setEndRadiusVar(5);
    keep->addParticle();
    keep->update(0.5f);
    EXPECT_EQ(keep->particles()[0].mode.b.deltaRadius, 0);
    EXPECT_FLOAT_EQ(keep->particles()[0].mode.b.radius, 10);
}

TEST_F(ParticleTest, ModePropertiesAreRefusedInTheOtherMode)
{
    auto e = still(1, 1);
    // Each mode's setters and getters assert when called in the other mode.
    EXPECT_THAT([&] { e->setStartRadius(1); }, ThrowsMessage<KxAssertionError>(HasSubstr("Particle Mode should be Radius")));
    EXPECT_THAT([&] { (void)e->rotatePerSecond(); },
                ThrowsMessage<KxAssertionError>(HasSubstr("Particle Mode should be Radius")));
    e->setEmitterMode(kKxParticleModeRadius);
    EXPECT_THAT([&] { e->setSpeed(1); }, ThrowsMessage<KxAssertionError>(HasSubstr("Particle Mode should be Gravity")));
    EXPECT_THAT([&] { (void)e->gravity(); }, ThrowsMessage<KxAssertionError>(HasSubstr("Particle Mode should be Gravity")));
}

namespace {

struct FollowCase {
    const char* name;
    // An int rather than a named type, so a row can pass 7, which matches no position type.
    int positionType;
    KxPoint emitterMove;
    KxPoint parentMove;
    // How far the drawn position (node space) moves.
    KxPoint drawnShift;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParticleFollow : public ParticleTest, public testing::WithParamInterface<FollowCase> {};

}  // namespace

TEST_P(ParticleFollow, LiveParticlesFollowTheEmitterByPositionType)
{
    const FollowCase& c = GetParam();
    auto parent = KxNode::node();
    parent->setPosition(kxp(10, 20));
    auto e = still(1, 100);
    e->setPositionType(c.positionType);
    e->setPosition(kxp(100, 100));
    parent->addChild(e);
    // The pool of one is full after this update, so the 0.001 s update below moves the particle
    // without emitting a new one.
    e->update(0.02f);
    ASSERT_EQ(e->drawn.size(), 1u);
    KxPoint before = e->drawn[0];

    e->setPosition(kxpAdd(e->position(), c.emitterMove));
    parent->setPosition(kxpAdd(parent->position(), c.parentMove));
    e->update(0.001f);
    ASSERT_EQ(e->drawn.size(), 1u);
    EXPECT_EQ(kxpSub(e->drawn[0], before), c.drawnShift);
}

// A free particle stays where it was on screen, so its drawn position shifts opposite to any move
// of the emitter or parent. A relative one stays put relative to the parent, so only an emitter
// move shows. A grouped one moves with the emitter, and type 7 behaves as grouped.
INSTANTIATE_TEST_SUITE_P(
    Moves, ParticleFollow,
    testing::Values(FollowCase{"FreeStaysOnScreenWhenTheEmitterMoves", kKxPositionTypeFree, {50, 0}, {0, 0}, {-50, 0}},
                    FollowCase{"FreeStaysOnScreenWhenTheParentMoves", kKxPositionTypeFree, {0, 0}, {0, 30}, {0, -30}},
                    FollowCase{"RelativeStaysWhenTheEmitterMoves", kKxPositionTypeRelative, {50, 0}, {0, 0}, {-50, 0}},
                    FollowCase{"RelativeFollowsTheParent", kKxPositionTypeRelative, {0, 0}, {0, 30}, {0, 0}},
                    FollowCase{"GroupedMovesWithTheEmitter", kKxPositionTypeGrouped, {50, 0}, {0, 30}, {0, 0}},
                    FollowCase{"UnknownTypesAreGrouped", 7, {50, 0}, {0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, TotalParticlesCapsLiveParticlesWithinThePool)
{
    auto e = still(700, 7000);
    // The pool stays 700; the limit only caps how many may be live.
    e->setTotalParticles(100);
    e->update(1);
    EXPECT_EQ(e->particleCount(), 100u);
    // A limit above the pool is cut down to the pool size.
    e->setTotalParticles(800);
    EXPECT_EQ(e->totalParticles(), 700u) << "never above the pool";
    e->update(1);
    EXPECT_EQ(e->particleCount(), 700u);
    e->setTotalParticles(100);
    EXPECT_TRUE(e->isFull());
    // Lowering the limit below the live count kills nothing; the 700 live out their 100 s lives
    // and no new ones are added.
    EXPECT_FALSE(e->addParticle()) << "a lowered limit adds nothing while more live";
    e->update(1);
    EXPECT_EQ(e->particleCount(), 700u);
}

TEST_F(ParticleTest, PoolSizesOutsideTheBoundsAreRefused)
{
    LogCapture log;
    // Zero, one past kKxParticleMaxTotalParticles and the largest uint32_t are each refused and
    // logged; the maximum itself is accepted.
    for (uint32_t n : {0u, kKxParticleMaxTotalParticles + 1, 0xFFFFFFFFu}) {
        auto e = kxMake<KxParticleSystem>();
        EXPECT_FALSE(e->initWithTotalParticles(n)) << n;
    }
    EXPECT_TRUE(log.hasError("particles is outside 1 to 16384"));
    auto e = kxMake<KxParticleSystem>();
    EXPECT_TRUE(e->initWithTotalParticles(kKxParticleMaxTotalParticles));
}

TEST_F(ParticleTest, SeededEmittersRepeatExactly)
{
    auto run = [] {
        // Reseeding before each run makes both runs draw the same random numbers, so positions can
        // be compared exactly.
        srandom(99);
        auto e = still(50, 200, 1);
        e->setLifeVar(0.5f);
        e->setSpeed(30);
        e->setSpeedVar(20);
        e->setAngleVar(180);
        e->setPosVar(kxp(5, 5));
        for (int i = 0; i < 30; ++i)
            e->update(1.0f / 60);
        return std::vector<sKxParticle>(e->particles(), e->particles() + e->particleCount());
    };
    std::vector<sKxParticle> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
}
