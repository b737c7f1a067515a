// KxParticleSystemPoint: the particle system drawn as OpenGL ES point sprites, one point per
// live particle with its own colour and size (OES point sprites and point-size arrays). Points
// do not turn, so every spin value stays 0, and sizes are limited to 0..64 points. The lighter
// of the two renderers: one vertex per particle and no texture coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/particles/KxParticleSystem.h"
#include "engine/support/KxTypes.h"

class KxParticleSystemPoint : public KxParticleSystem {
public:
    // Null (logged) when the list cannot be read or is refused.
    static KxRef<KxParticleSystemPoint> particleWithFile(const std::string& path);

    // The particle system's initialization plus one vertex record per particle.
    bool initWithTotalParticles(uint32_t numberOfParticles) override;

    // Writes the vertex of the particle at particleIdx().
    void updateQuadWithParticle(sKxParticle* particle, KxPoint newPosition) override;

    // Sizes must lie in 0..64 (the end size may also be kKxParticleEndSizeEqualsStartSize).
    void setStartSize(float size) override;
    void setEndSize(float size) override;
    // Only 0 is accepted.
    void setStartSpin(float spin) override;
    void setStartSpinVar(float spinVar) override;
    void setEndSpin(float spin) override;
    void setEndSpinVar(float spinVar) override;

    // Draws the points the last update wrote; nothing, and no GL state touched, when there
    // were none.
    void draw() override;

    const kxPointSprite* vertices() const { return vertices_.get(); }

private:
    std::unique_ptr<kxPointSprite[]> vertices_;
};
