/*
 * Tests the two renderers, point sprites and textured quads: the vertex data they build from
 * particles, how many draw calls they make, which pixels land in the frame and whether GL state is
 * left as it was found. single() makes an emitter with at most one particle that stays still and
 * keeps its size and colour. GLState reads the client arrays, point-sprite switch, blend factors
 * and texture environment when it is constructed, so a snapshot taken before visit() can be
 * compared with == to one taken after. GridQuadEmitter moves each particle onto its own pixel, so
 * tests can count drawn particles across draw-call chunks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrame.h"
#include "engine/particles/KxParticleSystemPoint.h"
#include "engine/particles/KxParticleSystemQuad.h"
#include "engine/support/KxDrawCalls.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// One particle of that size and colour, standing still at the node's origin for 10 s.
template <class Renderer>
KxRef<Renderer> single(float size, kxColor4F color)
{
    auto e = kxMake<Renderer>();
    // The pool holds 4 particles, but the limit is lowered to 1 below, so one particle at most is
    // live.
    EXPECT_TRUE(e->initWithTotalParticles(4));
    e->setLife(10);
    e->setStartSize(size);
    e->setEndSize(kKxParticleEndSizeEqualsStartSize);
    e->setStartColor(color);
    e->setEndColor(color);
    e->setEmissionRate(100);
    // At rate 100, an update of 0.02 s makes 2 particles due but the limit lets only one live. An
    // update of 0.001 s makes 0.1 due and emits none.
    e->setTotalParticles(1);
    return e;
}

// The GL state the renderers must leave as they found it.
struct GLState {
    GLboolean texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    GLboolean pointSizeArray = glIsEnabled(GL_POINT_SIZE_ARRAY_OES);
    GLboolean pointSprite = glIsEnabled(GL_POINT_SPRITE_OES);
    GLint blendSrc = get(GL_BLEND_SRC);
    GLint blendDst = get(GL_BLEND_DST);
    GLboolean colorArray = glIsEnabled(GL_COLOR_ARRAY);
    GLint textureEnvMode = textureEnv();

    static GLint get(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static GLint textureEnv()
    {
        GLint mode = 0;
        // Reads the environment mode of the active texture unit only.
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        return mode;
    }
    bool operator==(const GLState&) const = default;
};

// Lets gtest print both snapshots when a comparison fails.
std::ostream& operator<<(std::ostream& os, const GLState& s)
{
    return os << "texcoords " << int(s.texCoordArray) << " sizes " << int(s.pointSizeArray) << " sprites "
              << int(s.pointSprite) << " blend " << s.blendSrc << "," << s.blendDst << " colours "
              << int(s.colorArray) << " texture env " << s.textureEnvMode;
}

using ParticleRenderer = ParticleDrawTest;

}  // namespace

TEST_F(ParticleRenderer, PointEmitterWithoutParticlesDrawsNothingAndTouchesNoState)
{
    auto e = single<KxParticleSystemPoint>(8, {1, 0, 0, 1});
    e->setBlendAdditive(true);
    // 0.001 s at rate 100 makes too little due to emit, so the emitter has nothing to draw.
    e->update(0.001f);
    ASSERT_EQ(e->particleIdx(), 0u);
    GLState before;
    kxDrawCallCounter = 0;
    e->visit();
    EXPECT_EQ(kxDrawCallCounter, 0u);
    EXPECT_EQ(GLState(), before);
    // The frame is cleared to opaque black, so a black pixel means nothing was drawn there.
    EXPECT_EQ(pixelFromBottom(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleRenderer, PointEmitterDrawsSizedColouredSpritesAndRestoresTheState)
{
    auto e = single<KxParticleSystemPoint>(16, {1, 0, 0, 1});
    e->setTexture(solidTexture(8, 8));
    e->setBlendAdditive(true);
    e->setPosition(kxp(32, 32));
    e->update(0.02f);
    ASSERT_EQ(e->particleIdx(), 1u);
    // Sprite positions are stored relative to the node, (0, 0) here, even though the node sits at
    // (32, 32); the node's transform places them on screen.
    const kxPointSprite& v = e->vertices()[0];
    EXPECT_EQ(v.pos.x, 0);
    EXPECT_EQ(v.pos.y, 0);
    EXPECT_EQ(v.size, 16);
    EXPECT_EQ(v.color, (kxColor4F{1, 0, 0, 1}));

    GLState before;
    kxDrawCallCounter = 0;
    e->visit();
    EXPECT_EQ(kxDrawCallCounter, 1u);
    EXPECT_EQ(GLState(), before);
    // A 16-pixel sprite centred on x 32 spans 24 to 40, so x 25 is inside and x 22 is outside. Red
    // drawn additively over black stays pure red.
    EXPECT_EQ(pixelFromBottom(32, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelFromBottom(25, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelFromBottom(22, 32), (Rgba{0, 0, 0, 255})) << "16 pixels across";
}

TEST_F(ParticleRenderer, PointEmittersRefuseLargeSizesAndSpin)
{
    auto e = kxMake<KxParticleSystemPoint>();
    ASSERT_TRUE(e->initWithTotalParticles(1));
    // Sizes from 0 to 64 are accepted, plus the -1 meaning "end size equals start size". The
    // refused -2 shows that only that one negative value is allowed.
    const auto sizeRange = ThrowsMessage<KxAssertionError>(HasSubstr("PointParticleSystem only supports 0 <= size <= 64"));
    EXPECT_THAT([&] { e->setStartSize(65); }, sizeRange);
    EXPECT_THAT([&] { e->setStartSize(-1); }, sizeRange);
    EXPECT_THAT([&] { e->setEndSize(-2); }, sizeRange);
    e->setStartSize(64);
    e->setEndSize(kKxParticleEndSizeEqualsStartSize);
    EXPECT_EQ(e->endSize(), -1);
    const auto noSpin = ThrowsMessage<KxAssertionError>(HasSubstr("PointParticleSystem doesn't support spinning"));
    EXPECT_THAT([&] { e->setStartSpin(10); }, noSpin);
    EXPECT_THAT([&] { e->setStartSpinVar(1); }, noSpin);
    EXPECT_THAT([&] { e->setEndSpin(-3); }, noSpin);
    EXPECT_THAT([&] { e->setEndSpinVar(2); }, noSpin);
    // Only a spin of 0 is accepted.
    e->setStartSpin(0);
    EXPECT_EQ(e->startSpin(), 0);
}

TEST_F(ParticleRenderer, QuadIndicesAndTextureCoordinates)
{
    auto e = kxMake<KxParticleSystemQuad>();
    ASSERT_TRUE(e->initWithTotalParticles(3));
    // Quad i uses vertices 4i to 4i+3 as two triangles, (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1).
    // Three quads need 18 indices.
    const std::vector<uint16_t> expected = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9};
    EXPECT_EQ(std::vector<uint16_t>(e->indices(), e->indices() + 18), expected);

    // A 100 x 60 picture padded to 128 x 64.
    auto padded = kxMake<KxTexture2D>();
    std::vector<uint8_t> pixels(128 * 64 * 4, 255);
    ASSERT_TRUE(padded->initWithData(pixels.data(), kKxTexture2DPixelFormat_RGBA8888, 128, 64, KxSizeMake(100, 60)));
    // Without a rectangle every quad maps the whole texture, u and v from 0 to 1, even though only
    // 100 x 60 of the 128 x 64 pixels hold the picture.
    e->setTexture(padded);
    EXPECT_EQ(e->texture(), padded.get());
    for (int i = 0; i < 3; ++i) {
        const kxV2F_C4F_T2F_Quad& q = e->quads()[i];
        EXPECT_EQ(q.bl.texCoords.u, 0);
        EXPECT_EQ(q.bl.texCoords.v, 1) << "rows grow downwards: the bottom takes the far edge";
        EXPECT_EQ(q.tr.texCoords.u, 1);
        EXPECT_EQ(q.tr.texCoords.v, 0);
    }
    // The rectangle is divided by the padded size: 100 / 128 = 0.78125 across and 60 / 64 = 0.9375
    // down.
    e->setTexture(padded, KxRectMake(0, 0, 100, 60));
    const kxV2F_C4F_T2F_Quad& q = e->quads()[2];
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 100.0f / 128);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 60.0f / 64);
    EXPECT_EQ(q.tl.texCoords.u, 0);
    EXPECT_EQ(q.tl.texCoords.v, 0);

    // At scale 2 the rectangle is in points.
    kxContentScaleFactor = 2;
    // The point rectangle (16, 8, 32, 16) becomes pixels (32, 16, 64, 32): u runs from 32/128 =
    // 0.25 to 96/128 = 0.75, and v from 16/64 = 0.25 at the top to 48/64 = 0.75 at the bottom.
    e->setTexture(padded, KxRectMake(16, 8, 32, 16));
    EXPECT_FLOAT_EQ(e->quads()[0].bl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(e->quads()[0].br.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(e->quads()[0].tl.texCoords.v, 0.25f);
    EXPECT_FLOAT_EQ(e->quads()[0].bl.texCoords.v, 0.75f);
}

TEST_F(ParticleRenderer, QuadCornersTurnClockwiseWithTheRotation)
{
    // The particle is born at the source (100, 100) and its 10-point quad is built around that
    // point, unturned corners 95 to 105.
    auto e = single<KxParticleSystemQuad>(10, {0, 1, 0, 1});
    e->setPosition(kxp(100, 100));
    e->setPositionType(kKxPositionTypeGrouped);
    e->setSourcePosition(kxp(100, 100));
    e->setStartSpin(90);
    e->setEndSpin(90);
    e->update(0.02f);
    const kxV2F_C4F_T2F_Quad& q = e->quads()[0];
    // A 90° spin turns the bottom-left offset (-5, -5) clockwise to (-5, +5), so that corner lands
    // at (95, 105) and top-right at (105, 95).
    EXPECT_NEAR(q.bl.vertices.x, 95, 1e-4);
    EXPECT_NEAR(q.bl.vertices.y, 105, 1e-4);
    EXPECT_NEAR(q.tr.vertices.x, 105, 1e-4);
    EXPECT_NEAR(q.tr.vertices.y, 95, 1e-4);
    EXPECT_EQ(q.tl.colors, (kxColor4F{0, 1, 0, 1}));

    auto flat = single<KxParticleSystemQuad>(10, {0, 1, 0, 1});
    flat->update(0.02f);
    // Without spin, a quad at the origin has its corners at plus or minus half the size, 5.
    EXPECT_EQ(flat->quads()[0].bl.vertices.x, -5);
    EXPECT_EQ(flat->quads()[0].tr.vertices.y, 5);
}

TEST_F(ParticleRenderer, QuadEmitterDrawsItsParticlesInOneCall)
{
    auto e = single<KxParticleSystemQuad>(12, {0, 0, 1, 1});
    e->setTexture(solidTexture(4, 4));
    e->setPosition(kxp(20, 40));
    e->update(0.02f);
    GLState before;
    kxDrawCallCounter = 0;
    e->visit();
    EXPECT_EQ(kxDrawCallCounter, 1u);
    EXPECT_EQ(GLState(), before);
    // A 12-point quad at (20, 40) spans x 14 to 26 and y 34 to 46, so (25, 45) is inside and x 27
    // is just outside.
    EXPECT_EQ(pixelFromBottom(20, 40), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelFromBottom(25, 45), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelFromBottom(27, 40), (Rgba{0, 0, 0, 255}));
}

namespace {

// Puts particle k on pixel k of the surface, row by row, so that every quad shows; the
// particle at `tinted` (if any) is drawn red.
class GridQuadEmitter final : public KxParticleSystemQuad {
public:
    explicit GridQuadEmitter(int columns) : columns_(columns) {}
    // The position passed in is ignored. particleIdx() counts the particles placed so far in this
    // update, so it is the index k of the particle being placed, which goes to the centre of pixel
    // (k % columns, k / columns).
    void updateQuadWithParticle(sKxParticle* particle, KxPoint) override
    {
        const int k = int(particleIdx());
        const kxColor4F own = particle->color;
        if (k == tinted)
            particle->color = {1, 0, 0, 1};
        KxParticleSystemQuad::updateQuadWithParticle(particle, kxp(float(k % columns_) + 0.5f, float(k / columns_) + 0.5f));
        particle->color = own;
    }

    int tinted = -1;

private:
    int columns_;
};

// A grid emitter of that many particles of one colour, all emitted and placed.
KxRef<GridQuadEmitter> gridEmitter(int columns, uint32_t count, kxColor4F color, KxRef<KxTexture2D> texture)
{
    auto e = kxMake<GridQuadEmitter>(columns);
    if (!e->initWithTotalParticles(count))
        return nullptr;
    e->setLife(10);
    e->setStartSize(1);
    e->setEndSize(kKxParticleEndSizeEqualsStartSize);
    e->setStartColor(color);
    e->setEndColor(color);
    e->setEmissionRate(1e6f);
    e->setTexture(texture.get());
    e->update(0.01f);
    return e;
}

}  // namespace

TEST_F(ParticleRenderer, QuadEmitterDrawsManyParticlesInChunksWithoutLosingOne)
{
    // Two more than fit in one call, so a second draw call must carry the last two quads.
    const uint32_t count = kKxQuadsPerDrawCall + 2;
    auto e = gridEmitter(width_, count, {0, 1, 0, 1}, solidTexture(4, 4));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->particleIdx(), count);
    kxDrawCallCounter = 0;
    e->visit();
    EXPECT_EQ(kxDrawCallCounter, 2u);
    int missing = 0;
    // The loop stops after five missing particles to keep the failure output short.
    for (int k = 0; k < int(count) && missing < 5; ++k)
        if (pixelFromBottom(k % width_, k / width_) != Rgba{0, 255, 0, 255}) {
            ADD_FAILURE() << "particle " << k << " is not drawn";
            ++missing;
        }
    // The pixel just past the last particle stays black, so no extra quad was drawn.
    EXPECT_EQ(pixelFromBottom(int(count) % width_, int(count) / width_), (Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleRenderer, ACallOfWhiteParticlesShowsTheTextureAndATintedOneItsColours)
{
    const uint32_t count = kKxQuadsPerDrawCall + 2;
    // White particles leave the texture colour as it is; a red particle keeps only the red
    // channel, giving (200, 0, 0).
    const Rgba texture{200, 100, 50, 255}, tinted{200, 0, 0, 255};
    auto e = gridEmitter(width_, count, {1, 1, 1, 1}, solidTexture(4, 4, texture));
    ASSERT_TRUE(e);
    auto drawn = [&](int k) { return pixelFromBottom(k % width_, k / width_); };
    const int inFirstCall = 5, inSecondCall = int(count) - 1;
    // The frame order untinted, tint in the second call, tint in the first call, untinted again
    // checks that a tint shows in whichever chunk holds it and does not persist into the next
    // frames. The checked indices include both ends of the first call and the second call.
    for (int frame : {-1, inSecondCall, inFirstCall, -1}) {
        e->tinted = frame;
        e->update(0.01f);
        clear(0, 0, 0);
        GLState before;
        e->visit();
        EXPECT_EQ(GLState(), before) << "frame tinting " << frame;
        for (int k : {0, inFirstCall, int(kKxQuadsPerDrawCall) - 1, int(kKxQuadsPerDrawCall), inSecondCall})
            EXPECT_EQ(drawn(k), k == frame ? tinted : texture) << "particle " << k << ", frame tinting " << frame;
    }
}

TEST_F(ParticleRenderer, QuadTakesASpriteFramesTextureWholeButNotAnOffsetFrame)
{
    auto e = kxMake<KxParticleSystemQuad>();
    ASSERT_TRUE(e->initWithTotalParticles(2));
    auto sheet = solidTexture(64, 32);
    auto frame = KxSpriteFrame::frameWithTexture(sheet, KxRectMake(8, 8, 16, 16));
    // The frame supplies only its texture; the quads keep mapping the whole sheet, u and v running
    // to 1.
    e->setDisplayFrame(frame);
    EXPECT_EQ(e->texture(), sheet.get());
    EXPECT_EQ(e->quads()[1].tr.texCoords.u, 1) << "the whole texture, not the frame's rectangle";
    EXPECT_EQ(e->quads()[1].bl.texCoords.v, 1);

    // A frame with any offset is refused with an assertion.
    frame->setOffsetInPixels(kxp(1, 0));
    EXPECT_THAT([&] { e->setDisplayFrame(frame); },
                ThrowsMessage<KxAssertionError>(HasSubstr("QuadParticle only supports SpriteFrames with no offsets")));
}

TEST_F(ParticleRenderer, TextureAndAdditiveBlending)
{
    auto e = kxMake<KxParticleSystemPoint>();
    ASSERT_TRUE(e->initWithTotalParticles(1));
    // With no texture the emitter blends as premultiplied alpha (ONE, ONE_MINUS_SRC_ALPHA);
    // additive mode switches to (SRC_ALPHA, ONE), and turning it off goes back.
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(e->blendAdditive());
    e->setBlendAdditive(true);
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_TRUE(e->blendAdditive());
    e->setBlendAdditive(false);
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA})) << "no texture";

    // A straight-alpha texture blends its colours by their alpha.
    auto straight = softDotTexture(8);
    ASSERT_FALSE(straight->hasPremultipliedAlpha());
    e->setTexture(straight);
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    e->setBlendAdditive(true);
    e->setBlendAdditive(false);
    // Once a straight-alpha texture is set, turning additive mode off returns to the texture's
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), not to the untextured default.
    EXPECT_EQ(e->blendFunc(), (kxBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));

    // An additive emitter stays additive whatever texture it takes.
    auto additive = kxMake<KxParticleSystemPoint>();
    ASSERT_TRUE(additive->initWithTotalParticles(1));
    additive->setBlendAdditive(true);
    additive->setTexture(straight);
    EXPECT_TRUE(additive->blendAdditive());
}
