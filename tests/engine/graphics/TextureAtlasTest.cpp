/*
 * Tests for KxTextureAtlas built without a texture, reading its quads and index buffer directly.
 * Quads are told apart by one coordinate, and tests check the order of ids after inserts, updates,
 * moves, removals and resizes. A randomised test compares the atlas's own per-draw-call count of
 * quads that are not opaque white against a count made by inspecting every quad. The last tests
 * check the assertions and the capacity limit set by 16-bit indices.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/graphics/KxTextureAtlas.h"
#include "engine/support/KxDrawCalls.h"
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

// Returns the ids of the quads in use, in order; slots past totalQuads are not read.
std::vector<float> ids(const KxTextureAtlas& atlas)
{
    std::vector<float> out;
    for (uint32_t i = 0; i < atlas.totalQuads(); ++i)
        out.push_back(atlas.quads()[i].tl.vertices.x);
    return out;
}

// Appends each id at the end, so the quads sit in the given order.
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
    // Each quad's four vertices form two triangles, 0 1 2 and 3 2 1, offset by 4 per quad.
    EXPECT_EQ(first, (std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    // Capacity 29 gives 29 x 6 = 174 indices; the last one, at 173, is the final 1 of quad 28's
    // second triangle: 28 x 4 + 1 = 113.
    EXPECT_EQ(atlas->indices()[173], 28 * 4 + 1);
    EXPECT_EQ(atlas->totalQuads(), 0u);
}

TEST(TextureAtlas, UpdateInsertMoveAndRemove)
{
    auto atlas = KxTextureAtlas::textureAtlasWithTexture(nullptr, 10);
    // Updating index 5 of an empty atlas brings indices 0 to 5 into use, and the five slots before
    // it read as id 0.
    atlas->updateQuad(quad(5), 5);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 0, 0, 0, 0, 5}));

    atlas = atlasWith(10, {1, 2, 3});
    atlas->insertQuad(quad(9), 0);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{9, 1, 2, 3}));

    atlas = atlasWith(10, {0, 1, 2, 3, 4});
    // Moves the quad at 4 to 1, shifting the quads at 1 to 3 up by one; the move back restores the
    // order.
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
    // Shrinking to 2 drops the quads past the new capacity.
    ASSERT_TRUE(atlas->resizeCapacity(2));
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1}));
    ASSERT_TRUE(atlas->resizeCapacity(40));
    EXPECT_EQ(atlas->capacity(), 40u);
    // Growing writes indices for every new quad: quad 39's six indices start at 6 x 39, and the
    // sixth is 39 x 4 + 1 = 157.
    EXPECT_EQ(atlas->indices()[6 * 39 + 5], 39 * 4 + 1);
    EXPECT_EQ(ids(*atlas), (std::vector<float>{0, 1}));
}

kxV3F_C4B_T2F_Quad colouredQuad(float id, kxColor4B corner)
{
    kxV3F_C4B_T2F_Quad q = quad(id);
    q.tl.colors = q.tr.colors = q.br.colors = {255, 255, 255, 255};
    q.bl.colors = corner;
    return q;
}

// Per draw call, its quads in use that are not opaque white, found by looking at each.
std::vector<uint32_t> nonWhiteByLooking(const KxTextureAtlas& atlas)
{
    // Keeps one count per draw call, rounding the capacity up so a partly filled last call still
    // gets a slot.
    std::vector<uint32_t> counts((atlas.capacity() + kKxQuadsPerDrawCall - 1) / kKxQuadsPerDrawCall);
    const kxColor4B white{255, 255, 255, 255};
    for (uint32_t i = 0; i < atlas.totalQuads(); ++i) {
        const kxV3F_C4B_T2F_Quad& q = atlas.quads()[i];
        // A quad counts if any corner differs from opaque white.
        counts[i / kKxQuadsPerDrawCall] +=
            !(q.tl.colors == white && q.bl.colors == white && q.tr.colors == white && q.br.colors == white);
    }
    return counts;
}

std::vector<uint32_t> nonWhiteAsKept(const KxTextureAtlas& atlas)
{
    std::vector<uint32_t> counts;
    for (uint32_t call = 0; call * kKxQuadsPerDrawCall < atlas.capacity(); ++call)
        counts.push_back(atlas.nonWhiteQuadsInCall(call));
    return counts;
}

TEST(TextureAtlas, KeepsEachCallsCountOfQuadsNotOpaqueWhiteAsQuadsChange)
{
    // Three calls' worth; quads come, go and move across the calls' edges, a few of them
    // tinted or translucent, and writes past the end bring the quads between into use.
    auto atlas = KxTextureAtlas::textureAtlasWithTexture(nullptr, 3 * kKxQuadsPerDrawCall - 100);
    // A fixed seed gives the same operations on every run, so a failing step can be replayed.
    std::mt19937 random(7);
    auto below = [&](uint32_t n) { return uint32_t(random() % n); };
    auto anyQuad = [&](float id) {
        const kxColor4B corners[] = {{255, 255, 255, 255}, {255, 255, 255, 254}, {255, 0, 255, 255}};
        // About one quad in a hundred gets a bottom-left corner of alpha 254 or magenta, so both
        // translucency and tint are counted.
        return colouredQuad(id, below(100) == 0 ? corners[1 + below(2)] : corners[0]);
    };
    // Fills two calls' worth at random positions before the mixed operations start.
    while (atlas->totalQuads() < 2 * kKxQuadsPerDrawCall)
        atlas->insertQuad(anyQuad(0), below(atlas->totalQuads() + 1));
    for (int step = 0; step < 2000; ++step) {
        const uint32_t total = atlas->totalQuads();
        const uint32_t op = below(10);
        // Inserts when the atlas is empty, or three times in ten when there is room; when full,
        // those draws fall through to removal. Updates may target total or total + 1, capped at
        // the last slot, which brings the slots up to there into use.
        if (total == 0 || (op < 3 && total < atlas->capacity()))
            atlas->insertQuad(anyQuad(float(step)), below(total + 1));
        else if (op < 6)
            atlas->removeQuadAtIndex(below(total));
        else if (op < 8)
            atlas->insertQuadFromIndex(below(total), below(total));
        else
            atlas->updateQuad(anyQuad(float(step)), std::min(atlas->capacity() - 1, below(total + 2)));
        // Checked after every step, so the first step and operation that break the count are
        // reported.
        ASSERT_EQ(nonWhiteAsKept(*atlas), nonWhiteByLooking(*atlas)) << "step " << step << ", operation " << op;
    }
    // Capacity Q + 5 leaves two calls, and their counts must still match the quads that survive.
    ASSERT_TRUE(atlas->resizeCapacity(kKxQuadsPerDrawCall + 5));
    EXPECT_EQ(nonWhiteAsKept(*atlas), nonWhiteByLooking(*atlas));
    atlas->removeAllQuads();
    // After everything is removed, both calls count zero.
    EXPECT_EQ(nonWhiteAsKept(*atlas), (std::vector<uint32_t>{0, 0}));
}

TEST(TextureAtlas, RefusesMisuse)
{
    auto atlas = atlasWith(3, {0, 1, 2});
    // The atlas is full, so every insert asserts; index 3 is past the last valid one for update,
    // remove and move.
    EXPECT_THROW(atlas->insertQuad(quad(3), 0), KxAssertionError);  // "invalid totalQuads"
    EXPECT_THROW(atlas->insertQuad(quad(3), 3), KxAssertionError);
    EXPECT_THROW(atlas->updateQuad(quad(3), 3), KxAssertionError);
    EXPECT_THROW(atlas->removeQuadAtIndex(3), KxAssertionError);
    EXPECT_THROW(atlas->insertQuadFromIndex(3, 0), KxAssertionError);
}

TEST(TextureAtlas, RefusesCapacitiesSixteenBitIndicesCannotDraw)
{
    LogCapture log;
    // 16384 quads use vertices 0 to 65535, the most a 16-bit index holds; one more quad would need
    // vertex 65539.
    EXPECT_TRUE(KxTextureAtlas::textureAtlasWithTexture(nullptr, 16384));
    EXPECT_FALSE(KxTextureAtlas::textureAtlasWithTexture(nullptr, 16385));
    auto atlas = atlasWith(4, {0, 1});
    // A failed resize leaves the atlas empty with capacity 0 instead of keeping its old quads.
    EXPECT_FALSE(atlas->resizeCapacity(20000));
    EXPECT_EQ(atlas->capacity(), 0u);
    EXPECT_EQ(atlas->totalQuads(), 0u);
    EXPECT_TRUE(log.hasError("16-bit"));
}

} // namespace
