/*
 * Keeps one quad of four coloured, textured vertices for each particle in the pool, plus a fixed
 * index buffer of two triangles per quad, and draws the live ones. initWithTotalParticles
 * allocates both buffers and fills the indices once. setTexture and initTexCoordsWithRect stamp
 * the same texture rectangle into every quad. Each step, updateQuadWithParticle writes the quad at
 * particleIdx_, setting vertices and colour and counting non-white quads per draw-call block. draw
 * then requires particleIdx_ to equal particleCount_ and uses those counts to choose texture-only
 * or vertex-coloured drawing for each call.
 */
#include "KxParticleSystemQuad.h"

#include <cmath>
#include <new>

#include "engine/graphics/KxSpriteFrame.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDrawCalls.h"
#include "engine/support/KxQuadColoring.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

KxRef<KxParticleSystemQuad> KxParticleSystemQuad::particleWithFile(const std::string& path)
{
    auto system = kxMake<KxParticleSystemQuad>();
    // When init fails, the local reference is the only one, so the new system is released and the
    // caller gets null.
    return system->initWithFile(path) ? system : nullptr;
}

bool KxParticleSystemQuad::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    // The trailing () value-initializes, so every quad starts zeroed, texture coordinates
    // included, until a texture is set; nothrow makes a failed allocation yield null, which is
    // checked below.
    quads_.reset(new (std::nothrow) kxV2F_C4F_T2F_Quad[numberOfParticles]());
    indices_.reset(new (std::nothrow) uint16_t[size_t(numberOfParticles) * 6]());
    // Ceiling division: a last, partial block still gets its own counter, and zero particles give
    // no counters.
    nonWhiteQuadsInCall_.assign((numberOfParticles + kKxQuadsPerDrawCall - 1) / kKxQuadsPerDrawCall, 0);
    // Both buffers are dropped together and updates are unscheduled, so a failed system keeps no
    // half-allocated state and is not stepped.
    if (!quads_ || !indices_) {
        KXLOG("kixel2d: Particle system: not enough memory");
        quads_.reset();
        indices_.reset();
        unscheduleUpdate();
        return false;
    }
    initIndices();
    return true;
}

void KxParticleSystemQuad::initIndices()
{
    // The pool is at most kKxParticleMaxTotalParticles, so 4i + 3 fits 16 bits.
    for (uint32_t i = 0; i < allocatedParticles_; ++i) {
        // Six indices per quad; for example, i = 2 gives 8, 9, 10, 11, 10, 9, so the two triangles
        // share vertices 4i+1 and 4i+2.
        uint16_t* index = &indices_[size_t(i) * 6];
        const uint16_t first = uint16_t(i * 4);
        index[0] = first;
        index[1] = first + 1;
        index[2] = first + 2;
        index[3] = first + 3;
        index[4] = first + 2;
        index[5] = first + 1;
    }
}

void KxParticleSystemQuad::initTexCoordsWithRect(KxRect rect)
{
    if (!texture_)
        return;
    // rect is in points; multiplying by the content scale gives texture pixels, and dividing by
    // the pixel size gives 0..1. For example, scale 2, a texture 64 pixels wide and x 8, width 16
    // points give left 0.25 and right 0.75.
    const float s = kxContentScaleFactor;
    const float wide = float(texture_->pixelsWide());
    const float high = float(texture_->pixelsHigh());
    const float left = rect.origin.x * s / wide;
    const float right = left + rect.size.width * s / wide;
    // Texture rows grow downwards from the image's top.
    const float top = rect.origin.y * s / high;
    const float bottom = top + rect.size.height * s / high;
    // Every allocated quad is filled, not just the live ones, so particles born later already
    // carry the coordinates.
    for (uint32_t i = 0; i < allocatedParticles_; ++i) {
        kxV2F_C4F_T2F_Quad& q = quads_[i];
        q.bl.texCoords = {left, bottom};
        q.br.texCoords = {right, bottom};
        q.tl.texCoords = {left, top};
        q.tr.texCoords = {right, top};
    }
}

void KxParticleSystemQuad::setTexture(KxTexture2D* texture, KxRect rect)
{
    // The comparison is by GL name, so another object wrapping the same GL texture is not set
    // again; a null texture counts as name 0.
    GLuint current = texture_ ? texture_->name() : 0;
    GLuint next = texture ? texture->name() : 0;
    if (next != current)
        KxParticleSystem::setTexture(texture);
    // Coordinates are redone even when the texture is kept, so a new rectangle on the same texture
    // still takes effect.
    initTexCoordsWithRect(rect);
}

void KxParticleSystemQuad::setTexture(KxTexture2D* texture)
{
    const float s = kxContentScaleFactor;
    // The rect stays default-constructed for a null texture; it goes unused because
    // initTexCoordsWithRect returns early without a texture.
    KxRect whole;
    if (texture)
        whole = KxRectMake(0, 0, float(texture->pixelsWide()) / s, float(texture->pixelsHigh()) / s);
    setTexture(texture, whole);
}

void KxParticleSystemQuad::setDisplayFrame(KxSpriteFrame* frame)
{
    KXAssert(frame->offsetInPixels() == KxPointZero, "QuadParticle only supports SpriteFrames with no offsets");
    GLuint current = texture_ ? texture_->name() : 0;
    // Only the frame's texture is taken, as a whole; the frame's own rectangle is not applied.
    // frame and its texture are dereferenced, so neither may be null.
    if (frame->texture()->name() != current)
        setTexture(frame->texture());
}

void KxParticleSystemQuad::updateQuadWithParticle(sKxParticle* particle, KxPoint newPosition)
{
    kxV2F_C4F_T2F_Quad& quad = quads_[particleIdx_];
    // All four corners share one colour, so each particle is a flat tint.
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = particle->color;
    // Every step writes the quads in order from the first: a call's count starts over at its first.
    uint32_t& nonWhite = nonWhiteQuadsInCall_[particleIdx_ / kKxQuadsPerDrawCall];
    // Resetting at a block's first quad clears the previous step's count before this step adds to
    // it. Blocks past the live count keep stale counts, but draw never reaches them.
    if (particleIdx_ % kKxQuadsPerDrawCall == 0)
        nonWhite = 0;
    // Any channel below 1, alpha included, puts the whole block on vertex colouring.
    if (!(particle->color == kxColor4F{1, 1, 1, 1}))
        ++nonWhite;

    const float half = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0) {
        // The angle is negated so that positive rotation turns clockwise. For rotation 90, r is
        // -π/2, c is about 0 and n is -1, so the corner (-half, -half) moves to (x - half, y +
        // half).
        const float r = -particle->rotation * kKxParticleDegreesToRadians;
        const float c = cosf(r);
        const float n = sinf(r);
        const float x1 = -half, y1 = -half, x2 = half, y2 = half;
        quad.bl.vertices = {x1 * c - y1 * n + x, x1 * n + y1 * c + y};
        quad.br.vertices = {x2 * c - y1 * n + x, x2 * n + y1 * c + y};
        quad.tl.vertices = {x1 * c - y2 * n + x, x1 * n + y2 * c + y};
        quad.tr.vertices = {x2 * c - y2 * n + x, x2 * n + y2 * c + y};
    } else {
        // Without rotation, the square is placed directly and no trigonometry is done.
        quad.bl.vertices = {x - half, y - half};
        quad.br.vertices = {x + half, y - half};
        quad.tl.vertices = {x - half, y + half};
        quad.tr.vertices = {x + half, y + half};
    }
}

void KxParticleSystemQuad::draw()
{
    // Every live particle must have been written this step; otherwise quads below particleCount_
    // would hold last step's data.
    KXAssert(particleIdx_ == particleCount_, "Abnormal error in particle quad");

    // With no texture, name 0 unbinds texturing.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);

    // Only a non-default blend is set, and it is restored afterwards, so nodes drawn later keep
    // the default state.
    const bool newBlend = blendFunc_ != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);

    KxQuadColoring coloring;
    // kxDrawQuads calls the lambda with the first quad of each call, so the array pointers are
    // aimed anew for every block.
    kxDrawQuads(particleIdx_, indices_.get(), [&](uint32_t first) {
        const GLsizei stride = sizeof(kxV2F_C4F_T2F);
        // The pointers start at the first quad's bl, and a stride of one vertex walks every vertex
        // of every quad in the block.
        glVertexPointer(2, GL_FLOAT, stride, &quads_[first].bl.vertices);
        glTexCoordPointer(2, GL_FLOAT, stride, &quads_[first].bl.texCoords);
        // In an all-white block the colour array is skipped, since white vertex colours would only
        // multiply the texture by 1.
        if (nonWhiteQuadsInCall_[first / kKxQuadsPerDrawCall] == 0) {
            coloring.useTextureAlone();
        } else {
            coloring.useVertexColors();
            glColorPointer(4, GL_FLOAT, stride, &quads_[first].bl.colors);
        }
    });

    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
}
