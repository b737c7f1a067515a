/*
 * Tests building point and quad particle systems from property lists. A gravity-mode dictionary
 * that sets every key is checked value by value. Further tests cover radius mode, textures loaded
 * from a file or from base64 compressed image data, and reading a plist file. A table of bad lists
 * must each be refused with a logged error. The fixture writes an 8-pixel soft dot PNG to a
 * temporary directory, and the default list names it as its texture.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/KxTextureCache.h"
#include "engine/particles/KxParticleSystemPoint.h"
#include "engine/particles/KxParticleSystemQuad.h"
#include "platform/KxValue.h"
#include "tests/engine/graphics/TextureFixtures.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Standard base64 with '=' padding: three bytes become four six-bit characters. For example, a
// final group of two bytes fills only n's top 16 bits and gives three characters and one '='.
std::string base64(const KxBytes& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end are left as zero bits in n.
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

KxBytes dotPNG()
{
    // Copied into KxBytes so the same bytes can be written to disk, compressed or encoded.
    std::vector<uint8_t> png = softDotImage(8).encodePNG();
    return KxBytes(png.begin(), png.end());
}

class ParticleList : public ParticleDrawTest {
protected:
    void SetUp() override
    {
        ParticleDrawTest::SetUp();
        texturePath = writeBytes(dir.file("dot.png"), dotPNG());
    }

    // A gravity-mode list with every key set.
    KxValue gravityList() const
    {
        KxValue d;
        d.set("maxParticles", 50);
        d.set("angle", 90.0);
        d.set("angleVariance", 10.0);
        // -1 is expected to read back as the infinite-duration constant.
        d.set("duration", -1.0);
        d.set("blendFuncSource", GL_SRC_ALPHA);
        d.set("blendFuncDestination", GL_ONE);
        const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) {
            // Channel i gets (i + 1) tenths in the start colour, twice that in the finish colour,
            // and hundredths for the variances: 0.1 to 0.4, 0.2 to 0.8, and so on.
            d.set(std::string("startColor") + channels[i], 0.1 * (i + 1));
            d.set(std::string("startColorVariance") + channels[i], 0.01 * (i + 1));
            d.set(std::string("finishColor") + channels[i], 0.2 * (i + 1));
            d.set(std::string("finishColorVariance") + channels[i], 0.02 * (i + 1));
        }
        d.set("startParticleSize", 12.0);
        d.set("startParticleSizeVariance", 2.0);
        d.set("finishParticleSize", 4.0);
        d.set("finishParticleSizeVariance", 1.0);
        // The source position is expected to become the node's position, leaving sourcePosition at
        // zero.
        d.set("sourcePositionx", 100.0);
        d.set("sourcePositiony", 50.0);
        d.set("sourcePositionVariancex", 7.0);
        d.set("sourcePositionVariancey", 3.0);
        d.set("emitterType", 0);
        d.set("gravityx", 1.0);
        d.set("gravityy", -20.0);
        d.set("speed", 30.0);
        d.set("speedVariance", 5.0);
        d.set("radialAcceleration", 2.0);
        d.set("radialAccelVariance", 1.0);
        d.set("tangentialAcceleration", 3.0);
        d.set("tangentialAccelVariance", 1.5);
        d.set("particleLifespan", 2.0);
        d.set("particleLifespanVariance", 0.5);
        d.set("textureFileName", texturePath);
        return d;
    }

    TempDir dir;
    std::string texturePath;
};

}  // namespace

TEST_F(ParticleList, GravityListSetsEveryValue)
{
    auto e = kxMake<KxParticleSystemQuad>();
    ASSERT_TRUE(e->initWithDictionary(gravityList()));
    EXPECT_EQ(e->totalParticles(), 50u);
    EXPECT_EQ(e->angle(), 90);
    EXPECT_EQ(e->angleVar(), 10);
    EXPECT_EQ(e->duration(), kKxParticleDurationInfinite);
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_EQ(e->startColor(), (kxColor4F{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(e->startColorVar(), (kxColor4F{0.01f, 0.02f, 0.03f, 0.04f}));
    EXPECT_EQ(e->endColor(), (kxColor4F{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(e->endColorVar(), (kxColor4F{0.02f, 0.04f, 0.06f, 0.08f}));
    EXPECT_EQ(e->startSize(), 12);
    EXPECT_EQ(e->startSizeVar(), 2);
    EXPECT_EQ(e->endSize(), 4);
    EXPECT_EQ(e->endSizeVar(), 1);
    EXPECT_EQ(e->position(), KxPointMake(100, 50)) << "the node's position";
    EXPECT_EQ(e->sourcePosition(), KxPointZero);
    EXPECT_EQ(e->posVar(), KxPointMake(7, 3));
    EXPECT_EQ(e->emitterMode(), kKxParticleModeGravity);
    EXPECT_EQ(e->gravity(), KxPointMake(1, -20));
    EXPECT_EQ(e->speed(), 30);
    EXPECT_EQ(e->speedVar(), 5);
    EXPECT_EQ(e->radialAccel(), 2);
    EXPECT_EQ(e->radialAccelVar(), 1);
    EXPECT_EQ(e->tangentialAccel(), 3);
    EXPECT_EQ(e->tangentialAccelVar(), 1.5f);
    EXPECT_EQ(e->life(), 2);
    EXPECT_EQ(e->lifeVar(), 0.5f);
    // 25 is 50 particles over the 2 second lifespan.
    EXPECT_EQ(e->emissionRate(), 25) << "maxParticles per lifespan";
    ASSERT_NE(e->texture(), nullptr);
    EXPECT_EQ(e->texture(), KxTextureCache::sharedTextureCache()->textureForKey(texturePath).get());
    // A top-right u of 1 shows that the quad covers the whole texture.
    EXPECT_EQ(e->quads()[0].tr.texCoords.u, 1) << "the quad renderer maps the list's texture";
}

TEST_F(ParticleList, RadiusListSetsTheRadiusValues)
{
    KxValue d = gravityList();
    // Radius mode reads maxRadius as the start radius and minRadius as the end radius. The list
    // has no end variance, so that reads 0.
    d.set("emitterType", 1);
    d.set("maxRadius", 40.0);
    d.set("maxRadiusVariance", 5.0);
    d.set("minRadius", 10.0);
    d.set("rotatePerSecond", 30.0);
    d.set("rotatePerSecondVariance", 3.0);
    auto e = kxMake<KxParticleSystemPoint>();
    ASSERT_TRUE(e->initWithDictionary(d));
    EXPECT_EQ(e->emitterMode(), kKxParticleModeRadius);
    EXPECT_EQ(e->startRadius(), 40);
    EXPECT_EQ(e->startRadiusVar(), 5);
    EXPECT_EQ(e->endRadius(), 10);
    EXPECT_EQ(e->endRadiusVar(), 0);
    EXPECT_EQ(e->rotatePerSecond(), 30);
    EXPECT_EQ(e->rotatePerSecondVar(), 3);
    // A tenth of a second at 25 per second is expected to emit at least one particle.
    e->update(0.1f);
    EXPECT_GT(e->particleCount(), 0u);
}

TEST_F(ParticleList, EmbeddedImageIsUsedWhenTheNamedFileIsMissing)
{
    for (bool gzip : {false, true}) {
        SCOPED_TRACE(gzip);
        // No file has this name, so the texture comes from the embedded data, zlib or gzip
        // compressed. It is cached under the name and is 8 pixels square.
        const std::string key = gzip ? "embedded_gzip.png" : "embedded_zlib.png";
        KxValue d = gravityList();
        d.set("textureFileName", key);
        d.set("textureImageData", base64(deflateBytes(dotPNG(), gzip)));
        auto e = kxMake<KxParticleSystemPoint>();
        ASSERT_TRUE(e->initWithDictionary(d));
        ASSERT_NE(e->texture(), nullptr);
        EXPECT_EQ(e->texture()->contentSizeInPixels(), KxSizeMake(8, 8));
        EXPECT_EQ(e->texture(), KxTextureCache::sharedTextureCache()->textureForKey(key).get());
    }

    // A file that loads wins over the embedded data.
    KxValue d = gravityList();
    d.set("textureImageData", "not even base64 !!!");
    auto e = kxMake<KxParticleSystemPoint>();
    ASSERT_TRUE(e->initWithDictionary(d));
}

TEST_F(ParticleList, FilesAreReadThroughTheirPath)
{
    ASSERT_TRUE(gravityList().writeToFile(dir.file("burst.plist")));
    auto e = KxParticleSystemQuad::particleWithFile(dir.file("burst.plist"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->totalParticles(), 50u);

    LogCapture log;
    // A missing file gives no system and logs the not-found error.
    EXPECT_FALSE(KxParticleSystemPoint::particleWithFile(dir.file("missing.plist")));
    EXPECT_TRUE(log.hasError("Particles: file not found"));
}

namespace {

// One refused case: a name used as the test's suffix, key changes applied to the gravity list, and
// the error text expected in the log.
struct BadList {
    const char* name;
    // Keys to set (a null value removes the key).
    std::vector<std::pair<std::string, KxValue>> changes;
    const char* error;
};

class ParticleListRefused : public ParticleList, public testing::WithParamInterface<BadList> {};

}  // namespace

TEST_P(ParticleListRefused, WithALoggedError)
{
    KxValue d = gravityList();
    // A null value removes the key, so absence is tested rather than a null entry.
    for (const auto& [key, value] : GetParam().changes) {
        if (value.isNull())
            d.remove(key);
        else
            d.set(key, value);
    }
    auto point = kxMake<KxParticleSystemPoint>();
    auto quad = kxMake<KxParticleSystemQuad>();
    LogCapture log;
    EXPECT_FALSE(point->initWithDictionary(d));
    EXPECT_FALSE(quad->initWithDictionary(d));
    EXPECT_TRUE(log.hasError(GetParam().error)) << (log.errors().empty() ? "" : log.errors().back());
    // A retain count of 1 after the failure shows that no scheduled update still holds a
    // reference.
    EXPECT_EQ(point->retainCount(), 1u) << "no update left scheduled";
    EXPECT_EQ(quad->retainCount(), 1u);
}

// A missing maxParticles reads as 0 and fails the 1 to 16384 range just as 0 does. In the blend
// message, 1 is GL_ONE, the list's destination. GL_SRC_ALPHA_SATURATE is refused as a destination,
// and 1e300 does not fit in a float. The last four cases name a missing file and then test the
// stages of embedded data: none, not base64, base64 of an uncompressed PNG, and 100 bytes of 7
// that decompress but are no image.
INSTANTIATE_TEST_SUITE_P(
    Lists, ParticleListRefused,
    testing::Values(
        BadList{"NoParticles", {{"maxParticles", 0}}, "maxParticles 0 is outside 1 to 16384"},
        BadList{"NegativeParticles", {{"maxParticles", -5}}, "maxParticles -5 is outside"},
        BadList{"TooManyParticles", {{"maxParticles", 16385}}, "maxParticles 16385 is outside"},
        BadList{"MissingParticles", {{"maxParticles", nullptr}}, "maxParticles 0 is outside"},
        BadList{"UnknownSourceFactor", {{"blendFuncSource", 12345}}, "invalid blend function 12345, 1"},
        BadList{"SaturateIsNoDestination", {{"blendFuncDestination", GL_SRC_ALPHA_SATURATE}}, "invalid blend function"},
        BadList{"UnknownEmitterType", {{"emitterType", 2}}, "Invalid emitterType in config file"},
        BadList{"ZeroLifespan", {{"particleLifespan", 0.0}}, "particleLifespan must be above 0"},
        BadList{"MissingLifespan", {{"particleLifespan", nullptr}}, "particleLifespan must be above 0"},
        BadList{"NumberBeyondFloat", {{"speed", 1e300}}, "speed is not a finite number"},
        BadList{"NoTextureName", {{"textureFileName", nullptr}}, "textureFileName is missing"},
        BadList{"TextureNameNotAString", {{"textureFileName", 7}}, "textureFileName is missing"},
        BadList{"NoTexture", {{"textureFileName", "nothing.png"}}, "KxParticleSystem: error loading the texture"},
        BadList{"DataNotBase64", {{"textureFileName", "nothing.png"}, {"textureImageData", "!!!!"}},
                "KxParticleSystem: error decoding textureImageData"},
        BadList{"DataNotCompressed",
                {{"textureFileName", "nothing.png"}, {"textureImageData", base64(dotPNG())}},
                "KxParticleSystem: error ungzipping textureImageData"},
        BadList{"DataNotAnImage",
                {{"textureFileName", "nothing.png"},
                 {"textureImageData", base64(deflateBytes(KxBytes(100, 7), false))}},
                "KxParticleSystem: textureImageData is not an image"}),
    [](const testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

TEST_F(ParticleList, ListsMustBeDictionaries)
{
    LogCapture log;
    auto e = kxMake<KxParticleSystemPoint>();
    // Even an array whose only element is a valid list is refused; the top level must be a
    // dictionary.
    EXPECT_FALSE(e->initWithDictionary(KxValue(KxValue::Array{gravityList()})));
    EXPECT_TRUE(log.hasError("a particle list must be a dictionary"));
}
