/*
 * Gives each preset its own fixed values and applies them to a point-particle system through one
 * shared routine. Each initWithTotalParticles first runs the base initialization, which allocates
 * the particles, and then fills a PresetValues record. apply switches to gravity mode before any
 * mode setter, because those setters assert the mode. It then derives the emission rate from the
 * particle count, sets the shared texture, and sets the blend on one side or the other of the
 * texture.
 */
#include "KxParticlePresets.h"

#include "engine/core/KxDirector.h"
#include "engine/graphics/KxTextureCache.h"

namespace {

// How a preset's emission rate follows from its values.
enum class Rate { PerLife, PerDuration, Fixed };

// Everything a preset sets. Every particle keeps its start size; spins stay 0.
struct PresetValues {
    // Infinite unless the preset sets a duration; the rate then has no duration to be spread over.
    float duration = kKxParticleDurationInfinite;
    KxPoint gravity;
    float speed = 0;
    float speedVar = 0;
    float radialAccel = 0;
    float radialAccelVar = 0;
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;
    float angle = 0;
    float angleVar = 0;
    float life = 0;
    float lifeVar = 0;
    float startSize = 0;
    float startSizeVar = 0;
    KxPoint position;
    KxPoint posVar;
    kxColor4F startColor;
    kxColor4F startColorVar;
    kxColor4F endColor;
    kxColor4F endColorVar;
    bool additive = false;
    // The sun turns additive blending on before taking the texture.
    bool additiveFirst = false;
    // By default the pool is refilled once per mean life.
    Rate rate = Rate::PerLife;
    // Read only when rate is Fixed.
    float fixedRate = 0;
};

// The window size is read each time a preset is initialized, so a preset made after a resize is
// placed for the new size.
KxSize winSize()
{
    return KxDirector::sharedDirector()->winSize();
}

void apply(KxParticleSystemPoint* system, const PresetValues& v)
{
    // Here the blend is already additive when the texture is set, which keeps setTexture in
    // KxParticleSystem from adjusting a default blend.
    if (v.additiveFirst)
        system->setBlendAdditive(true);
    system->setDuration(v.duration);
    // This comes before the gravity setters below, since they assert gravity mode.
    system->setEmitterMode(kKxParticleModeGravity);
    system->setGravity(v.gravity);
    system->setSpeed(v.speed);
    system->setSpeedVar(v.speedVar);
    system->setRadialAccel(v.radialAccel);
    system->setRadialAccelVar(v.radialAccelVar);
    system->setTangentialAccel(v.tangentialAccel);
    system->setTangentialAccelVar(v.tangentialAccelVar);
    system->setAngle(v.angle);
    system->setAngleVar(v.angleVar);
    system->setPosition(v.position);
    system->setPosVar(v.posVar);
    system->setLife(v.life);
    system->setLifeVar(v.lifeVar);
    system->setStartSize(v.startSize);
    system->setStartSizeVar(v.startSizeVar);
    // This is the sentinel value: every preset particle keeps its start size.
    system->setEndSize(kKxParticleEndSizeEqualsStartSize);
    system->setStartColor(v.startColor);
    system->setStartColorVar(v.startColorVar);
    system->setEndColor(v.endColor);
    system->setEndColorVar(v.endColorVar);
    // This is the count the system was initialized with, so the rates below scale with it.
    const float total = float(system->totalParticles());
    switch (v.rate) {
    case Rate::PerLife:
        // Example: fireworks at 1500 particles with a life of 3.5 s emit about 428.6 a second.
        system->setEmissionRate(total / v.life);
        break;
    case Rate::PerDuration:
        // Example: the explosion emits 700 / 0.1 = 7000 a second, so all its particles are out
        // within its 0.1 s.
        system->setEmissionRate(total / v.duration);
        break;
    case Rate::Fixed:
        system->setEmissionRate(v.fixedRate);
        break;
    }
    // Every preset shares one cached texture.
    system->setTexture(KxTextureCache::sharedTextureCache()->addImage("fire.png"));
    // In KxParticleSystem, setBlendAdditive(false) picks its blend from the texture's alpha, so it
    // runs after the texture is set.
    if (!v.additiveFirst)
        system->setBlendAdditive(v.additive);
}

}  // namespace

bool KxParticleFireworks::initWithTotalParticles(uint32_t numberOfParticles)
{
    // The base initialization refuses a count it cannot hold, and node() then yields null.
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    // A downward pull of 90, against particles thrown up at 90 degrees plus or minus 20.
    v.gravity = {0, -90};
    v.speed = 180;
    v.speedVar = 50;
    v.angle = 90;
    v.angleVar = 20;
    v.life = 3.5f;
    v.lifeVar = 1;
    v.startSize = 8;
    v.startSizeVar = 2;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {0.5f, 0.5f, 0.5f, 1};
    v.startColorVar = {0.5f, 0.5f, 0.5f, 0.1f};
    v.endColor = {0.1f, 0.1f, 0.1f, 0.2f};
    v.endColorVar = {0.1f, 0.1f, 0.1f, 0.2f};
    apply(this, v);
    return true;
}

bool KxParticleFire::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.speed = 60;
    v.speedVar = 20;
    v.angle = 90;
    v.angleVar = 10;
    v.life = 3;
    v.lifeVar = 0.25f;
    v.startSize = 54;
    v.startSizeVar = 10;
    // The fire burns 60 pixels above the bottom edge, spread 40 to each side.
    v.position = {win.width / 2, 60};
    v.posVar = {40, 20};
    v.startColor = {0.76f, 0.25f, 0.12f, 1};
    v.endColor = {0, 0, 0, 1};
    v.additive = true;
    apply(this, v);
    return true;
}

bool KxParticleSun::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.speed = 20;
    v.speedVar = 5;
    v.angle = 90;
    // An angle variance of 360 sends particles out in every direction.
    v.angleVar = 360;
    v.life = 1;
    v.lifeVar = 0.5f;
    v.startSize = 30;
    v.startSizeVar = 10;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {1.76f, 1.25f, 1.12f, 1};
    v.endColor = {1, 1, 1, 0};
    v.additive = true;
    v.additiveFirst = true;
    apply(this, v);
    return true;
}

bool KxParticleGalaxy::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.speed = 60;
    v.speedVar = 10;
    // The negative radial pull draws particles back in while the tangential push turns them, which
    // gives the swirl.
    v.radialAccel = -80;
    v.tangentialAccel = 80;
    v.angle = 90;
    v.angleVar = 360;
    v.life = 4;
    v.lifeVar = 1;
    v.startSize = 37;
    v.startSizeVar = 10;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {0.12f, 0.25f, 0.76f, 1};
    v.endColor = {0, 0, 0, 1};
    v.additive = true;
    apply(this, v);
    return true;
}

bool KxParticleFlower::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.speed = 80;
    v.speedVar = 10;
    v.radialAccel = -60;
    v.tangentialAccel = 15;
    v.angle = 90;
    v.angleVar = 360;
    v.life = 4;
    v.lifeVar = 1;
    v.startSize = 30;
    v.startSizeVar = 10;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {0.5f, 0.5f, 0.5f, 1};
    v.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    v.endColor = {0, 0, 0, 1};
    v.additive = true;
    apply(this, v);
    return true;
}

bool KxParticleMeteor::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    // Gravity pushes up and to the left, dragging each particle into a trail.
    v.gravity = {-200, 200};
    v.speed = 15;
    v.speedVar = 5;
    v.angle = 90;
    v.angleVar = 360;
    v.life = 2;
    v.lifeVar = 1;
    v.startSize = 60;
    v.startSizeVar = 10;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {0.2f, 0.4f, 0.7f, 1};
    v.startColorVar = {0, 0, 0.2f, 0.1f};
    v.endColor = {0, 0, 0, 1};
    v.additive = true;
    apply(this, v);
    return true;
}

bool KxParticleSpiral::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    // With no speed, acceleration or life variance, every particle follows the same path.
    v.speed = 150;
    v.radialAccel = -380;
    v.tangentialAccel = 45;
    v.angle = 90;
    // A 12 s life gives 500 / 12, about 41.7 particles a second.
    v.life = 12;
    v.startSize = 20;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {0.5f, 0.5f, 0.5f, 1};
    v.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    v.endColor = {0.5f, 0.5f, 0.5f, 1};
    v.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    apply(this, v);
    return true;
}

bool KxParticleExplosion::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    // The explosion stops emitting once 0.1 s have elapsed.
    v.duration = 0.1f;
    v.gravity = {0, -100};
    v.speed = 70;
    v.speedVar = 40;
    v.angle = 90;
    v.angleVar = 360;
    v.life = 5;
    v.lifeVar = 2;
    v.startSize = 15;
    v.startSizeVar = 10;
    v.position = {win.width / 2, win.height / 2};
    v.startColor = {1, 1, 1, 1};
    v.endColor = {1, 1, 1, 1};
    // The rate is per duration, so the pool empties into one burst.
    v.rate = Rate::PerDuration;
    apply(this, v);
    return true;
}

bool KxParticleSmoke::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.speed = 25;
    v.speedVar = 10;
    v.angle = 90;
    v.angleVar = 5;
    v.life = 4;
    v.lifeVar = 1;
    v.startSize = 60;
    v.startSizeVar = 10;
    // Smoke rises from the bottom edge, spread 20 pixels to each side.
    v.position = {win.width / 2, 0};
    v.posVar = {20, 0};
    v.startColor = {0.8f, 0.8f, 0.8f, 1};
    v.startColorVar = {0.02f, 0.02f, 0.02f, 0};
    v.endColor = {0, 0, 0, 1};
    apply(this, v);
    return true;
}

bool KxParticleSnow::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    // Only a faint downward pull.
    v.gravity = {0, -1};
    v.speed = 5;
    v.speedVar = 1;
    v.radialAccelVar = 1;
    v.tangentialAccelVar = 1;
    // An angle of -90 degrees points straight down.
    v.angle = -90;
    v.angleVar = 5;
    v.life = 45;
    v.lifeVar = 15;
    v.startSize = 10;
    v.startSizeVar = 5;
    // Snow starts 10 above the top edge, and the half-width variance covers the whole width.
    v.position = {win.width / 2, win.height + 10};
    // The same spread covers the full window width for the rain.
    v.posVar = {win.width / 2, 0};
    v.startColor = {1, 1, 1, 1};
    v.endColor = {1, 1, 1, 0};
    v.rate = Rate::Fixed;
    // At 10 a second with a 45 s mean life, about 450 flakes are live at once.
    v.fixedRate = 10;
    apply(this, v);
    return true;
}

bool KxParticleRain::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystemPoint::initWithTotalParticles(numberOfParticles))
        return false;
    KxSize win = winSize();
    PresetValues v;
    v.gravity = {10, -10};
    v.speed = 130;
    v.speedVar = 30;
    v.radialAccelVar = 1;
    v.tangentialAccelVar = 1;
    v.angle = -90;
    v.angleVar = 5;
    v.life = 4.5f;
    v.startSize = 4;
    v.startSizeVar = 2;
    v.position = {win.width / 2, win.height};
    v.posVar = {win.width / 2, 0};
    v.startColor = {0.7f, 0.8f, 1, 1};
    v.endColor = {0.7f, 0.8f, 1, 0.5f};
    v.rate = Rate::Fixed;
    // At 20 a second with a 4.5 s life, about 90 drops are live at once.
    v.fixedRate = 20;
    apply(this, v);
    return true;
}
