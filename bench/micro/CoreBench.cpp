// The engine's per-frame bookkeeping at scale: scheduler ticks, the action manager's pass and
// node visits, each over 10 000 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/micro/BenchGL.h"
#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxRepeatForever.h"
#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"

namespace {

constexpr int kTargets = 10000;
constexpr float kFrame = 1.0f / 60;

// Both update and tick only bump ticks_, so the scheduler's own bookkeeping is nearly all that
// gets timed.
class Counter : public KxNode {
public:
    void update(float) override { ++ticks_; }
    void tick(float) { ++ticks_; }
    int ticks_ = 0;
};

std::vector<KxRef<Counter>> counters(int n)
{
    std::vector<KxRef<Counter>> made;
    for (int i = 0; i < n; ++i)
        made.push_back(kxMake<Counter>());
    return made;
}

void BM_SchedulerTickUpdates(benchmark::State& state)
{
    // Purged before the run, so the benchmark starts from a fresh scheduler. Purged again at the
    // end, before targets is destroyed, so no freed target stays scheduled.
    KxScheduler::purgeSharedScheduler();
    KxScheduler* scheduler = KxScheduler::sharedScheduler();
    auto targets = counters(kTargets);
    for (size_t i = 0; i < targets.size(); ++i)
        scheduler->scheduleUpdateForTarget(targets[i].get(), int(i % 3) - 1, false);
    for (auto _ : state)
        scheduler->tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kTargets);
    KxScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_SchedulerTickUpdates);

void BM_SchedulerTickTimers(benchmark::State& state)
{
    KxScheduler::purgeSharedScheduler();
    KxScheduler* scheduler = KxScheduler::sharedScheduler();
    auto targets = counters(kTargets);
    for (auto& target : targets)
        scheduler->scheduleSelector(&Counter::tick, target.get(), 0, false);
    for (auto _ : state)
        scheduler->tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kTargets);
    KxScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_SchedulerTickTimers);

// range(0) targets with range(1) actions each, every one a never-ending move.
void BM_ActionManagerUpdate(benchmark::State& state)
{
    KxActionManager::purgeSharedManager();
    KxScheduler::purgeSharedScheduler();
    KxActionManager* manager = KxActionManager::sharedManager();
    std::vector<KxRef<KxNode>> nodes;
    // range(0) nodes, each carrying range(1) actions.
    for (int64_t i = 0; i < state.range(0); ++i) {
        nodes.push_back(KxNode::node());
        for (int64_t k = 0; k < state.range(1); ++k) {
            // The repeat never ends, so the number of running actions stays the same from one
            // iteration to the next.
            auto move = KxRepeatForever::actionWithAction(KxMoveBy::actionWithDuration(1, KxPointMake(10, 5)));
            manager->addAction(move.get(), nodes.back().get(), false);
        }
    }
    for (auto _ : state)
        manager->update(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    // Actions are removed before the managers are purged and before nodes releases its nodes.
    manager->removeAllActions();
    KxActionManager::purgeSharedManager();
    KxScheduler::purgeSharedScheduler();
}
// Both argument pairs give 10 000 actions: one per node over 10 000 nodes, or 100 on each of 100
// nodes.
BENCHMARK(BM_ActionManagerUpdate)->Args({kTargets, 1})->Args({100, 100});

// A root with 100 children of 99 children each: 10 001 nodes, every one moved and turned.
void BM_NodeVisit(benchmark::State& state)
{
    // Visiting draws, so this needs the headless GL.
    if (!benchGL()) {
        state.SkipWithError("no headless GL");
        return;
    }
    auto root = KxNode::node();
    for (int i = 0; i < 100; ++i) {
        auto branch = KxNode::node();
        branch->setPosition(KxPointMake(float(i), 1));
        for (int k = 0; k < 99; ++k) {
            auto leaf = KxNode::node();
            leaf->setPosition(KxPointMake(1, float(k)));
            leaf->setRotation(float(k));
            // Mixed z orders (k % 5 here, i % 7 for branches) keep children from all sharing one
            // z.
            branch->addChild(leaf.get(), k % 5);
        }
        root->addChild(branch.get(), i % 7);
    }
    for (auto _ : state)
        root->visit();
    // 1 root + 100 branches + 100 × 99 leaves = 10 001.
    state.SetItemsProcessed(state.iterations() * 10001);
}
BENCHMARK(BM_NodeVisit);

} // namespace
