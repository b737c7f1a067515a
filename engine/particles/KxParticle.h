// The particle record of the particle systems, their named constants and the random term
// every varied parameter draws.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/support/KxTypes.h"
#include "platform/KxGeometry.h"

// The emitter emits until it is stopped.
inline constexpr float kKxParticleDurationInfinite = -1;
// A particle keeps its start size / start radius for its whole life.
inline constexpr float kKxParticleEndSizeEqualsStartSize = -1;
inline constexpr float kKxParticleEndRadiusEqualsStartRadius = -1;
// The most particles one system may hold: the quad renderer indexes its vertices with 16 bits.
inline constexpr uint32_t kKxParticleMaxTotalParticles = 16384;

// Emitter modes.
enum {
    kKxParticleModeGravity = 0,
    kKxParticleModeRadius = 1,
};

// How live particles follow a moving emitter. Free: they stay where they were born in world
// space; relative: they follow the parent but not the emitter's own moves; grouped (and any
// other value): they move with the emitter.
enum {
    kKxPositionTypeFree = 0,
    kKxPositionTypeRelative = 1,
    kKxPositionTypeGrouped = 2,
};

// Degrees to radians as the particle code converts them.
inline constexpr float kKxParticleDegreesToRadians = 0.017453292f;

// A uniform float in [-1, 1) from the platform's generator (never seeded by the engine).
inline float kxRandomMinus1To1()
{
    return float(random()) * 9.31322574615478515625e-10f - 1.0f;  // 2^-30
}

// The mode state of a gravity-mode particle.
struct sKxParticleGravity {
    // Velocity, pixels per second.
    KxPoint dir;
    float radialAccel = 0;
    float tangentialAccel = 0;
};

// The mode state of a radius-mode particle.
struct sKxParticleRadius {
    // Radians.
    float angle = 0;
    // Radians per second, despite the name.
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

// One particle. Positions, sizes, speeds and radii are pixels; rotations degrees.
struct sKxParticle {
    // Relative to the node's origin.
    KxPoint position;
    // Where the emitter was at birth (free: world space; relative: in the parent).
    KxPoint startPosition;
    kxColor4F color;
    // Per second, like every delta below.
    kxColor4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    // One storage for the emitter's mode: gravity uses `a`, radius uses `b`.
    union Mode {
        Mode() : a() {}
        sKxParticleGravity a;
        sKxParticleRadius b;
    } mode;
};
