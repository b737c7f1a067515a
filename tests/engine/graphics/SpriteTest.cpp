/*
 * Checks KxSprite through its quad: the vertices, texture coordinates and colours it keeps for
 * itself or writes into a batch's atlas, mostly without drawing a pixel. Textures come from the
 * fixture or are built directly, and sprites are made from textures, rectangles or sprite frames.
 * A frame carries a rectangle in the texture, a rotated flag, an offset and an original size, and
 * the tests trace how flips, content scale and batch mode turn these into quad values. Misusing
 * either mode, alone or batched, is expected to assert.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DrawFixture.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/graphics/KxTextureAtlas.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"

namespace {

using Sprite = DrawTest;

void expectTex(const kxV3F_C4B_T2F& v, float u, float t)
{
    EXPECT_FLOAT_EQ(v.texCoords.u, u);
    EXPECT_FLOAT_EQ(v.texCoords.v, t);
}

void expectVertex(const kxV3F_C4B_T2F& v, float x, float y)
{
    EXPECT_NEAR(v.vertices.x, x, 1e-4);
    EXPECT_NEAR(v.vertices.y, y, 1e-4);
}

bool sameQuad(const kxV3F_C4B_T2F_Quad& a, const kxV3F_C4B_T2F_Quad& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Sprite, ShowsTheWholeTexture)
{
    auto texture = kxMake<KxTexture2D>();
    // Stored 128x64 with a content size of 100x60: the sprite covers 100x60, and its texture
    // coordinates reach 100/128 across and 60/64 down.
    ASSERT_TRUE(texture->initWithData(nullptr, kKxTexture2DPixelFormat_RGBA8888, 128, 64, KxSizeMake(100, 60)));
    auto sprite = KxSprite::spriteWithTexture(texture.get());
    EXPECT_EQ(sprite->textureRect(), KxRectMake(0, 0, 100, 60));
    EXPECT_EQ(sprite->contentSize(), KxSizeMake(100, 60));
    EXPECT_EQ(sprite->anchorPoint(), KxPointMake(0.5f, 0.5f));
    const auto& q = sprite->quad();
    expectVertex(q.bl, 0, 0);
    expectVertex(q.tr, 100, 60);
    // The top-left vertex takes texture coordinate (0, 0), so v grows toward the bottom of the
    // picture.
    expectTex(q.tl, 0, 0);
    expectTex(q.br, 100 / 128.0f, 60 / 64.0f);
    EXPECT_FALSE(sprite->usesBatchNode());
}

TEST_F(Sprite, RectanglesAreKeptInPointsAndPixels)
{
    kxContentScaleFactor = 2;
    // At scale 2 the point rect {{10,10},{20,20}} is {{20,20},{40,40}} in pixels.
    auto sprite = KxSprite::spriteWithTexture(solidTexture(64, 64).get(), KxRectMake(10, 10, 20, 20));
    EXPECT_EQ(sprite->textureRectInPixels(), KxRectMake(20, 20, 40, 40));
    EXPECT_EQ(sprite->textureRect(), KxRectMake(10, 10, 20, 20));
    EXPECT_EQ(sprite->contentSizeInPixels(), KxSizeMake(40, 40));
}

TEST_F(Sprite, FlipsMirrorCoordinatesAndOffsets)
{
    auto texture = solidTexture(64, 64);
    auto frame = KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(8, 4, 20, 10), false, KxPointMake(3, 2),
                                                 KxSizeMake(30, 20));
    auto sprite = KxSprite::spriteWithSpriteFrame(frame.get());
    kxV3F_C4B_T2F_Quad original = sprite->quad();
    // Offset plus half the trimmed-away size: (3 + (30 - 20) / 2, 2 + (20 - 10) / 2) = (8, 7).
    EXPECT_EQ(sprite->offsetPositionInPixels(), KxPointMake(3 + 5, 2 + 5));

    sprite->setFlipX(true);
    // Flipping in x negates the frame's offset x but keeps the centring term: -3 + 5.
    EXPECT_EQ(sprite->offsetPositionInPixels(), KxPointMake(-3 + 5, 2 + 5));
    EXPECT_EQ(sprite->contentSizeInPixels(), KxSizeMake(30, 20));
    // The rect spans u 8 to 28 and v 4 to 14 in 64ths; flipped in x, the bottom-left corner takes
    // u 28 and the top-right u 8.
    expectTex(sprite->quad().bl, 28 / 64.0f, 14 / 64.0f);
    expectTex(sprite->quad().tr, 8 / 64.0f, 4 / 64.0f);
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->offsetPositionInPixels(), KxPointMake(-3 + 5, -2 + 5));
    expectTex(sprite->quad().bl, 28 / 64.0f, 4 / 64.0f);

    sprite->setFlipX(false);
    sprite->setFlipY(false);
    // Undoing both flips gives the original quad byte for byte.
    EXPECT_TRUE(sameQuad(sprite->quad(), original));
}

TEST_F(Sprite, RotatedFramesReadTheRectangleTurned)
{
    auto texture = solidTexture(64, 64);
    auto frame = KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(0, 0, 30, 10), true, KxPointZero,
                                                 KxSizeMake(30, 10));
    auto sprite = KxSprite::spriteWithSpriteFrame(frame.get());
    const auto& q = sprite->quad();
    // A rotated 30x10 frame is read as 10 wide and 30 high in the texture, so u runs to 10/64 and
    // v to 30/64 with the corners turned.
    expectTex(q.bl, 0, 0);
    expectTex(q.br, 0, 30 / 64.0f);
    expectTex(q.tl, 10 / 64.0f, 0);
    expectTex(q.tr, 10 / 64.0f, 30 / 64.0f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame.get()));
    sprite->setFlipX(true);
    // Flipped in x, the bottom-left corner takes what was the bottom-right's coordinate.
    expectTex(sprite->quad().bl, 0, 30 / 64.0f);
}

TEST_F(Sprite, OpacityScalesColourOfPremultipliedTextures)
{
    auto premultiplied = kxMake<KxTexture2D>();
    // The image made with the last argument true gives a texture whose sprites let opacity modify
    // RGB; the solid texture's sprites do not.
    ASSERT_TRUE(premultiplied->initWithImage(platform::Image(1, 1, {9, 9, 9, 9}, true)));
    auto straight = solidTexture(8, 8);
    struct Case {
        KxTexture2D* texture;
        kxColor4B expected;
    } cases[] = {
        {premultiplied.get(), {100, 50, 25, 128}},
        {straight.get(), {200, 100, 50, 128}},
    };
    for (auto& c : cases) {
        auto sprite = KxSprite::spriteWithTexture(c.texture);
        EXPECT_EQ(sprite->doesOpacityModifyRGB(), c.texture == premultiplied.get());
        sprite->setColor({200, 100, 50});
        sprite->setOpacity(128);
        EXPECT_EQ(sprite->quad().tl.colors, c.expected);
        EXPECT_EQ(sprite->quad().br.colors, c.expected);
        // color() returns the colour as set, unscaled by opacity.
        EXPECT_EQ(sprite->color(), (kxColor3B{200, 100, 50}));
    }
}

TEST_F(Sprite, BlendingFollowsTheTexturesAlpha)
{
    auto sprite = KxSprite::sprite();
    // A sprite with no texture starts with the usual source-alpha blending.
    EXPECT_EQ(sprite->blendFunc(), (kxBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    auto texture = solidTexture(8, 8);
    sprite->setTexture(texture.get());
    EXPECT_FALSE(sprite->doesOpacityModifyRGB());
    // Setting the texture the sprite already has takes no further retain.
    uint32_t before = texture->retainCount();
    sprite->setTexture(texture.get());
    EXPECT_EQ(texture->retainCount(), before);
}

TEST_F(Sprite, MisuseOfTheModesIsRefused)
{
    auto texture = solidTexture(16, 16);
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    auto batched = KxSprite::spriteWithTexture(texture.get());
    batch->addChild(batched.get());
    // Once batched, drawing the sprite alone, setting its texture or turning off relative
    // anchoring asserts.
    EXPECT_THROW(batched->draw(), KxAssertionError);
    EXPECT_THROW(batched->setTexture(texture.get()), KxAssertionError);
    EXPECT_THROW(batched->setIsRelativeAnchorPoint(false), KxAssertionError);
    auto alone = KxSprite::spriteWithTexture(texture.get());
    // updateTransform is for batched sprites only.
    EXPECT_THROW(alone->updateTransform(), KxAssertionError);
    EXPECT_THROW(KxSprite::spriteWithSpriteFrame(nullptr), KxAssertionError);
}

TEST_F(Sprite, BatchedQuadsFollowTheTransformWhenDrawn)
{
    auto texture = solidTexture(64, 64);
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    auto parent = KxSprite::spriteWithTexture(texture.get(), KxRectMake(0, 0, 20, 10));
    auto child = KxSprite::spriteWithTexture(texture.get(), KxRectMake(0, 0, 4, 4));
    batch->addChild(parent.get());
    // The child is batched through its parent, and both quads live in the batch's atlas.
    parent->addChild(child.get());
    parent->setPosition(KxPointMake(100, 50));
    parent->setPosition(KxPointMake(30, 40));
    // Moving the parent marks its child dirty too, and the batch's draw brings the quads up to
    // date.
    EXPECT_TRUE(parent->dirty());
    EXPECT_TRUE(child->dirty());
    batch->draw();
    EXPECT_FALSE(parent->dirty());
    const kxV3F_C4B_T2F_Quad* quads = batch->textureAtlas()->quads();
    // 20x10 centred on (30, 40): corners at (20, 35) and (40, 45).
    expectVertex(quads[parent->atlasIndex()].bl, 20, 35);
    expectVertex(quads[parent->atlasIndex()].tr, 40, 45);
    // The child sits at its parent's lower-left corner, centred on its own anchor.
    expectVertex(quads[child->atlasIndex()].bl, 18, 33);

    // With translation only honoured, the child ignores the parent's turn and scale and stays at
    // (18, 33).
    child->setHonorParentTransform(KX_HONOR_PARENT_TRANSFORM_TRANSLATE);
    parent->setRotation(90);
    parent->setScale(2);
    batch->draw();
    expectVertex(quads[child->atlasIndex()].bl, 18, 33);
    // Turned a quarter clockwise about its centre and doubled: the lower-left corner goes up.
    expectVertex(quads[parent->atlasIndex()].bl, 20, 60);

    // Colour reaches the atlas at once, without waiting for the next draw.
    parent->setOpacity(100);
    EXPECT_EQ(quads[parent->atlasIndex()].tl.colors.a, 100);

    // The next draw zeroes a hidden sprite's quad and its child's.
    parent->setVisible(false);
    batch->draw();
    expectVertex(quads[parent->atlasIndex()].tr, 0, 0);
    expectVertex(quads[child->atlasIndex()].tr, 0, 0);
}

TEST_F(Sprite, TransformValuesAreInPixelsAsTheBatchReadsThem)
{
    kxContentScaleFactor = 2;
    auto texture = solidTexture(64, 64);
    auto sprite = KxSprite::spriteWithTexture(texture.get(), KxRectMake(0, 0, 20, 10));
    sprite->setPosition(KxPointMake(30, 40));
    sprite->setScaleX(2);
    sprite->setScaleY(-0.5f);
    sprite->setRotation(15);
    sprite->setAnchorPoint(KxPointMake(0.25f, 1));
    const kxTransformValues tv = sprite->getTransformValues();
    // Position and anchor come out in pixels at scale 2: (30, 40) becomes (60, 80), and the anchor
    // (0.25, 1) of a 40x20-pixel sprite is (10, 20); scale and rotation are unchanged.
    EXPECT_EQ(tv.pos, KxPointMake(60, 80));
    EXPECT_EQ(tv.scale, KxPointMake(2, -0.5f));
    EXPECT_FLOAT_EQ(tv.rotation, 15);
    EXPECT_EQ(tv.ap, KxPointMake(10, 20));
    EXPECT_TRUE(tv.visible);
    sprite->setVisible(false);
    EXPECT_FALSE(sprite->getTransformValues().visible);

    // The older name binds a sprite to a batch node as useBatchNode does.
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    sprite->useSpriteSheetRender(batch.get());
    EXPECT_TRUE(sprite->usesBatchNode());
    EXPECT_EQ(sprite->batchNode(), batch.get());
    EXPECT_EQ(sprite->textureAtlas(), batch->textureAtlas());
}

TEST_F(Sprite, InitialisingABatchedSpriteAgainStartsItAfresh)
{
    auto texture = solidTexture(64, 64);
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    auto frame = KxSpriteFrame::frameWithTexture(texture.get(), KxRectMake(8, 4, 20, 10), false, KxPointMake(3, 2),
                                                 KxSizeMake(30, 20));
    auto sprite = KxSprite::spriteWithSpriteFrame(frame.get());
    batch->addChild(sprite.get());
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(40);
    sprite->setPosition(KxPointMake(7, 9));
    uint32_t index = sprite->atlasIndex();

    // Initialising again with a pixel rect resets flips, colour, opacity and the frame's offset.
    sprite->initWithBatchNodeRectInPixels(batch.get(), KxRectMake(16, 0, 8, 8));
    EXPECT_FALSE(sprite->flipX());
    EXPECT_FALSE(sprite->flipY());
    EXPECT_EQ(sprite->color(), (kxColor3B{255, 255, 255}));
    EXPECT_EQ(sprite->opacity(), 255);
    EXPECT_EQ(sprite->quad().tl.colors, (kxColor4B{255, 255, 255, 255}));
    EXPECT_EQ(sprite->offsetPositionInPixels(), KxPointZero) << "the frame's offset is gone";
    // {{16,0},{8,8}} in 64ths gives u 16 to 24 and v 0 to 8, the bottom-left at v 8.
    expectTex(sprite->quad().bl, 16 / 64.0f, 8 / 64.0f);
    expectTex(sprite->quad().tr, 24 / 64.0f, 0);
    // Still the batch's, in its place, and where it was put.
    EXPECT_TRUE(sprite->usesBatchNode());
    EXPECT_EQ(sprite->atlasIndex(), index);
    EXPECT_EQ(sprite->position(), KxPointMake(7, 9));
    batch->draw();
    // The 8x8 quad centred on (7, 9) has its lower-left corner at (3, 5).
    expectVertex(batch->textureAtlas()->quads()[index].bl, 3, 5);
}

TEST_F(Sprite, PlatformImagesAreCachedUnderTheirKey)
{
    std::vector<uint8_t> pixels;
    // A 6x4 image of opaque pixels whose red steps by 10.
    for (int i = 0; i < 6 * 4; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 10), 0, 0, 255});
    platform::Image image(6, 4, pixels, false);
    auto keyed = KxSprite::spriteWithCGImage(image, "picture");
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->contentSize(), KxSizeMake(6, 4));
    // With a key, the texture is cached under it and textureForKey finds it.
    EXPECT_EQ(KxTextureCache::sharedTextureCache()->textureForKey("picture"), keyed->texture());

    // Without a key, one image (and its copies) shares a texture; another image does not.
    auto first = KxSprite::spriteWithCGImage(image);
    platform::Image copy = image;
    // A copy of the image reuses the first texture, but an equal image made separately does not,
    // so without a key the cache does not go by pixel content alone.
    EXPECT_EQ(KxSprite::spriteWithCGImage(copy)->texture(), first->texture());
    platform::Image other(6, 4, pixels, false);
    EXPECT_NE(KxSprite::spriteWithCGImage(other)->texture(), first->texture());

    // An empty image asserts.
    EXPECT_THROW(KxSprite::spriteWithCGImage(platform::Image()), KxAssertionError);
}

} // namespace
