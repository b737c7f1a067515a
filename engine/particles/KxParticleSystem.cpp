/*
 * Runs a fixed pool of particles for a system node. initWithTotalParticles allocates the pool and
 * schedules update. initWithDictionary checks and reads a property-list particle description,
 * including its texture. update emits particles from a time accumulator, moves the live ones in
 * gravity or radius mode and removes the dead ones by moving the last live particle into their
 * slot, so live particles always fill indices 0 to particleCount_ - 1. Drawing belongs to
 * subclasses: updateQuadWithParticle runs once per live particle and postStep once per step. The
 * mode parameters share mode_, and their accessors assert the emitter mode.
 */
#include "KxParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxBase64.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxPointExtension.h"
#include "engine/support/KxZipUtils.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

// value +- variance, one fresh random term.
float varied(float value, float variance)
{
    // Example: value 90 with variance 20 gives a number in [70, 110).
    return value + variance * kxRandomMinus1To1();
}

// A change spread over the particle's life, per second; nothing for a particle that has no
// life to spread it over (it dies at its first update), so no infinity reaches the record.
float perSecond(float change, float timeToLive)
{
    return timeToLive > 0 ? change / timeToLive : 0;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

kxColor4F variedColor(kxColor4F color, kxColor4F variance)
{
    kxColor4F c;
    // Each channel is clamped after the variation, so a start red of 1.76 becomes 1.
    c.r = clamp01(varied(color.r, variance.r));
    c.g = clamp01(varied(color.g, variance.g));
    c.b = clamp01(varied(color.b, variance.b));
    c.a = clamp01(varied(color.a, variance.a));
    return c;
}

// An image embedded in a particle list inflates to no more than this.
constexpr size_t kMaxEmbeddedImageLength = size_t(16) << 20;

bool isSourceFactor(int64_t factor)
{
    // GL_SRC_ALPHA_SATURATE is accepted only as a source factor, while GL_SRC_COLOR and its
    // complement are accepted only as a destination factor.
    switch (factor) {
    case GL_ZERO:
    case GL_ONE:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_SRC_ALPHA_SATURATE:
        return true;
    default:
        return false;
    }
}

bool isDestinationFactor(int64_t factor)
{
    switch (factor) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
        return true;
    default:
        return false;
    }
}

// Reads the numbers of a particle list (a missing key reads as 0) and remembers the first
// key whose number is not finite.
class ListReader {
public:
    explicit ListReader(const KxValue& list) : list_(list) {}

    float number(const std::string& key)
    {
        // After a bad key is recorded, later non-finite numbers still read as 0 but only the first
        // key is reported.
        float value = list_[key].floatValue();
        if (std::isfinite(value))
            return value;
        if (badKey_.empty())
            badKey_ = key;
        return 0;
    }
    KxPoint point(const std::string& x, const std::string& y) { return kxp(number(x), number(y)); }
    // The four channels "<prefix>Red", "<prefix>Green", "<prefix>Blue", "<prefix>Alpha".
    kxColor4F color(const std::string& prefix)
    {
        return {number(prefix + "Red"), number(prefix + "Green"), number(prefix + "Blue"), number(prefix + "Alpha")};
    }
    const std::string& badKey() const { return badKey_; }

private:
    const KxValue& list_;
    std::string badKey_;
};

// The texture of an embedded image: base64 text of zlib or gzip compressed image file bytes.
KxRef<KxTexture2D> textureFromImageData(const std::string& text, const std::string& key)
{
    std::vector<unsigned char> decoded;
    // A result of 0 means nothing was decoded, so empty text is refused too.
    if (base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), decoded) == 0) {
        KXLOGERROR("KxParticleSystem: error decoding textureImageData");
        return nullptr;
    }
    std::vector<unsigned char> inflated;
    // Anything that would inflate beyond the limit is capped there; a length of 0 is treated as
    // failure.
    size_t length = kxInflateMemory(decoded.data(), decoded.size(), inflated, kMaxEmbeddedImageLength);
    // The compressed bytes are released before the image is decoded, so both are not held at once.
    decoded = {};
    if (length == 0) {
        KXLOGERROR("KxParticleSystem: error ungzipping textureImageData");
        return nullptr;
    }
    platform::Image image = platform::Image::decode(inflated);
    if (image.isNull()) {
        KXLOGERROR("KxParticleSystem: textureImageData is not an image");
        return nullptr;
    }
    // The texture is stored in the cache under the texture file name.
    return KxTextureCache::sharedTextureCache()->addCGImage(image, key);
}

const char* const kGravityOnly = "Particle Mode should be Gravity";
const char* const kRadiusOnly = "Particle Mode should be Radius";

}  // namespace

bool KxParticleSystem::initWithTotalParticles(uint32_t numberOfParticles)
{
    // The range is 1 to 16384: 0 leaves nothing to emit, and more cannot be indexed by the 16-bit
    // quad renderer.
    if (numberOfParticles == 0 || numberOfParticles > kKxParticleMaxTotalParticles) {
        KXLOGERROR("Particle system: %u particles is outside 1 to %u", numberOfParticles,
                   kKxParticleMaxTotalParticles);
        return false;
    }
    // The nothrow new gives null instead of throwing, and the () value-initializes every record.
    particles_.reset(new (std::nothrow) sKxParticle[numberOfParticles]());
    if (!particles_) {
        KXLOG("Particle system: not enough memory");
        return false;
    }
    // The allocation is fixed from here on; totalParticles_ can later be lowered but never raised
    // above it.
    allocatedParticles_ = numberOfParticles;
    totalParticles_ = numberOfParticles;
    active_ = true;
    blendFunc_ = kKxBlendFuncDefault;
    positionType_ = kKxPositionTypeFree;
    emitterMode_ = kKxParticleModeGravity;
    autoRemoveOnFinish_ = false;
    // From here on the scheduler drives update.
    scheduleUpdateWithPriority(1);
    return true;
}

bool KxParticleSystem::initWithFile(const std::string& path)
{
    std::string fullPath = KxFileUtils::fullPathFromRelativePath(path);
    KxValue list = KxValue::fromPropertyListFile(fullPath);
    if (list.isNull()) {
        KXLOGERROR("Particles: file not found or not readable: %s", fullPath.c_str());
        return false;
    }
    return initWithDictionary(list);
}

bool KxParticleSystem::initWithDictionary(const KxValue& dictionary)
{
    if (!dictionary.isDictionary()) {
        KXLOGERROR("KxParticleSystem: a particle list must be a dictionary");
        return false;
    }
    const KxValue& d = dictionary;
    // The value is checked before initialization so that an out-of-range value is refused with its
    // key named.
    int64_t maxParticles = d["maxParticles"].integerValue();
    if (maxParticles < 1 || maxParticles > int64_t(kKxParticleMaxTotalParticles)) {
        KXLOGERROR("KxParticleSystem: maxParticles %lld is outside 1 to %u", (long long)maxParticles,
                   kKxParticleMaxTotalParticles);
        return false;
    }
    if (!initWithTotalParticles(uint32_t(maxParticles)))
        return false;
    // From here on a refusal also drops the update the initialization scheduled, which
    // would keep this system alive.
    auto refuse = [this] {
        unscheduleUpdate();
        return false;
    };

    ListReader read(d);
    angle_ = read.number("angle");
    angleVar_ = read.number("angleVariance");
    duration_ = read.number("duration");
    // Blend factors are read as integers and validated before being narrowed to GLenum.
    int64_t source = d["blendFuncSource"].integerValue();
    int64_t destination = d["blendFuncDestination"].integerValue();
    if (!isSourceFactor(source) || !isDestinationFactor(destination)) {
        KXLOGERROR("KxParticleSystem: invalid blend function %lld, %lld", (long long)source, (long long)destination);
        return refuse();
    }
    blendFunc_ = {GLenum(source), GLenum(destination)};
    startColor_ = read.color("startColor");
    startColorVar_ = read.color("startColorVariance");
    endColor_ = read.color("finishColor");
    endColorVar_ = read.color("finishColorVariance");
    startSize_ = read.number("startParticleSize");
    startSizeVar_ = read.number("startParticleSizeVariance");
    endSize_ = read.number("finishParticleSize");
    endSizeVar_ = read.number("finishParticleSizeVariance");
    setPosition(read.point("sourcePositionx", "sourcePositiony"));
    posVar_ = read.point("sourcePositionVariancex", "sourcePositionVariancey");

    // The emitter type decides which part of mode_ is filled; only 0 and 1 are accepted.
    int64_t emitterType = d["emitterType"].integerValue();
    if (emitterType == kKxParticleModeGravity) {
        mode_.a.gravity = read.point("gravityx", "gravityy");
        mode_.a.speed = read.number("speed");
        mode_.a.speedVar = read.number("speedVariance");
        mode_.a.radialAccel = read.number("radialAcceleration");
        mode_.a.radialAccelVar = read.number("radialAccelVariance");
        mode_.a.tangentialAccel = read.number("tangentialAcceleration");
        mode_.a.tangentialAccelVar = read.number("tangentialAccelVariance");
    } else if (emitterType == kKxParticleModeRadius) {
        // maxRadius becomes the start radius and minRadius the end radius; the end has no
        // variance.
        mode_.b.startRadius = read.number("maxRadius");
        mode_.b.startRadiusVar = read.number("maxRadiusVariance");
        mode_.b.endRadius = read.number("minRadius");
        mode_.b.endRadiusVar = 0;
        mode_.b.rotatePerSecond = read.number("rotatePerSecond");
        mode_.b.rotatePerSecondVar = read.number("rotatePerSecondVariance");
    } else {
        KXLOGERROR("Invalid emitterType in config file: %lld", (long long)emitterType);
        return refuse();
    }
    // The mode is stored only after the type has been accepted.
    emitterMode_ = int(emitterType);

    life_ = read.number("particleLifespan");
    lifeVar_ = read.number("particleLifespanVariance");
    // This check comes after every number has been read, so a non-finite value under any of the
    // keys refuses the list.
    if (!read.badKey().empty()) {
        KXLOGERROR("KxParticleSystem: %s is not a finite number", read.badKey().c_str());
        return refuse();
    }
    // A life of 0 or below would make the rate below infinite or negative; NaN fails this test
    // too.
    if (!(life_ > 0)) {
        KXLOGERROR("KxParticleSystem: particleLifespan must be above 0");
        return refuse();
    }
    // Example: 500 particles with a 2 s life give 250 a second.
    emissionRate_ = float(totalParticles_) / life_;

    const KxValue& textureName = d["textureFileName"];
    if (!textureName.isString() || textureName.stringValue().empty()) {
        KXLOGERROR("KxParticleSystem: textureFileName is missing");
        return refuse();
    }
    // The named file is tried first; the embedded image is used only when the file gives no
    // texture.
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(textureName.stringValue());
    if (!texture && d.contains("textureImageData"))
        texture = textureFromImageData(d["textureImageData"].stringValue(), textureName.stringValue());
    if (!texture) {
        KXLOGERROR("KxParticleSystem: error loading the texture");
        return refuse();
    }
    setTexture(texture);
    return true;
}

void KxParticleSystem::setTexture(KxTexture2D* texture)
{
    texture_ = texture;
    // With a texture that is not premultiplied, a default blend has its source switched to
    // GL_SRC_ALPHA.
    if (texture && !texture->hasPremultipliedAlpha() && blendFunc_ == kKxBlendFuncDefault)
        blendFunc_.src = GL_SRC_ALPHA;
}

bool KxParticleSystem::blendAdditive() const
{
    // Only the exact pair (GL_SRC_ALPHA, GL_ONE) counts as additive.
    return blendFunc_ == kxBlendFunc{GL_SRC_ALPHA, GL_ONE};
}

void KxParticleSystem::setBlendAdditive(bool additive)
{
    // Turning additive off chooses the blend from the texture: the default for none or
    // premultiplied alpha, and plain alpha blending otherwise.
    if (additive)
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE};
    else if (!texture_ || texture_->hasPremultipliedAlpha())
        blendFunc_ = kKxBlendFuncDefault;
    else
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void KxParticleSystem::setTotalParticles(uint32_t totalParticles)
{
    // Example: with 250 allocated, asking for 400 gives 250. Live particles above a lowered total
    // are kept, and no new ones are emitted until the count drops below it.
    totalParticles_ = std::min(totalParticles, allocatedParticles_);
}

void KxParticleSystem::stopSystem()
{
    // elapsed_ is set to the duration and live particles keep running until their time runs out.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void KxParticleSystem::resetSystem()
{
    // Every live particle's time is zeroed, so the next update removes them all; emission restarts
    // from elapsed 0.
    active_ = true;
    elapsed_ = 0;
    for (particleIdx_ = 0; particleIdx_ < particleCount_; ++particleIdx_)
        particles_[particleIdx_].timeToLive = 0;
}

bool KxParticleSystem::addParticle()
{
    if (isFull())
        return false;
    // The new particle goes just past the live ones, keeping them contiguous.
    initParticle(&particles_[particleCount_]);
    ++particleCount_;
    return true;
}

void KxParticleSystem::initParticle(sKxParticle* particle)
{
    const float s = kxContentScaleFactor;
    sKxParticle& p = *particle;

    // The life is floored at 0; a particle with life 0 dies at its first update.
    p.timeToLive = std::max(0.0f, varied(life_, lifeVar_));
    const float ttl = p.timeToLive;

    // Positions are points scaled to pixels, like every length below except the rotation.
    p.position.x = varied(sourcePosition_.x, posVar_.x) * s;
    p.position.y = varied(sourcePosition_.y, posVar_.y) * s;

    kxColor4F start = variedColor(startColor_, startColorVar_);
    kxColor4F end = variedColor(endColor_, endColorVar_);
    p.color = start;
    // Example: alpha going from 1 to 0 over a 2 s life changes by -0.5 a second.
    p.deltaColor.r = perSecond(end.r - start.r, ttl);
    p.deltaColor.g = perSecond(end.g - start.g, ttl);
    p.deltaColor.b = perSecond(end.b - start.b, ttl);
    p.deltaColor.a = perSecond(end.a - start.a, ttl);

    float startS = std::max(0.0f, varied(startSize_, startSizeVar_));
    p.size = startS * s;
    // The end size is compared exactly against the -1 sentinel.
    if (endSize_ == kKxParticleEndSizeEqualsStartSize) {
        p.deltaSize = 0;
    } else {
        float endS = std::max(0.0f, varied(endSize_, endSizeVar_));
        p.deltaSize = perSecond(endS * s - startS * s, ttl);
    }

    // Rotations stay in degrees and are not scaled.
    float startA = varied(startSpin_, startSpinVar_);
    float endA = varied(endSpin_, endSpinVar_);
    p.rotation = startA;
    p.deltaRotation = perSecond(endA - startA, ttl);

    // Free mode records the emitter's origin in world space and relative mode its position in the
    // parent; grouped mode records nothing, because update does not read it.
    if (positionType_ == kKxPositionTypeFree)
        p.startPosition = kxpMult(convertToWorldSpace(KxPointZero), s);
    else if (positionType_ == kKxPositionTypeRelative)
        p.startPosition = kxpMult(position_, s);

    // The emission angle is converted from degrees to radians.
    float a = varied(angle_, angleVar_) * kKxParticleDegreesToRadians;

    if (emitterMode_ == kKxParticleModeGravity) {
        float v = varied(mode_.a.speed, mode_.a.speedVar) * s;
        // Example: an angle of 90 degrees gives a velocity of (0, v), straight up.
        p.mode.a.dir = kxp(cosf(a) * v, sinf(a) * v);
        p.mode.a.radialAccel = varied(mode_.a.radialAccel, mode_.a.radialAccelVar) * s;
        p.mode.a.tangentialAccel = varied(mode_.a.tangentialAccel, mode_.a.tangentialAccelVar) * s;
    } else {
        p.mode.b.radius = varied(mode_.b.startRadius, mode_.b.startRadiusVar) * s;
        float endR = varied(mode_.b.endRadius, mode_.b.endRadiusVar);
        p.mode.b.angle = a;
        // An end radius of exactly -1 keeps the radius fixed.
        p.mode.b.deltaRadius = mode_.b.endRadius == kKxParticleEndRadiusEqualsStartRadius
                                   ? 0
                                   : perSecond(endR * s - p.mode.b.radius, ttl);
        // The rotation rate is also converted from degrees to radians.
        p.mode.b.degreesPerSecond =
            varied(mode_.b.rotatePerSecond, mode_.b.rotatePerSecondVar) * kKxParticleDegreesToRadians;
    }
}

void KxParticleSystem::update(float dt)
{
    // emitCounter_ collects time, and one particle is emitted for each full interval of
    // 1/emissionRate_ seconds. Example: at 100 a second with dt = 1/60, the first step emits one
    // particle and keeps about 0.0067 s for the next step.
    if (active_ && emissionRate_ != 0) {
        float rate = 1.0f / emissionRate_;
        emitCounter_ += dt;
        while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // A duration of -1 means the emitter never stops on its own.
        if (duration_ != kKxParticleDurationInfinite && duration_ < elapsed_)
            stopSystem();
    }

    const float s = kxContentScaleFactor;
    KxPoint currentPosition = KxPointZero;
    // currentPosition is the emitter's origin now, expressed in the same space startPosition was
    // recorded in.
    if (positionType_ == kKxPositionTypeFree)
        currentPosition = kxpMult(convertToWorldSpace(KxPointZero), s);
    else if (positionType_ == kKxPositionTypeRelative)
        currentPosition = kxpMult(position_, s);
    const bool followsOrigin = positionType_ == kKxPositionTypeFree || positionType_ == kKxPositionTypeRelative;

    particleIdx_ = 0;
    while (particleIdx_ < particleCount_) {
        sKxParticle& p = particles_[particleIdx_];
        p.timeToLive -= dt;

        if (p.timeToLive > 0) {
            if (emitterMode_ == kKxParticleModeGravity) {
                KxPoint radial = KxPointZero;
                // The radial direction is left at zero at the origin, where there is no direction
                // to normalize.
                if (p.position.x != 0 || p.position.y != 0)
                    radial = kxpNormalize(p.position);
                KxPoint tangential = kxpPerp(radial);
                KxPoint accel = kxpAdd(kxpAdd(kxpMult(radial, p.mode.a.radialAccel),
                                              kxpMult(tangential, p.mode.a.tangentialAccel)),
                                       mode_.a.gravity);
                p.mode.a.dir = kxpAdd(p.mode.a.dir, kxpMult(accel, dt));
                p.position = kxpAdd(p.position, kxpMult(p.mode.a.dir, dt));
            } else {
                p.mode.b.angle += p.mode.b.degreesPerSecond * dt;
                p.mode.b.radius += p.mode.b.deltaRadius * dt;
                // Example: an angle of 0 places the particle at (-radius, 0).
                p.position.x = -cosf(p.mode.b.angle) * p.mode.b.radius;
                p.position.y = -sinf(p.mode.b.angle) * p.mode.b.radius;
            }

            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            // The size is never allowed to go below 0.
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;

            // Subtracting how far the origin has moved since birth keeps the particle in place.
            // Example: in free mode, born with the emitter at world x 100 and drawn with the
            // emitter now at 150, it is shifted 50 pixels left.
            KxPoint newPosition =
                followsOrigin ? kxpSub(p.position, kxpSub(currentPosition, p.startPosition)) : p.position;
            updateQuadWithParticle(&p, newPosition);
            ++particleIdx_;
        } else {
            // The dead particle's slot takes the last live particle, and the index does not
            // advance, so that particle is updated in this same pass; the order of particles is
            // not kept.
            if (particleIdx_ != particleCount_ - 1)
                p = particles_[particleCount_ - 1];
            --particleCount_;
            if (particleCount_ == 0 && autoRemoveOnFinish_) {
                // The parent may hold the last reference: nothing is touched after the removal.
                KxRef<KxParticleSystem> self(this);
                unscheduleUpdate();
                if (parent_)
                    parent_->removeChild(this, true);
                return;
            }
        }
    }
    // This runs once per step after every live particle has been handed to updateQuadWithParticle.
    postStep();
}

// Both hooks do nothing here; a drawing subclass fills them in.
void KxParticleSystem::updateQuadWithParticle(sKxParticle*, KxPoint) {}

void KxParticleSystem::postStep() {}

// The mode parameters: each getter and setter checks the emitter's mode first.
#define KX_MODE_PROPERTY(type, getter, setter, part, mode, message) \
    type KxParticleSystem::getter() const                          \
    {                                                              \
        KXAssert(emitterMode_ == (mode), message);                 \
        return mode_.part.getter;                                  \
    }                                                              \
    void KxParticleSystem::setter(type value)                      \
    {                                                              \
        KXAssert(emitterMode_ == (mode), message);                 \
        mode_.part.getter = value;                                 \
    }
// The getter's name is also the field name, so gravity reads and writes mode_.a.gravity.
#define KX_GRAVITY_PROPERTY(type, getter, setter) \
    KX_MODE_PROPERTY(type, getter, setter, a, kKxParticleModeGravity, kGravityOnly)
#define KX_RADIUS_PROPERTY(getter, setter) \
    KX_MODE_PROPERTY(float, getter, setter, b, kKxParticleModeRadius, kRadiusOnly)

KX_GRAVITY_PROPERTY(KxPoint, gravity, setGravity)
KX_GRAVITY_PROPERTY(float, speed, setSpeed)
KX_GRAVITY_PROPERTY(float, speedVar, setSpeedVar)
KX_GRAVITY_PROPERTY(float, tangentialAccel, setTangentialAccel)
KX_GRAVITY_PROPERTY(float, tangentialAccelVar, setTangentialAccelVar)
KX_GRAVITY_PROPERTY(float, radialAccel, setRadialAccel)
KX_GRAVITY_PROPERTY(float, radialAccelVar, setRadialAccelVar)
KX_RADIUS_PROPERTY(startRadius, setStartRadius)
KX_RADIUS_PROPERTY(startRadiusVar, setStartRadiusVar)
KX_RADIUS_PROPERTY(endRadius, setEndRadius)
KX_RADIUS_PROPERTY(endRadiusVar, setEndRadiusVar)
KX_RADIUS_PROPERTY(rotatePerSecond, setRotatePerSecond)
KX_RADIUS_PROPERTY(rotatePerSecondVar, setRotatePerSecondVar)
