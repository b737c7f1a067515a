/*
 * Renders the explosion and fire presets into a 160 x 160 picture and compares each picture with a
 * stored golden image. Each preset is drawn twice: once as the preset built it, and once with its
 * settings copied onto a quad renderer. The fixture seeds the random generator, builds the
 * emitter, optionally swaps it for the copy, steps it a whole number of 1/60 s frames, draws it
 * once with the soft dot texture and reads the pixels back. A fixed seed and equal steps make
 * every run produce the same particles.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/particles/KxParticlePresets.h"
#include "engine/particles/KxParticleSystemQuad.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/GoldenImage.h"

namespace {

class ParticleGolden : public ParticleDrawTest {
protected:
    ParticleGolden() : ParticleDrawTest(160, 160) {}

    // The preset's emitter values on a quad renderer of the same size.
    static KxRef<KxParticleSystemQuad> asQuads(KxParticleSystem* preset)
    {
        auto q = kxMake<KxParticleSystemQuad>();
        // EXPECT_TRUE records a failed init but does not stop the copy, so the test fails while
        // still returning an emitter.
        EXPECT_TRUE(q->initWithTotalParticles(preset->totalParticles()));
        // Only the settings listed here carry over; anything else on the copy stays as
        // initWithTotalParticles left it.
        q->setDuration(preset->duration());
        q->setGravity(preset->gravity());
        q->setSpeed(preset->speed());
        q->setSpeedVar(preset->speedVar());
        q->setRadialAccel(preset->radialAccel());
        q->setRadialAccelVar(preset->radialAccelVar());
        q->setTangentialAccel(preset->tangentialAccel());
        q->setTangentialAccelVar(preset->tangentialAccelVar());
        q->setAngle(preset->angle());
        q->setAngleVar(preset->angleVar());
        q->setPosVar(preset->posVar());
        q->setLife(preset->life());
        q->setLifeVar(preset->lifeVar());
        q->setStartSize(preset->startSize());
        q->setStartSizeVar(preset->startSizeVar());
        q->setEndSize(preset->endSize());
        q->setStartColor(preset->startColor());
        q->setStartColorVar(preset->startColorVar());
        q->setEndColor(preset->endColor());
        q->setEndColorVar(preset->endColorVar());
        q->setEmissionRate(preset->emissionRate());
        q->setBlendAdditive(preset->blendAdditive());
        return q;
    }

    // Seeds the generator, makes the emitter, runs it `seconds` at 60 frames a second and draws it.
    testing::AssertionResult render(const std::string& golden, bool quads, float seconds, KxPoint position,
                                    KxRef<KxParticleSystem> (*make)())
    {
        // This fixed seed replaces the 1234 that ParticleDrawTest::SetUp sets. It is set before
        // make(), so building the preset and every random draw in update follow one sequence.
        srandom(20261214);
        KxRef<KxParticleSystem> e = make();
        if (quads)
            e = asQuads(e);
        e->setTexture(softDotTexture());
        e->setPosition(position);
        // The +0.5f rounds the frame count to the nearest whole number. For example, 0.5 s gives
        // int(30.5) = 30 frames and 1.0 s gives 60, so float error in seconds * 60 cannot drop a
        // frame.
        for (int frame = 0; frame < int(seconds * 60 + 0.5f); ++frame)
            e->update(1.0f / 60);
        // Drawing happens once, after all the steps, so the readback shows only the final state.
        e->visit();
        return matchesGolden("engine/particles/" + golden, width_, height_, gl->readPixels());
    }

    static KxRef<KxParticleSystem> explosion() { return KxParticleExplosion::node(); }
    static KxRef<KxParticleSystem> fire() { return KxParticleFire::node(); }
};

}  // namespace

TEST_F(ParticleGolden, ExplosionAsPointSprites)
{
    // Explosions start at (80, 100), above the middle of the 160 x 160 picture; fires start at
    // (80, 20), near its bottom edge.
    EXPECT_TRUE(render("explosion_points", false, 0.5f, kxp(80, 100), explosion));
}

TEST_F(ParticleGolden, ExplosionAsQuads)
{
    EXPECT_TRUE(render("explosion_quads", true, 0.5f, kxp(80, 100), explosion));
}

TEST_F(ParticleGolden, FireAsPointSprites)
{
    EXPECT_TRUE(render("fire_points", false, 1.0f, kxp(80, 20), fire));
}

TEST_F(ParticleGolden, FireAsQuads)
{
    EXPECT_TRUE(render("fire_quads", true, 1.0f, kxp(80, 20), fire));
}
