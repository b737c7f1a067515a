// KxParticleSystemQuad: the particle system drawn as textured quads, two triangles per live
// particle, each square of the particle's size turned by its rotation (positive turns
// clockwise) and coloured with its colour. Every quad maps the same rectangle of the texture
// (the whole texture unless told otherwise). Drawn in calls of at most kKxQuadsPerDrawCall
// quads; a call whose particles are all opaque white draws with the texture alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/KxParticleSystem.h"
#include "engine/support/KxTypes.h"
#include "platform/KxGeometry.h"

class KxSpriteFrame;

class KxParticleSystemQuad : public KxParticleSystem {
public:
    // Null (logged) when the list cannot be read or is refused.
    static KxRef<KxParticleSystemQuad> particleWithFile(const std::string& path);

    // The particle system's initialization plus a zero-filled quad per particle and the
    // indices of their triangles.
    bool initWithTotalParticles(uint32_t numberOfParticles) override;
    // Indices 6i .. 6i+5 = 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1 for every quad i.
    void initIndices();
    // Gives every quad the texture coordinates of the rectangle (points) of the texture.
    void initTexCoordsWithRect(KxRect rect);

    // Takes the texture when its GL name differs from the current one's; the rectangle
    // (points) is applied in every case.
    void setTexture(KxTexture2D* texture, KxRect rect);
    // The whole texture, padding included.
    void setTexture(KxTexture2D* texture) override;
    // Takes the frame's texture, whole; frames with an offset are not supported (asserted).
    void setDisplayFrame(KxSpriteFrame* frame);

    // Writes the quad of the particle at particleIdx().
    void updateQuadWithParticle(sKxParticle* particle, KxPoint newPosition) override;
    void draw() override;

    const kxV2F_C4F_T2F_Quad* quads() const { return quads_.get(); }
    const uint16_t* indices() const { return indices_.get(); }

private:
    std::unique_ptr<kxV2F_C4F_T2F_Quad[]> quads_;
    std::unique_ptr<uint16_t[]> indices_;
    // Per draw call, the particles written in the last step that are not opaque white.
    std::vector<uint32_t> nonWhiteQuadsInCall_;
};
