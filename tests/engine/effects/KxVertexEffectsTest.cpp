/*
 * Checks each grid vertex effect's formula by running an action at a chosen time and comparing
 * chosen vertices of its 3D grid with values worked out by hand. The shared EffectTest fixture
 * supplies runAt, which takes an action and a time and hands the action back, grid3D with the
 * current and original vertices addressed as (column, row), and expectVertex for the comparison.
 * Several tests then change a setting, update again and compare the new vertices, and some check
 * what copy() keeps and which bad arguments throw.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/effects/KxFlip3D.h"
#include "engine/effects/KxLens3D.h"
#include "engine/effects/KxLiquid.h"
#include "engine/effects/KxPageTurn3D.h"
#include "engine/effects/KxRipple3D.h"
#include "engine/effects/KxShaky3D.h"
#include "engine/effects/KxTwirl.h"
#include "engine/effects/KxWaves.h"
#include "engine/effects/KxWaves3D.h"
#include "engine/support/KxException.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"
#include "tests/engine/effects/EffectTestSupport.h"

// The node's window is 320 x 480 pixels: a 4 x 4 sheet has points every 80 x 120 pixels.
using KxVertexEffectsTest = EffectTest;

namespace {


}  // namespace

TEST_F(KxVertexEffectsTest, Waves3DLiftsEachPointByItsPhase)
{
    // At time 0 only the position term is left: (x + y) * 0.01 is 2.0 at (1, 1), where x = 80 and
    // y = 120, and 4.8 at (3, 2), where both are 240.
    auto waves = runAt(KxWaves3D::actionWithWaves(2, 10, {4, 4}, 1), 0);
    expectVertex(grid3D()->vertex({0, 0}), 0, 0, 0);
    expectVertex(grid3D()->vertex({1, 1}), 80, 120, float(std::sin(2.0) * 10));
    // Halving the amplitude rate makes the lift at most 5 instead of 10.
    waves->setAmplitudeRate(0.5f);
    waves->update(0.125f);
    // Phase t * pi * waves * 2 = pi / 2.
    expectVertex(grid3D()->vertex({0, 0}), 0, 0, 5);
    expectVertex(grid3D()->vertex({3, 2}), 240, 240, float(std::sin(std::numbers::pi / 2 + 4.8) * 5));
}

TEST_F(KxVertexEffectsTest, Ripple3DFallsOffWithTheSquareOfTheDistanceLeft)
{
    // At t = 0.25 with one wave the phase is pi / 2; each vertex adds q * 0.1, where q is the
    // radius minus the distance, so 10 at the centre and 2 at 80 pixels off.
    runAt(KxRipple3D::actionWithPosition(kxp(160, 240), 100, 1, 20, {4, 4}, 1), 0.25f);
    // At the centre q = radius: full amplitude.
    expectVertex(grid3D()->vertex({2, 2}), 160, 240, float(std::sin(std::numbers::pi / 2 + 10) * 20));
    // 80 pixels off: q = 20, (q / radius)^2 = 0.04.
    expectVertex(grid3D()->vertex({1, 2}), 80, 240, float(std::sin(std::numbers::pi / 2 + 2) * 20 * 0.04));
    // 120 pixels off, beyond the radius: untouched.
    expectVertex(grid3D()->vertex({2, 1}), 160, 120, 0);
    expectVertex(grid3D()->vertex({0, 0}), 0, 0, 0);
}

TEST_F(KxVertexEffectsTest, Shaky3DDrawsNewIntegerOffsetsFromTheSharedGenerator)
{
    auto shaky = KxShaky3D::actionWithRange(3, false, {2, 2}, 1);
    // Seeding before the run and again before the loop makes rand() repeat the effect's draws,
    // assuming it takes x then y for each vertex, columns outer and rows inner.
    srand(42);
    runAt(shaky, 0.5f);
    srand(42);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            kxVertex3F base = grid3D()->originalVertex({i, j});
            // rand() % 6 - 3 gives whole offsets from -3 to 2.
            float dx = float(rand() % 6 - 3), dy = float(rand() % 6 - 3);
            expectVertex(grid3D()->vertex({i, j}), base.x + dx, base.y + dy, 0);
        }
    // With z shaking on and range 1, z draws rand() % 2 - 1, so only -1 or 0 can appear.
    shaky = KxShaky3D::actionWithRange(1, true, {2, 2}, 1);
    runAt(shaky, 0);
    for (kxVertex3F v : grid3D()->vertices()) {
        EXPECT_TRUE(v.z == -1 || v.z == 0);
    }
    // A range of 0 is refused with an assertion.
    EXPECT_THROW(KxShaky3D::actionWithRange(0, false, {2, 2}, 1), KxAssertionError);
}

TEST_F(KxVertexEffectsTest, LiquidMovesOnlyTheInterior)
{
    // A 1 x 1 grid has only its four corners, all on the edge, so nothing may move.
    runAt(KxLiquid::actionWithWaves(1, 10, {1, 1}, 1), 0.3f);
    for (size_t k = 0; k < 4; ++k)
        expectVertex(grid3D()->vertices()[k], grid3D()->originalVertices()[k].x, grid3D()->originalVertices()[k].y, 0);

    runAt(KxLiquid::actionWithWaves(1, 10, {4, 4}, 1), 0.25f);
    expectVertex(grid3D()->vertex({0, 2}), 0, 240, 0);
    expectVertex(grid3D()->vertex({4, 4}), 320, 480, 0);
    // Vertex (1, 3) sits at 80, 360; each coordinate sways by its own original value times 0.01
    // added to the phase of pi / 2.
    expectVertex(grid3D()->vertex({1, 3}), float(80 + std::sin(std::numbers::pi / 2 + 0.8) * 10),
                 float(360 + std::sin(std::numbers::pi / 2 + 3.6) * 10), 0);
}

TEST_F(KxVertexEffectsTest, WavesSwayXByYThenYByTheNewX)
{
    struct Case {
        bool horizontal, vertical;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        // Trace values 1, 2 and 3 stand for vertical only, horizontal only and both.
        SCOPED_TRACE(c.horizontal * 2 + c.vertical);
        runAt(KxWaves::actionWithWaves(1, 10, c.horizontal, c.vertical, {4, 4}, 1), 0.25f);
        double x = 80, y = 120;
        if (c.vertical)
            x += std::sin(std::numbers::pi / 2 + y * 0.01) * 10;
        if (c.horizontal)
            y += std::sin(std::numbers::pi / 2 + x * 0.01) * 10;
        expectVertex(grid3D()->vertex({1, 1}), float(x), float(y), 0);
    }
}

TEST_F(KxVertexEffectsTest, TwirlTurnsPointsAboutThePosition)
{
    auto twirl = runAt(KxTwirl::actionWithPosition(kxp(160, 240), 1, 2, {4, 4}, 1), 0.5f);
    // The middle of the grid has r = 0: no turn.
    expectVertex(grid3D()->vertex({2, 2}), 160, 240, 0);
    // Point (0, 2): r = 2; a = 2 * cos(pi / 2 + pi) * 0.1 * 2 = 0.4 (up to rounding).
    double a = 2 * std::cos(std::numbers::pi / 2 + std::numbers::pi) * 0.2;
    // Vertex (0, 2) is 160 pixels left of the centre, so its offset is turned by a about the
    // position.
    expectVertex(grid3D()->vertex({0, 2}), float(160 + std::cos(a) * -160), float(240 + std::sin(a) * 160), 0);

    twirl->setAmplitudeRate(0.25f);
    auto copy = kxRefCast<KxTwirl>(twirl->copy());
    ASSERT_TRUE(copy);
    // The copy has an amplitude rate of 1 even though the original's was set to 0.25, while
    // amplitude and grid size carry over.
    EXPECT_EQ(copy->amplitudeRate(), 1.0f);
    EXPECT_EQ(copy->amplitude(), 2);
    EXPECT_EQ(copy->gridSize(), (kxGridSize{4, 4}));
}

TEST_F(KxVertexEffectsTest, LensComputesOncePerPosition)
{
    auto lens = runAt(KxLens3D::actionWithPosition(kxp(160, 240), 100, {4, 4}, 1), 0);
    // After its update the lens is no longer dirty.
    EXPECT_FALSE(lens->dirty());
    // The centre itself keeps its z; 80 pixels off: p = 0.2, R = 0.2^0.7 * 100, z = R * 0.7.
    expectVertex(grid3D()->vertex({2, 2}), 160, 240, 0);
    expectVertex(grid3D()->vertex({1, 2}), 80, 240, float(std::pow(0.2, 0.7) * 100 * 0.7));
    expectVertex(grid3D()->vertex({2, 1}), 160, 120, 0);

    grid3D()->setVertex({1, 2}, {1, 2, 3});
    // Setting the same position leaves the lens clean, so the update below keeps the hand-set
    // vertex 1, 2, 3.
    lens->setPosition(kxp(160, 240));
    lens->setLensEffect(0.5f);
    lens->update(0.5f);
    expectVertex(grid3D()->vertex({1, 2}), 1, 2, 3);

    // A new position marks the lens dirty and the next update recomputes every vertex: (1, 2) is
    // now the centre and flat, (2, 2) is 80 off with the new effect of 0.5.
    lens->setPosition(kxp(80, 240));
    EXPECT_TRUE(lens->dirty());
    lens->update(0.5f);
    expectVertex(grid3D()->vertex({1, 2}), 80, 240, 0);
    expectVertex(grid3D()->vertex({2, 2}), 160, 240, float(std::pow(0.2, 0.5) * 100 * 0.5));

    auto copy = kxRefCast<KxLens3D>(lens->copy());
    // The copy keeps the position but reports a lens effect of 0.7, not the 0.5 set on the
    // original.
    EXPECT_EQ(copy->lensEffect(), 0.7f);
    EXPECT_EQ(copy->position(), kxp(80, 240));
}

TEST_F(KxVertexEffectsTest, PageTurnStartsFlatAndEndsRolledOver)
{
    auto turn = runAt(KxPageTurn3D::actionWithSize({4, 4}, 1), 0);
    for (size_t k = 0; k < grid3D()->vertices().size(); ++k) {
        kxVertex3F base = grid3D()->originalVertices()[k];
        // At time 0 every vertex keeps its x and y and sits at z = 0.5, within 0.05.
        expectVertex(grid3D()->vertices()[k], base.x, base.y, 0.5f, 0.05f);
    }
    turn->update(1);
    // The page has rolled into the line x = 0 at the cone's axis, with nothing undefined.
    for (size_t k = 0; k < grid3D()->vertices().size(); ++k) {
        kxVertex3F base = grid3D()->originalVertices()[k];
        // The cone's apex has gone down to ay = -100 - 0.75^2 * 500.
        float R = std::sqrt(base.x * base.x + (base.y + 381.25f) * (base.y + 381.25f));
        // Each vertex ends on x = 0 at its distance R from the apex, shifted down by 381.25, with
        // z back at 0.5.
        expectVertex(grid3D()->vertices()[k], 0, R - 381.25f, 0.5f, 0.01f);
    }
}

TEST_F(KxVertexEffectsTest, FlipsTurnTheCornersOver)
{
    // At t = 1 only x and y are checked: sin(pi) in floats is a hair below 0, which floor
    // turns into a depth of 1.
    auto expectXY = [](kxVertex3F v, float x, float y) {
        EXPECT_NEAR(v.x, x, 1e-3f);
        EXPECT_NEAR(v.y, y, 1e-3f);
    };
    auto flipX = runAt(KxFlipX3D::actionWithDuration(1), 1);
    // At t = 1 the left corners have moved to x = 320 and the right ones to x = 0, y unchanged.
    expectXY(grid3D()->vertex({0, 0}), 320, 0);
    expectXY(grid3D()->vertex({1, 0}), 0, 0);
    expectXY(grid3D()->vertex({0, 1}), 320, 480);
    flipX->update(0.5f);
    // dx = 320 - 320 cos(pi / 4), dz = |floor(320 / 4)| = 80.
    float dx = float(320 - 320 * std::cos(std::numbers::pi / 4));
    expectVertex(grid3D()->vertex({0, 0}), dx, 0, 80);
    expectVertex(grid3D()->vertex({1, 1}), 320 - dx, 480, -80);

    // FlipY3D does the same across y: the bottom-left corner ends at the top and the top-right at
    // the bottom.
    runAt(KxFlipY3D::actionWithDuration(1), 1);
    expectXY(grid3D()->vertex({0, 0}), 0, 480);
    expectXY(grid3D()->vertex({1, 1}), 320, 0);

    try {
        // Any grid but 1 x 1 must throw a KxException naming FlipX3D with that reason.
        KxFlipX3D flip(kxGridSize{2, 1}, 1);
        ADD_FAILURE() << "no exception";
    } catch (const KxException& e) {
        EXPECT_EQ(e.name(), "FlipX3D");
        EXPECT_EQ(e.reason(), "Grid size must be (1,1)");
    }
}
