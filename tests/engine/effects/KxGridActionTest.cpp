/*
 * Tests grid actions, which on start install a grid of their own kind and size on the node, or
 * reuse the grid already there. They also cover the reuse and stop actions and the amplitude
 * wrappers that feed a rate into an inner effect. LiftEffect is a minimal vertex effect whose z
 * offset of t * 10 * rate makes each state checkable by number. It also records every rate it is
 * updated with. Refused cases are checked by the exception's name and reason through expectThrows.
 */
#include <cmath>
#include <functional>

#include "engine/actions/KxActionInstant.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/effects/KxAmplitude.h"
#include "engine/effects/KxAmplitudeActions.h"
#include "engine/effects/KxReuseGrid.h"
#include "engine/effects/KxStopGrid.h"
#include "engine/core/KxScheduler.h"
#include "engine/support/KxException.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/effects/EffectTestSupport.h"

namespace {

// Raises every vertex by t * 10 * amplitude rate from its base shape.
class LiftEffect : public KxGrid3DAction, public KxAmplitudeProtocol {
public:
    using KxGrid3DAction::KxGrid3DAction;
    void update(float t) override
    {
        rates.push_back(amplitudeRate_);
        // The loops use <= because a grid of x by y cells has (x + 1) * (y + 1) vertices.
        for (int i = 0; i <= gridSize_.x; ++i)
            for (int j = 0; j <= gridSize_.y; ++j) {
                kxVertex3F v = originalVertex({i, j});
                // Starting from originalVertex rather than the current vertex makes each update
                // independent of the last; on a reused grid the original is the shape the previous
                // effect left.
                v.z += t * 10 * amplitudeRate_;
                setVertex({i, j}, v);
            }
    }
    float amplitudeRate() const override { return amplitudeRate_; }
    void setAmplitudeRate(float rate) override { amplitudeRate_ = rate; }
    // The copy gets the size and duration but starts again at rate 1.
    KxRef<KxAction> copy() const override { return kxMake<LiftEffect>(gridSize_, duration_); }

    float amplitudeRate_ = 1;
    std::vector<float> rates;
};

class TileEffect : public KxTiledGrid3DAction {
public:
    using KxTiledGrid3DAction::KxTiledGrid3DAction;
    void update(float) override {}
};

template <class T>
void expectThrows(T call, const std::string& name, const std::string& reason)
{
    try {
        call();
        // Reached only when call returns normally; exceptions of other types are not caught and
        // end the test.
        ADD_FAILURE() << "no exception";
    } catch (const KxException& e) {
        EXPECT_EQ(e.name(), name);
        EXPECT_EQ(e.reason(), reason);
    }
}

}  // namespace

using KxGridActionTest = EffectTest;

TEST_F(KxGridActionTest, StartInstallsAnActiveGridOfTheActionsKindAndSize)
{
    runAt(kxMake<TileEffect>(kxGridSize{4, 3}, 1), 0);
    KxRef<KxGridBase> tiles = node->grid();
    ASSERT_TRUE(tiledGrid());
    EXPECT_TRUE(tiles->active());
    EXPECT_EQ(tiles->gridSize(), (kxGridSize{4, 3}));

    // A vertex effect over an active tile grid (no reuse) switches it off and replaces it.
    runAt(kxMake<LiftEffect>(kxGridSize{4, 3}, 1), 0.5f);
    // The old tile grid stays alive through the tiles reference, so its switched-off state can
    // still be read.
    EXPECT_FALSE(tiles->active());
    ASSERT_TRUE(grid3D());
    EXPECT_TRUE(grid3D()->active());
    // Cells are 320 / 4 = 80 by 480 / 3 = 160 pixels, and z = 0.5 * 10 * 1 = 5.
    expectVertex(grid3D()->vertex({1, 1}), 80, 160, 5);
}

TEST_F(KxGridActionTest, ReuseGridStartsTheNextEffectFromTheDeformedShape)
{
    runAt(kxMake<LiftEffect>(kxGridSize{15, 10}, 1), 1);
    KxGridBase* grid = node->grid();
    runAt(KxReuseGrid::actionWithTimes(1), 1);
    EXPECT_EQ(grid->reuseGrid(), 1);

    runAt(kxMake<LiftEffect>(kxGridSize{15, 10}, 1), 0.5f);
    EXPECT_EQ(node->grid(), grid);
    EXPECT_EQ(grid->reuseGrid(), 0);
    // The reused grid keeps the first effect's z of 10 as its base, so progress 0.5 adds 5 more: z
    // = 15. Cells are 320 / 15 wide and 480 / 10 = 48 high.
    expectVertex(grid3D()->vertex({3, 2}), 3 * 320.0f / 15, 2 * 48, 15);

    // With no reuses left a new flat grid replaces it.
    runAt(kxMake<LiftEffect>(kxGridSize{15, 10}, 1), 0.5f);
    EXPECT_NE(node->grid(), grid);
    expectVertex(grid3D()->vertex({3, 2}), 3 * 320.0f / 15, 2 * 48, 5);
}

TEST_F(KxGridActionTest, ReuseOfAnotherSizeKindOrOfAnInactiveGridIsRefused)
{
    const std::string reason = "Cannot reuse grid";
    runAt(kxMake<LiftEffect>(kxGridSize{15, 10}, 1), 1);
    node->grid()->setReuseGrid(1);
    // The three refusals are a size of 16 against 15, a tile grid against a 3D grid, and an
    // inactive grid.
    expectThrows([&] { runAt(kxMake<LiftEffect>(kxGridSize{16, 10}, 1), 0); }, "GridBase", reason);
    expectThrows([&] { runAt(kxMake<TileEffect>(kxGridSize{15, 10}, 1), 0); }, "GridBase", reason);
    node->grid()->setActive(false);
    expectThrows([&] { runAt(kxMake<LiftEffect>(kxGridSize{15, 10}, 1), 0); }, "GridBase", reason);
}

TEST_F(KxGridActionTest, ReuseAndStopIgnoreAMissingOrInactiveGrid)
{
    runAt(KxStopGrid::action(), 1);
    runAt(KxReuseGrid::actionWithTimes(2), 1);
    // Neither action creates a grid when the node has none.
    EXPECT_FALSE(node->grid());

    runAt(kxMake<LiftEffect>(kxGridSize{2, 2}, 1), 1);
    KxRef<KxGridBase> grid = node->grid();
    runAt(KxStopGrid::action(), 1);
    EXPECT_FALSE(grid->active());
    EXPECT_EQ(node->grid(), grid.get());
    runAt(KxReuseGrid::actionWithTimes(2), 1);
    // Reuse on an inactive grid leaves the count at 0 rather than setting it to 2.
    EXPECT_EQ(grid->reuseGrid(), 0);
}

TEST_F(KxGridActionTest, AbstractGridAndMissingAmplitudeThrow)
{
    expectThrows([&] { runAt(KxGridAction::actionWithSize({2, 2}, 1), 0); }, "GridBase",
                 "Abstract class needs implementation");
    auto delay = KxDelayTime::actionWithDuration(1);
    // A delay has no amplitude, so asking for its rate throws; the wrapper below is built without
    // error and throws only once it runs.
    expectThrows([&] { kxGetAmplitudeRate(delay.get()); }, "IntervalAction (Amplitude)",
                 "Abstract class needs implementation");
    auto wrapper = KxAccelAmplitude::actionWithAction(delay.get(), 1);
    expectThrows([&] { runAt(wrapper, 0.5f); }, "IntervalAction (Amplitude)", "Abstract class needs implementation");
}

TEST_F(KxGridActionTest, AmplitudeWrappersDriveTheInnerRate)
{
    struct Case {
        const char* name;
        std::function<KxRef<KxAmplitudeAction>(KxActionInterval*)> make;
        float rate;
        std::vector<float> expected;
    };
    // Expected rates: accel at rate 2 follows t squared (0.25 gives 0.0625), deccel follows (1 -
    // t) squared (0.25 gives 0.5625), and accel-deccel at rate 1 rises to 1 at the midpoint and
    // falls back to 0.
    const std::vector<float> times = {0, 0.25f, 0.5f, 0.75f, 1};
    const std::vector<Case> cases = {
        {"accel", [](KxActionInterval* a) { return KxAccelAmplitude::actionWithAction(a, 2); }, 2,
         {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {"deccel", [](KxActionInterval* a) { return KxDeccelAmplitude::actionWithAction(a, 2); }, 2,
         {1, 0.5625f, 0.25f, 0.0625f, 0}},
        {"accel-deccel", [](KxActionInterval* a) { return KxAccelDeccelAmplitude::actionWithAction(a, 2); }, 1,
         {0, 0.5f, 1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inner = kxMake<LiftEffect>(kxGridSize{2, 2}, 2);
        KxRef<KxAmplitudeAction> wrapper = c.make(inner.get());
        wrapper->setRate(c.rate);
        wrapper->startWithTarget(node.get());
        for (float t : times)
            wrapper->update(t);
        // One rate is recorded per wrapper update, so the inner effect is updated exactly once
        // each time.
        ASSERT_EQ(inner->rates.size(), c.expected.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(inner->rates[i], c.expected[i], 1e-6f);
        // The inner action runs on the wrapper's target with the wrapper's progress.
        expectVertex(grid3D()->vertex({0, 0}), 0, 0, 10 * c.expected.back());
    }
}

TEST_F(KxGridActionTest, ReverseRunsTheEffectBackwards)
{
    auto effect = kxMake<LiftEffect>(kxGridSize{2, 2}, 1);
    KxRef<KxFiniteTimeAction> reverse = effect->reverse();
    ASSERT_TRUE(reverse);
    runAt(reverse, 0.25f);
    // The reverse runs the effect from 1 back to 0: at 0.25 the effect stands at 0.75, so z = 7.5.
    // Vertex (1, 1) of a 2 x 2 grid is at 160, 240.
    expectVertex(grid3D()->vertex({1, 1}), 160, 240, 7.5f);

    auto wrapped = KxDeccelAmplitude::actionWithAction(effect.get(), 3);
    auto wrappedReverse = kxRefCast<KxDeccelAmplitude>(wrapped->reverse());
    ASSERT_TRUE(wrappedReverse);
    // The reversed wrapper keeps its class and the wrapper's own duration of 3, not the effect's
    // 1.
    EXPECT_EQ(wrappedReverse->duration(), 3);
}

TEST_F(KxGridActionTest, AnEffectWhoseGridCannotBeMadeEndsAtOnce)
{
    LogCapture log;
    node->onEnter();
    // A grid with zero columns cannot be built; LogCapture collects the error logged when it
    // fails.
    node->runAction(kxMake<LiftEffect>(kxGridSize{0, 2}, 1).get());
    KxScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_FALSE(node->grid());
    // After one tick the action is gone and the node is left without a grid.
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    node->onExit();
}
