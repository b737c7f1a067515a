/*
 * Tests tiled-grid effects that hide, move, shrink, shake or lift whole tiles. Each test runs an
 * effect with runAt and reads tiles through tiledGrid(). It compares each tile with the untouched
 * originalTile of the same or another position, using the small quad helpers below. Random effects
 * are made repeatable either by a seed or by resetting the C rand state with srand before they
 * run.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/effects/KxFadeOutTiles.h"
#include "engine/effects/KxJumpTiles3D.h"
#include "engine/effects/KxShakyTiles3D.h"
#include "engine/effects/KxShuffleTiles.h"
#include "engine/effects/KxSplit.h"
#include "engine/effects/KxTurnOffTiles.h"
#include "engine/effects/KxWavesTiles3D.h"
#include "tests/engine/effects/EffectTestSupport.h"

// The node's window is 320 x 480 pixels: a 4 x 4 grid has tiles of 80 x 120 pixels.
using KxTileEffectsTest = EffectTest;

namespace {


// A tile counts as off when all four corners have been moved to the origin.
bool isOff(const kxQuad3& q)
{
    for (const kxVertex3F& c : {q.bl, q.br, q.tl, q.tr})
        if (c.x != 0 || c.y != 0 || c.z != 0)
            return false;
    return true;
}

void expectQuad(const kxQuad3& actual, const kxQuad3& expected, float tolerance = 1e-3f)
{
    expectVertex(actual.bl, expected.bl.x, expected.bl.y, expected.bl.z, tolerance);
    expectVertex(actual.br, expected.br.x, expected.br.y, expected.br.z, tolerance);
    expectVertex(actual.tl, expected.tl.x, expected.tl.y, expected.tl.z, tolerance);
    expectVertex(actual.tr, expected.tr.x, expected.tr.y, expected.tr.z, tolerance);
}

// Takes the quad by value and returns a shifted copy, leaving the caller's quad unchanged.
kxQuad3 moved(kxQuad3 q, float dx, float dy, float dz = 0)
{
    for (kxVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) {
        c->x += dx;
        c->y += dy;
        c->z += dz;
    }
    return q;
}

}  // namespace

TEST_F(KxTileEffectsTest, TurnOffTilesHidesTheFirstTilesOfTheOrder)
{
    auto turnOff = runAt(KxTurnOffTiles::actionWithSeed(7, {4, 4}, 1), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_FALSE(isOff(tiledGrid()->tile({i, j})));
    turnOff->update(0.5f);
    const std::vector<int>& order = turnOff->tilesOrder();
    ASSERT_EQ(order.size(), 16u);
    for (size_t k = 0; k < 16; ++k) {
        // Order entries number tiles column by column: entry m is tile (m / 4, m % 4) on a grid 4
        // rows high.
        kxGridSize pos{order[k] / 4, order[k] % 4};
        // At progress 0.5, half of the 16 tiles, the first 8 in the order, are off, and the rest
        // keep their original corners.
        EXPECT_EQ(isOff(tiledGrid()->tile(pos)), k < 8) << k;
        if (k >= 8)
            expectQuad(tiledGrid()->tile(pos), tiledGrid()->originalTile(pos));
    }
    turnOff->update(1);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(isOff(tiledGrid()->tile({i, j})));
}

TEST_F(KxTileEffectsTest, SeedsReplayTheOrderAndMinusOneKeepsTheGeneratorGoing)
{
    // Each call runs a new shuffle and returns a copy of its tile order.
    auto orderOf = [&](int seed) { return runAt(KxShuffleTiles::actionWithSeed(seed, {4, 4}, 1), 0)->tilesOrder(); };
    std::vector<int> first = orderOf(5);
    EXPECT_EQ(orderOf(5), first);
    EXPECT_NE(orderOf(6), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // The order is a permutation of 0..15, so every tile appears exactly once.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(sorted[size_t(k)], k);

    srand(99);
    std::vector<int> unseeded = orderOf(-1);
    // Seed -1 does not reseed but draws from the running rand state, so two runs in a row differ,
    // and resetting srand(99) replays the first order.
    EXPECT_NE(orderOf(-1), unseeded);
    srand(99);
    EXPECT_EQ(orderOf(-1), unseeded);
    // The turn-off effect draws its order the same way.
    srand(99);
    EXPECT_EQ(runAt(KxTurnOffTiles::actionWithSeed(-1, {4, 4}, 1), 0)->tilesOrder(), unseeded);
}

TEST_F(KxTileEffectsTest, ShuffleMovesEveryTileOntoItsTarget)
{
    auto shuffle = runAt(KxShuffleTiles::actionWithSeed(3, {4, 4}, 1), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            expectQuad(tiledGrid()->tile({i, j}), tiledGrid()->originalTile({i, j}));
    shuffle->update(1);
    const std::vector<int>& order = shuffle->tilesOrder();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            int m = order[size_t(i * 4 + j)];
            kxGridSize target{m / 4, m % 4};
            // getDelta is the offset in cells from tile (i, j) to its target; at full progress the
            // tile covers the target's original corners.
            EXPECT_EQ(shuffle->getDelta({i, j}), (kxGridSize{target.x - i, target.y - j}));
            expectQuad(tiledGrid()->tile({i, j}), tiledGrid()->originalTile(target));
        }
    // Halfway: whole pixels of half the way.
    shuffle->update(0.5f);
    kxGridSize delta = shuffle->getDelta({1, 2});
    // The shift is delta * progress * tile size (80 x 120), cut to whole pixels by the int
    // conversion.
    expectQuad(tiledGrid()->tile({1, 2}), moved(tiledGrid()->originalTile({1, 2}), float(int(delta.x * 0.5f * 80)),
                                                float(int(delta.y * 0.5f * 120))));
}

TEST_F(KxTileEffectsTest, FadeOutTopRightSweepsShrinkingTiles)
{
    auto fade = runAt(KxFadeOutTRTiles::actionWithSize({4, 4}, 1), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            expectQuad(tiledGrid()->tile({i, j}), tiledGrid()->originalTile({i, j}));
    fade->update(1);
    // At the end of a top-right sweep the bottom-left tile is off entirely.
    EXPECT_TRUE(isOff(tiledGrid()->tile({0, 0})));
    float d = std::pow(6.0f / 8, 6.0f);
    // For tile (3, 3) at the end, testFunc gives 0.75 to the sixth power, about 0.178, the share
    // of its size the tile keeps.
    EXPECT_NEAR(fade->testFunc({3, 3}, 1), 0.178f, 1e-3f);
    // A tile is 80 x 120 pixels, so its half sizes are 40 and 60. Each corner moves in by half
    // size * (1 - d), shrinking the tile about its centre to 80 * d by 120 * d.
    float hx = 40 * (1 - d), hy = 60 * (1 - d);
    kxQuad3 shrunk = tiledGrid()->originalTile({3, 3});
    shrunk.bl.x += hx, shrunk.bl.y += hy, shrunk.br.x -= hx, shrunk.br.y += hy;
    shrunk.tl.x += hx, shrunk.tl.y -= hy, shrunk.tr.x -= hx, shrunk.tr.y -= hy;
    expectQuad(tiledGrid()->tile({3, 3}), shrunk);
}

TEST_F(KxTileEffectsTest, FadeOutDistancesOfEachSweep)
{
    auto bl = KxFadeOutBLTiles::actionWithSize({4, 4}, 1);
    auto up = KxFadeOutUpTiles::actionWithSize({4, 4}, 1);
    auto down = KxFadeOutDownTiles::actionWithSize({4, 4}, 1);
    EXPECT_EQ(bl->testFunc({0, 0}, 0.5f), 1);
    EXPECT_FLOAT_EQ(bl->testFunc({2, 2}, 0.5f), 1);
    EXPECT_FLOAT_EQ(bl->testFunc({3, 3}, 0.5f), std::pow(4.0f / 6, 6.0f));
    EXPECT_EQ(up->testFunc({1, 3}, 0), 1);
    EXPECT_FLOAT_EQ(up->testFunc({1, 1}, 0.5f), std::pow(0.5f, 6.0f));
    EXPECT_EQ(down->testFunc({1, 0}, 1), 1);
    EXPECT_FLOAT_EQ(down->testFunc({1, 3}, 0.5f), std::pow(2.0f / 3, 6.0f));

    // The vertical sweeps shrink tiles in height only.
    runAt(up, 0.5f);
    // Row 1 keeps 0.5 to the sixth power of its height, so each horizontal edge moves in by 60 *
    // (1 - 0.5^6) while the x values stay put.
    float hy = 60 * (1 - std::pow(0.5f, 6.0f));
    kxQuad3 shrunk = tiledGrid()->originalTile({2, 1});
    shrunk.bl.y += hy, shrunk.br.y += hy, shrunk.tl.y -= hy, shrunk.tr.y -= hy;
    expectQuad(tiledGrid()->tile({2, 1}), shrunk);
    // At the same progress row 0 is already off and row 3 still whole.
    EXPECT_TRUE(isOff(tiledGrid()->tile({2, 0})));
    expectQuad(tiledGrid()->tile({2, 3}), tiledGrid()->originalTile({2, 3}));
}

TEST_F(KxTileEffectsTest, SplitsSlideAlternateRowsAndColumnsApart)
{
    runAt(KxSplitCols::actionWithCols(3, 1), 1);
    // The split actions pick their own grid: 3 columns by 1 row.
    ASSERT_EQ(tiledGrid()->gridSize(), (kxGridSize{3, 1}));
    // At full progress columns 0 and 2 slide down by the window height of 480 and column 1 slides
    // up.
    expectQuad(tiledGrid()->tile({0, 0}), moved(tiledGrid()->originalTile({0, 0}), 0, -480));
    expectQuad(tiledGrid()->tile({1, 0}), moved(tiledGrid()->originalTile({1, 0}), 0, 480));
    expectQuad(tiledGrid()->tile({2, 0}), moved(tiledGrid()->originalTile({2, 0}), 0, -480));

    runAt(KxSplitRows::actionWithRows(2, 1), 0.5f);
    ASSERT_EQ(tiledGrid()->gridSize(), (kxGridSize{1, 2}));
    // Rows slide sideways: at 0.5 each has moved half the 320 width, row 0 left and row 1 right.
    expectQuad(tiledGrid()->tile({0, 0}), moved(tiledGrid()->originalTile({0, 0}), -160, 0));
    expectQuad(tiledGrid()->tile({0, 1}), moved(tiledGrid()->originalTile({0, 1}), 160, 0));
}

TEST_F(KxTileEffectsTest, ShakyTilesDrawXThenYThenZOfTheFourCorners)
{
    srand(11);
    runAt(KxShakyTiles3D::actionWithRange(5, true, {1, 1}, 1), 0.5f);
    srand(11);
    float offsets[12];
    for (float& o : offsets)
        o = float(rand() % 10 - 5);
    kxQuad3 expected = tiledGrid()->originalTile({0, 0});
    kxVertex3F* corners[4] = {&expected.bl, &expected.br, &expected.tl, &expected.tr};
    for (int c = 0; c < 4; ++c) {
        // The effect draws the four x offsets first, then four y, then four z, with corners in the
        // order bl, br, tl, tr.
        corners[c]->x += offsets[c];
        corners[c]->y += offsets[4 + c];
        corners[c]->z += offsets[8 + c];
    }
    expectQuad(tiledGrid()->tile({0, 0}), expected);
}

TEST_F(KxTileEffectsTest, ShatteredTilesFlyOnceAndStay)
{
    srand(1);
    auto shatter = runAt(KxShatteredTiles3D::actionWithRange(20, false, {4, 4}, 1), 0);
    // flown is a copy, so it keeps the positions from progress 0 while the grid goes on changing.
    std::vector<kxVertex3F> flown = tiledGrid()->vertices();
    const std::vector<kxVertex3F>& base = tiledGrid()->originalVertices();
    EXPECT_TRUE(std::any_of(flown.begin(), flown.end(), [&](const kxVertex3F& v) {
        // The vertex's position within flown gives the index of its matching base vertex.
        const kxVertex3F& b = base[size_t(&v - flown.data())];
        return v.x != b.x || v.y != b.y;
    }));
    shatter->update(0.5f);
    shatter->update(1);
    for (size_t k = 0; k < flown.size(); ++k)
        expectVertex(tiledGrid()->vertices()[k], flown[k].x, flown[k].y, flown[k].z, 0);
}

TEST_F(KxTileEffectsTest, WavesTilesStayFlatAndJumpTilesAlternate)
{
    runAt(KxWavesTiles3D::actionWithWaves(1, 10, {4, 4}, 1), 0.25f);
    kxQuad3 tile = tiledGrid()->tile({1, 2});
    // Tile (1, 2) starts at x 80 and y 240, and the test adds these into the phase. All four
    // corners share one z, so the tile lifts but stays flat.
    float z = float(std::sin(std::numbers::pi / 2 + (240 + 80) * 0.01) * 10);
    expectQuad(tile, moved(tiledGrid()->originalTile({1, 2}), 0, 0, z));

    auto jump = runAt(KxJumpTiles3D::actionWithJumps(1, 8, {2, 2}, 1), 0.25f);
    // At 0.25, tiles with an even i + j rise by the amplitude of 8, while tile (0, 1), with an odd
    // sum, drops by 8.
    EXPECT_NEAR(tiledGrid()->tile({0, 0}).tr.z, 8, 1e-3f);
    EXPECT_NEAR(tiledGrid()->tile({1, 1}).bl.z, 8, 1e-3f);
    EXPECT_NEAR(tiledGrid()->tile({0, 1}).tl.z, -8, 1e-3f);
    jump->setAmplitudeRate(0.5f);
    auto copy = kxRefCast<KxJumpTiles3D>(jump->copy());
    // A copy keeps the amplitude of 8 but not the changed amplitude rate, which starts again at 1.
    EXPECT_EQ(copy->amplitudeRate(), 1.0f);
    EXPECT_EQ(copy->amplitude(), 8);
}
