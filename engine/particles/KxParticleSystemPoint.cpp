/*
 * Draws particles as OpenGL ES point sprites. Initialization adds one kxPointSprite slot per
 * pooled particle. The update hook copies each live particle's pixel position, colour and size
 * into the slot at particleIdx_. draw hands those slots to GL as a single point array. The size
 * and spin setters assert what points can show before storing the value.
 */
#include "KxParticleSystemPoint.h"

#include <new>

#include "engine/support/KxDrawCalls.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

namespace {

const char* const kSizeRange = "PointParticleSystem only supports 0 <= size <= 64";
const char* const kNoSpin = "PointParticleSystem doesn't support spinning";

}  // namespace

KxRef<KxParticleSystemPoint> KxParticleSystemPoint::particleWithFile(const std::string& path)
{
    auto system = kxMake<KxParticleSystemPoint>();
    // A failed initialization yields null instead of the partly set-up system.
    return system->initWithFile(path) ? system : nullptr;
}

bool KxParticleSystemPoint::initWithTotalParticles(uint32_t numberOfParticles)
{
    if (!KxParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    // Sized like the particle pool, so every index the update reaches has a slot. nothrow lets a
    // failed allocation be logged and reported rather than thrown.
    vertices_.reset(new (std::nothrow) kxPointSprite[numberOfParticles]);
    if (!vertices_) {
        KXLOG("kixel2d: Particle system: not enough memory");
        // The base initializer already scheduled the update, so it is undone here and a refused
        // system does no per-frame work.
        unscheduleUpdate();
        return false;
    }
    return true;
}

void KxParticleSystemPoint::updateQuadWithParticle(sKxParticle* particle, KxPoint newPosition)
{
    // particleIdx_ counts the particles handed over so far in this update, so live particles fill
    // slots from 0 without gaps.
    kxPointSprite& v = vertices_[particleIdx_];
    v.pos = {newPosition.x, newPosition.y};
    v.color = particle->color;
    v.size = particle->size;
}

void KxParticleSystemPoint::setStartSize(float size)
{
    KXAssert(size >= 0 && size <= 64, kSizeRange);
    KxParticleSystem::setStartSize(size);
}

void KxParticleSystemPoint::setEndSize(float size)
{
    // The equals-start marker is accepted besides the 0..64 range.
    KXAssert(size == kKxParticleEndSizeEqualsStartSize || (size >= 0 && size <= 64), kSizeRange);
    KxParticleSystem::setEndSize(size);
}

void KxParticleSystemPoint::setStartSpin(float spin)
{
    KXAssert(spin == 0, kNoSpin);
    KxParticleSystem::setStartSpin(spin);
}

void KxParticleSystemPoint::setStartSpinVar(float spinVar)
{
    KXAssert(spinVar == 0, kNoSpin);
    KxParticleSystem::setStartSpinVar(spinVar);
}

void KxParticleSystemPoint::setEndSpin(float spin)
{
    KXAssert(spin == 0, kNoSpin);
    KxParticleSystem::setEndSpin(spin);
}

void KxParticleSystemPoint::setEndSpinVar(float spinVar)
{
    KXAssert(spinVar == 0, kNoSpin);
    KxParticleSystem::setEndSpinVar(spinVar);
}

void KxParticleSystemPoint::draw()
{
    if (particleIdx_ == 0)
        return;

    // The default state has the texture-coordinate array on; point sprites make their own.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    glEnable(GL_POINT_SPRITE_OES);
    glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);

    const GLsizei stride = sizeof(kxPointSprite);
    // All three arrays read the same interleaved records with one stride. For example, vertex i's
    // size lies at &vertices_[0].size plus i * sizeof(kxPointSprite).
    glVertexPointer(2, GL_FLOAT, stride, &vertices_[0].pos);
    glColorPointer(4, GL_FLOAT, stride, &vertices_[0].color);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glPointSizePointerOES(GL_FLOAT, stride, &vertices_[0].size);

    // A non-default blend holds only for this draw and is then reset to the default.
    const bool newBlend = blendFunc_ != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);

    // Only the first particleIdx_ slots were written by the last update.
    kxDrawArrays(GL_POINTS, 0, GLsizei(particleIdx_));

    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    glDisable(GL_POINT_SPRITE_OES);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}
