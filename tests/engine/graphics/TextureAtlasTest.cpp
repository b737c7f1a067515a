#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/KxTextureAtlas.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"

namespace {

// A quad told apart by the x of its top-left corner.
kxV3F_C4B_T2F_Quad quad(float id)
{
    kxV3F_C4B_T2F_Quad q;
    q.tl.vertices.x = id;
    return q;
}

std::vector<float> ids(const KxTextureAtlas& atlas)
{
    std::vector<float> out;
    for (uint32_t i = 0; i < atlas.totalQuads(); ++i)
        out.push_back(atlas.quads()[i].tl.vertices.x);
    return out;
}

KxRef<KxTextureAtlas> atlasWith(uint32_t capacity, std::vector<float> quads)
{
    auto atlas = KxTextureAtlas::textureAtlasWithTexture(nullptr, capacity);
    for (float id : quads)
        atlas->insertQuad(quad(id), atlas->totalQuads());
    return atlas;
}

TEST(TextureAtlas, IndicesDrawTwoTrianglesPerQuad)
{
    auto atlas = KxTextureAtlas::textureAtlasWithTexture(nullptr, 29);
    std::vector<GLushort> first(atlas->indices(), atlas->indices() + 12);
    EXPECT_EQ(first, (std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(atlas->indices()[173], 28 * 4 + 1);
    EXPECT_EQ(atlas->totalQuads(), 0u);
}

TEST(TextureAtlas, UpdateInsertMoveAndRemove)
{
    auto atlas = KxTextureAtlas::textureAtlasWithTexture(nullptr, 10);
    atlas->updateQuad(quad(5), 5);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 0, 0, 0, 0, 5}));

    atlas = atlasWith(10, {1, 2, 3});
    atlas->insertQuad(quad(9), 0);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{9, 1, 2, 3}));

    atlas = atlasWith(10, {0, 1, 2, 3, 4});
    atlas->insertQuadFromIndex(4, 1);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 4, 1, 2, 3}));
    atlas->insertQuadFromIndex(1, 4);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1, 2, 3, 4}));

    atlas->removeQuadAtIndex(4);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1, 2, 3}));
    atlas->removeQuadAtIndex(1);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 2, 3}));
}

TEST(TextureAtlas, ResizeKeepsWhatFitsAndRewritesIndices)
{
    auto atlas = atlasWith(10, {0, 1, 2, 3, 4});
    ASSERT_TRUE(atlas->resizeCapacity(2));
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1}));
    ASSERT_TRUE(atlas->resizeCapacity(40));
    EXPECT_EQ(atlas->capacity(), 40u);
    EXPECT_EQ(atlas->indices()[6 * 39 + 5], 39 * 4 + 1);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1}));
}

TEST(TextureAtlas, RefusesMisuse)
{
    auto atlas = atlasWith(3, {0, 1, 2});
    EXPECT_THROW(atlas->insertQuad(quad(3), 0), KxAssertionError);  // "invalid totalQuads"
    EXPECT_THROW(atlas->insertQuad(quad(3), 3), KxAssertionError);
    EXPECT_THROW(atlas->updateQuad(quad(3), 3), KxAssertionError);
    EXPECT_THROW(atlas->removeQuadAtIndex(3), KxAssertionError);
    EXPECT_THROW(atlas->insertQuadFromIndex(3, 0), KxAssertionError);
}

TEST(TextureAtlas, RefusesCapacitiesSixteenBitIndicesCannotDraw)
{
    LogCapture log;
    EXPECT_TRUE(KxTextureAtlas::textureAtlasWithTexture(nullptr, 16384));
    EXPECT_FALSE(KxTextureAtlas::textureAtlasWithTexture(nullptr, 16385));
    auto atlas = atlasWith(4, {0, 1});
    EXPECT_FALSE(atlas->resizeCapacity(20000));
    EXPECT_EQ(atlas->capacity(), 0u);
    EXPECT_EQ(atlas->totalQuads(), 0u);
    EXPECT_TRUE(log.hasError("16-bit"));
}

} // namespace
