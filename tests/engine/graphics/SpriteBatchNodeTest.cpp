/*
 * Tests the sprite batch node: how its atlas grows and where growth stops, and that atlas indices
 * follow a walk of the tree by z. It also covers adding, reordering and removing subtrees, which
 * children the batch refuses, and drawing many sprites in one call or a few chunks. Each test gets
 * a fresh 32 x 32 white texture and a batch node on it. expectConsistent checks the descendant
 * list against the atlas after changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/support/KxDrawCalls.h"
#include "platform/KxAssert.h"

namespace {

struct SpriteBatchNode : DrawTest {
    void SetUp() override
    {
        DrawTest::SetUp();
        texture = solidTexture(32, 32);
        batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    }
    // Adds a 4 x 4 sprite on the fixture's texture at z. The parent can be the batch itself or a
    // sprite already in it.
    KxRef<KxSprite> add(KxNode* parent, int z)
    {
        auto sprite = KxSprite::spriteWithTexture(texture.get(), KxRectMake(0, 0, 4, 4));
        parent->addChild(sprite.get(), z);
        return sprite;
    }
    std::vector<uint32_t> indices(std::initializer_list<KxSprite*> sprites)
    {
        std::vector<uint32_t> out;
        for (KxSprite* s : sprites)
            out.push_back(s->atlasIndex());
        return out;
    }
    // Every descendant sits at its own index of the list and the atlas holds one quad each.
    void expectConsistent()
    {
        KxArray* descendants = batch->descendants();
        EXPECT_EQ(batch->textureAtlas()->totalQuads(), descendants->count());
        for (uint32_t i = 0; i < descendants->count(); ++i)
            EXPECT_EQ(static_cast<KxSprite*>(descendants->objectAtIndex(i))->atlasIndex(), i);
    }
    KxRef<KxTexture2D> texture;
    KxRef<KxSpriteBatchNode> batch;
};

TEST_F(SpriteBatchNode, AtlasGrowsByAThird)
{
    std::vector<uint32_t> capacities;
    // A capacity is recorded only when it changes. Growth happens when a sprite arrives at a full
    // atlas.
    for (int i = 0; i < 60; ++i) {
        add(batch.get(), 0);
        if (capacities.empty() || capacities.back() != batch->textureAtlas()->capacity())
            capacities.push_back(batch->textureAtlas()->capacity());
        if (i == 29) {
            EXPECT_EQ(batch->textureAtlas()->capacity(), 40u);
        }
    }
    // Each step is (capacity + 1) * 4 / 3, rounded down: 30 * 4 / 3 = 40, 41 * 4 / 3 = 54, 55 * 4
    // / 3 = 73.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{29, 40, 54, 73}));
    expectConsistent();
}

TEST_F(SpriteBatchNode, GrowthStopsAtTheAtlasLimit)
{
    // A third more than 13,478 would pass the limit: the atlas grows to the limit instead.
    batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get(), 13478);
    // Filling to the limit forces one growth step, clamped to the limit, when the 13,479th sprite
    // arrives.
    for (uint32_t i = 0; i < kKxTextureAtlasMaxCapacity; ++i)
        add(batch.get(), 0);
    EXPECT_EQ(batch->textureAtlas()->capacity(), kKxTextureAtlasMaxCapacity);
    EXPECT_EQ(batch->textureAtlas()->totalQuads(), kKxTextureAtlasMaxCapacity);
    try {
        add(batch.get(), 0);
        ADD_FAILURE() << "a full batch at the limit cannot grow";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "XXX: SpriteSheet#increaseAtlasCapacity SHALL handle this assert "
                               "(a batch holds at most 16384 sprites)");
    }
}

TEST_F(SpriteBatchNode, OlderNamesMakeTheSameNodes)
{
    // spriteSheetWithTexture builds a batch node with the default capacity unless a capacity is
    // given.
    auto sheet = KxSpriteBatchNode::spriteSheetWithTexture(texture.get());
    EXPECT_EQ(sheet->texture(), texture.get());
    EXPECT_EQ(sheet->textureAtlas()->capacity(), kKxDefaultSpriteBatchCapacity);
    EXPECT_EQ(KxSpriteBatchNode::spriteSheetWithTexture(texture.get(), 7)->textureAtlas()->capacity(), 7u);

    // Both ways of making a sprite from a sheet tie it to the sheet's batch and atlas with the
    // given rectangle, without any addChild call.
    auto made = KxSprite::spriteWithSpriteSheet(sheet.get(), KxRectMake(8, 4, 16, 12));
    auto again = KxSprite::sprite();
    again->initWithSpriteSheet(sheet.get(), KxRectMake(8, 4, 16, 12));
    for (KxSprite* sprite : {made.get(), again.get()}) {
        EXPECT_EQ(sprite->batchNode(), sheet.get());
        EXPECT_EQ(sprite->textureAtlas(), sheet->textureAtlas());
        EXPECT_EQ(sprite->textureRect(), KxRectMake(8, 4, 16, 12));
    }
}

TEST_F(SpriteBatchNode, AtlasOrderIsTheInOrderWalkByZ)
{
    auto a = add(batch.get(), 0);
    auto b = add(batch.get(), -1);
    auto c = add(batch.get(), 1);
    // z -1 goes before z 0 and z 1 after it, whatever the order of adding.
    EXPECT_EQ(indices({a.get(), b.get(), c.get()}), (std::vector<uint32_t>{1, 0, 2}));
    expectConsistent();
}

TEST_F(SpriteBatchNode, SubtreesTakeTheirPlaceAndLeaveTogether)
{
    auto a = add(batch.get(), 0);
    auto b = add(a.get(), -1);
    auto c = add(a.get(), 1);
    // Children of a with a lower z take indices before a, and those with a higher z come after it.
    // d and e have the same z as a but are added later, so they follow a's whole subtree.
    EXPECT_EQ(indices({b.get(), a.get(), c.get()}), (std::vector<uint32_t>{0, 1, 2}));
    auto d = add(batch.get(), 0);
    auto e = add(batch.get(), 0);
    EXPECT_EQ(indices({d.get(), e.get()}), (std::vector<uint32_t>{3, 4}));
    expectConsistent();

    // Removing a takes its whole subtree out of the atlas, so d and e move down by three. Each
    // removed sprite drops its batch link and its index.
    batch->removeChild(a.get(), true);
    EXPECT_EQ(indices({d.get(), e.get()}), (std::vector<uint32_t>{0, 1}));
    for (KxSprite* gone : {a.get(), b.get(), c.get()}) {
        EXPECT_FALSE(gone->usesBatchNode());
        EXPECT_EQ(gone->batchNode(), nullptr);
        EXPECT_EQ(gone->atlasIndex(), KxSpriteIndexNotInitialized);
    }
    expectConsistent();
}

TEST_F(SpriteBatchNode, ReorderMovesTheQuad)
{
    auto a = add(batch.get(), 0);
    auto b = add(batch.get(), 0);
    auto c = add(batch.get(), 0);
    // Raising a to z 5 puts it after b and c, so its quad moves to the end and theirs shift down
    // by one.
    batch->reorderChild(a.get(), 5);
    EXPECT_EQ(indices({a.get(), b.get(), c.get()}), (std::vector<uint32_t>{2, 0, 1}));
    expectConsistent();
}

TEST_F(SpriteBatchNode, RemovingAllChildrenFreesEveryDescendant)
{
    auto a = add(batch.get(), 0);
    auto grandchild = add(a.get(), 1);
    // With cleanup, every descendant, grandchildren included, leaves the batch and loses its
    // atlas.
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->textureAtlas()->totalQuads(), 0u);
    EXPECT_EQ(batch->descendants()->count(), 0u);
    EXPECT_FALSE(a->usesBatchNode());
    EXPECT_FALSE(grandchild->usesBatchNode());
    EXPECT_EQ(grandchild->batchNode(), nullptr);
    EXPECT_EQ(grandchild->textureAtlas(), nullptr);
}

TEST_F(SpriteBatchNode, SpritesOutliveTheirBatchSafely)
{
    auto a = add(batch.get(), 0);
    auto b = add(a.get(), 0);
    batch->removeChild(a.get(), true);
    // b was removed along with its parent before the batch reference is dropped, and it reports no
    // batch node.
    batch = nullptr;
    EXPECT_EQ(b->batchNode(), nullptr);

    batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get());
    auto kept = add(batch.get(), 0);
    // kept is still a child when the fixture drops its batch reference, and afterwards it reports
    // no batch node.
    batch = nullptr;
    EXPECT_EQ(kept->batchNode(), nullptr);
    EXPECT_FALSE(kept->usesBatchNode());
}

TEST_F(SpriteBatchNode, RefusesForeignChildren)
{
    auto other = solidTexture(8, 8);
    // A sprite on another texture, a plain node and null are all refused. Removing a sprite that
    // is not a child asserts, but removing null does nothing.
    EXPECT_THROW(batch->addChild(KxSprite::spriteWithTexture(other.get()).get()), KxAssertionError);
    EXPECT_THROW(batch->addChild(KxNode::node().get()), KxAssertionError);
    EXPECT_THROW(batch->addChild(nullptr), KxAssertionError);
    auto stranger = KxSprite::spriteWithTexture(texture.get());
    EXPECT_THROW(batch->removeChild(stranger.get(), true), KxAssertionError);
    batch->removeChild(nullptr, true);
}

// A child of a batch node, or of a sprite in one, has the batch's texture when the two GL
// names match: two without a texture (both name 0) match too.
TEST_F(SpriteBatchNode, AChildMustHaveTheTextureGLNameOfTheBatch)
{
    auto other = solidTexture(8, 8);
    const struct {
        const char* what;
        KxTexture2D* batchTexture;
        KxTexture2D* childTexture;
        bool accepted;
    } cases[] = {
        {"the same texture", texture.get(), texture.get(), true},
        {"another texture", texture.get(), other.get(), false},
        {"none for the child", texture.get(), nullptr, false},
        {"none for the batch", nullptr, texture.get(), false},
        {"none for either", nullptr, nullptr, true},
    };
    auto spriteOf = [](KxTexture2D* t) { return t ? KxSprite::spriteWithTexture(t) : KxSprite::sprite(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parentBatch = KxSpriteBatchNode::batchNodeWithTexture(c.batchTexture);
        auto batched = spriteOf(c.batchTexture);
        parentBatch->addChild(batched.get());
        ASSERT_TRUE(batched->usesBatchNode());
        // Each case tries both parents: the batch itself and a sprite already batched in it, both
        // on the case's batch texture.
        for (KxNode* parent : {static_cast<KxNode*>(parentBatch.get()), static_cast<KxNode*>(batched.get())}) {
            auto child = spriteOf(c.childTexture);
            if (c.accepted) {
                parent->addChild(child.get());
                EXPECT_EQ(child->parent(), parent);
            } else {
                // A refused child raises this exact message and is left with no parent.
                EXPECT_THAT([&] { parent->addChild(child.get()); },
                            testing::ThrowsMessage<KxAssertionError>(
                                testing::StrEq("KxSprite is not using the same texture id")));
                EXPECT_EQ(child->parent(), nullptr);
            }
        }
    }
}

TEST_F(SpriteBatchNode, DrawsEverySpriteInOneCall)
{
    kxDrawCallCounter = 0;
    batch->visit();
    // An empty batch issues no draw call.
    EXPECT_EQ(kxDrawCallCounter, 0u);
    for (int i = 0; i < 300; ++i)
        add(batch.get(), i % 3 - 1)->setPosition(KxPointMake(float(i % 16) * 4 + 2, float(i / 16) * 3 + 2));
    kxDrawCallCounter = 0;
    batch->visit();
    EXPECT_EQ(kxDrawCallCounter, 1u);
    EXPECT_EQ(pixelFromBottom(10, 10), (Rgba{255, 255, 255, 255}));
}

TEST_F(SpriteBatchNode, DrawsALargeBatchInChunksWithoutLosingASprite)
{
    // One pixel each, row by row: two full calls and three sprites in a third.
    const int count = int(kKxQuadsPerDrawCall) * 2 + 3;
    clear(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto sprite = KxSprite::spriteWithTexture(texture.get(), KxRectMake(0, 0, 1, 1));
        // Each 1 x 1 sprite is centred on its own pixel, filling rows of width_ pixels from the
        // bottom.
        sprite->setPosition(KxPointMake(float(i % width_) + 0.5f, float(i / width_) + 0.5f));
        batch->addChild(sprite.get());
    }
    kxDrawCallCounter = 0;
    batch->visit();
    EXPECT_EQ(kxDrawCallCounter, 3u);
    int missing = 0;
    for (int i = 0; i < count; ++i)
        if (pixelFromBottom(i % width_, i / width_) != Rgba{255, 255, 255, 255}) {
            ADD_FAILURE() << "sprite " << i << " is not drawn";
            // Stops after five missing sprites to keep the failure output short.
            if (++missing == 5)
                break;
        }
    // The pixel just after the last sprite stays the cleared black, so no extra quad was drawn.
    EXPECT_EQ(pixelFromBottom(count % width_, count / width_), (Rgba{0, 0, 0, 255}));
}

} // namespace
