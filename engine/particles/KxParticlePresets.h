// The eleven ready-made emitters: fireworks, fire, sun, galaxy, flower, meteor, spiral,
// explosion, smoke, snow and rain. Each is a point-sprite particle system that fills in fixed
// values (gravity mode, the shared texture "fire.png", the window size read at creation), so
// that node() gives a running effect. Rates given per life or per duration scale with the
// number of particles the preset is made with.
#pragma once

#include <cstdint>

#include "engine/particles/KxParticleSystemPoint.h"
#include "platform/KxRef.h"

// What every preset shares: node() and init() make it with its own number of particles.
template <class Preset, uint32_t kTotalParticles>
class KxParticlePreset : public KxParticleSystemPoint {
public:
    // Null when the particles cannot be allocated.
    static KxRef<Preset> node()
    {
        auto preset = kxMake<Preset>();
        return preset->init() ? preset : nullptr;
    }
    bool init() { return initWithTotalParticles(kTotalParticles); }
};

class KxParticleFireworks : public KxParticlePreset<KxParticleFireworks, 1500> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleFire : public KxParticlePreset<KxParticleFire, 250> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

// Its start colour lies above 1 in red, green and blue: particles start clamped to white.
class KxParticleSun : public KxParticlePreset<KxParticleSun, 350> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleGalaxy : public KxParticlePreset<KxParticleGalaxy, 200> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleFlower : public KxParticlePreset<KxParticleFlower, 250> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleMeteor : public KxParticlePreset<KxParticleMeteor, 150> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleSpiral : public KxParticlePreset<KxParticleSpiral, 500> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

// Emits all its particles within 0.1 s, then stops.
class KxParticleExplosion : public KxParticlePreset<KxParticleExplosion, 700> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleSmoke : public KxParticlePreset<KxParticleSmoke, 200> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleSnow : public KxParticlePreset<KxParticleSnow, 700> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};

class KxParticleRain : public KxParticlePreset<KxParticleRain, 1000> {
public:
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
};
