// KxParticleSystem: a node that emits, ages, moves and recolours a bounded pool of particles
// every frame (its update runs at priority 1 while the node is running). It holds the
// emitter's parameters, each with a variance (x +- v is x + v R, R uniform in [-1, 1) from the
// platform's random()), the particle records and the emission state; it does not draw. Its
// renderers (KxParticleSystemPoint, KxParticleSystemQuad) write one vertex per live particle
// from updateQuadWithParticle and draw them.
//
// Gravity mode: a particle leaves with a speed in a direction and is accelerated by the
// emitter's gravity plus a radial and a tangential acceleration about the emitter's origin.
// Radius mode: a particle circles the origin, its angle turning at a rate and its radius
// changing linearly from a start to an end radius. Both modes share one parameter storage:
// switching the mode reads the values set in one mode as the other mode's fields.
//
// Parameters are set in points, degrees and seconds and kept in the particles in pixels
// (times the content scale factor; gravity is applied as given).
//
// A system can also be read from a particle property list ("maxParticles", the emitter's
// values, "textureFileName" and optionally "textureImageData": the image file's bytes, zlib
// or gzip compressed, then base64 encoded). Lists that are not valid are refused with a
// logged error.
//
// The pool is allocated once: emission and death never allocate, live particles stay packed
// at indices 0 .. particleCount-1 (a dead one is replaced by the last live one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/particles/KxParticle.h"
#include "engine/support/KxTypes.h"
#include "platform/KxRef.h"

class KxValue;

class KxParticleSystem : public KxNode {
public:
    // The designated initializer: a pool of n zero-filled particles, active, blending ONE,
    // ONE_MINUS_SRC_ALPHA, free positions, gravity mode, no auto-remove, the update scheduled
    // at priority 1. False (logged) when n is 0, above kKxParticleMaxTotalParticles or cannot
    // be allocated. Renderers and presets extend it.
    virtual bool initWithTotalParticles(uint32_t numberOfParticles);
    // The property list at the path (resolved in the main bundle), then initWithDictionary.
    // False (logged) when it cannot be read.
    bool initWithFile(const std::string& path);
    // A system from a particle property list; a missing key reads as 0. The list is refused
    // (logged, false) when "maxParticles" is outside 1 to kKxParticleMaxTotalParticles, a
    // blend factor is not one OpenGL ES takes, "emitterType" is neither 0 nor 1, a number is
    // not finite, "particleLifespan" is not above 0 (the emission rate is maxParticles per
    // lifespan), "textureFileName" is missing, or no texture results from the named file or
    // from "textureImageData". The embedded image is cached under "textureFileName".
    bool initWithDictionary(const KxValue& dictionary);

    // Emission control.
    // Ends emission; live particles run out their lives.
    void stopSystem();
    // Restarts emission; every live particle dies at the next update.
    void resetSystem();
    // Also when the limit was lowered below the live particles.
    bool isFull() const { return particleCount_ >= totalParticles_; }
    // Emits one particle into the next free record; false when the pool is full.
    bool addParticle();
    // Gives the particle its start values from the emitter's parameters. Start and end
    // colours are clamped to [0, 1]; a particle born with no time to live changes nothing
    // before it dies.
    void initParticle(sKxParticle* particle);
    // Emits what the elapsed time calls for, then ages, moves and recolours every live
    // particle, handing each to updateQuadWithParticle; dead particles are dropped. With
    // auto-remove, the update that drops the last particle unschedules the update and removes
    // the emitter from its parent (with cleanup).
    void update(float dt) override;
    // The renderer's hook: the particle at particleIdx() and where to draw it (pixels, in the
    // node's space).
    virtual void updateQuadWithParticle(sKxParticle* particle, KxPoint newPosition);
    // Called after every update.
    virtual void postStep();

    // State.
    bool active() const { return active_; }
    uint32_t particleCount() const { return particleCount_; }
    // The live particles, particleCount() of them.
    const sKxParticle* particles() const { return particles_.get(); }
    // Seconds emitted so far and seconds accumulated towards the next emission.
    float elapsed() const { return elapsed_; }
    float emitCounter() const { return emitCounter_; }
    // After an update: the number of particles handed to the renderer.
    uint32_t particleIdx() const { return particleIdx_; }

    // Emitter parameters.
    float duration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    KxPoint sourcePosition() const { return sourcePosition_; }
    void setSourcePosition(KxPoint position) { sourcePosition_ = position; }
    KxPoint posVar() const { return posVar_; }
    void setPosVar(KxPoint posVar) { posVar_ = posVar; }
    float life() const { return life_; }
    void setLife(float life) { life_ = life; }
    float lifeVar() const { return lifeVar_; }
    void setLifeVar(float lifeVar) { lifeVar_ = lifeVar; }
    float angle() const { return angle_; }
    void setAngle(float angle) { angle_ = angle; }
    float angleVar() const { return angleVar_; }
    void setAngleVar(float angleVar) { angleVar_ = angleVar; }
    kxColor4F startColor() const { return startColor_; }
    void setStartColor(kxColor4F color) { startColor_ = color; }
    kxColor4F startColorVar() const { return startColorVar_; }
    void setStartColorVar(kxColor4F color) { startColorVar_ = color; }
    kxColor4F endColor() const { return endColor_; }
    void setEndColor(kxColor4F color) { endColor_ = color; }
    kxColor4F endColorVar() const { return endColorVar_; }
    void setEndColorVar(kxColor4F color) { endColorVar_ = color; }
    float startSize() const { return startSize_; }
    virtual void setStartSize(float size) { startSize_ = size; }
    float startSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float sizeVar) { startSizeVar_ = sizeVar; }
    // kKxParticleEndSizeEqualsStartSize keeps the start size.
    float endSize() const { return endSize_; }
    virtual void setEndSize(float size) { endSize_ = size; }
    float endSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float sizeVar) { endSizeVar_ = sizeVar; }
    float startSpin() const { return startSpin_; }
    virtual void setStartSpin(float spin) { startSpin_ = spin; }
    float startSpinVar() const { return startSpinVar_; }
    virtual void setStartSpinVar(float spinVar) { startSpinVar_ = spinVar; }
    float endSpin() const { return endSpin_; }
    virtual void setEndSpin(float spin) { endSpin_ = spin; }
    float endSpinVar() const { return endSpinVar_; }
    virtual void setEndSpinVar(float spinVar) { endSpinVar_ = spinVar; }
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    uint32_t totalParticles() const { return totalParticles_; }
    // The limit of live particles; never above the pool allocated at initialization (a
    // larger value is clamped to it).
    void setTotalParticles(uint32_t totalParticles);
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }
    // Additive: SRC_ALPHA, ONE. Turning it off restores the normal blend for the texture's
    // kind of alpha.
    bool blendAdditive() const;
    void setBlendAdditive(bool additive);
    KxTexture2D* texture() const { return texture_.get(); }
    // Retains the texture; a texture without premultiplied alpha turns the default blend
    // ONE, ONE_MINUS_SRC_ALPHA into SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
    virtual void setTexture(KxTexture2D* texture);
    int positionType() const { return positionType_; }
    void setPositionType(int positionType) { positionType_ = positionType; }
    bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    int emitterMode() const { return emitterMode_; }
    // Stores the mode only.
    void setEmitterMode(int mode) { emitterMode_ = mode; }

    // Gravity-mode parameters; asserted to be used in gravity mode only.
    KxPoint gravity() const;
    void setGravity(KxPoint gravity);
    float speed() const;
    void setSpeed(float speed);
    float speedVar() const;
    void setSpeedVar(float speedVar);
    float tangentialAccel() const;
    void setTangentialAccel(float accel);
    float tangentialAccelVar() const;
    void setTangentialAccelVar(float accelVar);
    float radialAccel() const;
    void setRadialAccel(float accel);
    float radialAccelVar() const;
    void setRadialAccelVar(float accelVar);

    // Radius-mode parameters; asserted to be used in radius mode only.
    float startRadius() const;
    void setStartRadius(float radius);
    float startRadiusVar() const;
    void setStartRadiusVar(float radiusVar);
    // kKxParticleEndRadiusEqualsStartRadius keeps the start radius.
    float endRadius() const;
    void setEndRadius(float radius);
    float endRadiusVar() const;
    void setEndRadiusVar(float radiusVar);
    // Degrees per second.
    float rotatePerSecond() const;
    void setRotatePerSecond(float degrees);
    float rotatePerSecondVar() const;
    void setRotatePerSecondVar(float degrees);

protected:
    // The gravity-mode parameters (points, points per second, points per second squared).
    struct GravityMode {
        KxPoint gravity;
        float speed = 0;
        float speedVar = 0;
        float tangentialAccel = 0;
        float tangentialAccelVar = 0;
        float radialAccel = 0;
        float radialAccelVar = 0;
    };
    // The radius-mode parameters (points, degrees per second).
    struct RadiusMode {
        float startRadius = 0;
        float startRadiusVar = 0;
        float endRadius = 0;
        float endRadiusVar = 0;
        float rotatePerSecond = 0;
        float rotatePerSecondVar = 0;
    };

    bool active_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    KxPoint sourcePosition_;
    KxPoint posVar_;
    float angle_ = 0;
    float angleVar_ = 0;
    int emitterMode_ = kKxParticleModeGravity;
    union Mode {
        Mode() : a() {}
        GravityMode a;
        RadiusMode b;
    } mode_;
    float startSize_ = 0;
    float startSizeVar_ = 0;
    float endSize_ = 0;
    float endSizeVar_ = 0;
    float life_ = 0;
    float lifeVar_ = 0;
    kxColor4F startColor_;
    kxColor4F startColorVar_;
    kxColor4F endColor_;
    kxColor4F endColorVar_;
    float startSpin_ = 0;
    float startSpinVar_ = 0;
    float endSpin_ = 0;
    float endSpinVar_ = 0;
    std::unique_ptr<sKxParticle[]> particles_;
    // The size of the pool made at initialization.
    uint32_t allocatedParticles_ = 0;
    uint32_t totalParticles_ = 0;
    uint32_t particleCount_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    KxRef<KxTexture2D> texture_;
    kxBlendFunc blendFunc_;
    int positionType_ = kKxPositionTypeFree;
    bool autoRemoveOnFinish_ = false;
    uint32_t particleIdx_ = 0;
};
