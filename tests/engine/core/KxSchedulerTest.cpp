/*
 * Tests the shared KxScheduler through a probe target that logs every update and timer call into
 * one vector of names, so each test can compare the whole call order at once. Every test starts
 * and ends with the shared scheduler purged, so registrations never carry from one test to the
 * next. The tests check ordering by priority, time scaling, how interval timers add up elapsed
 * time, and pausing. They also check changes made from inside callbacks, purging during a tick,
 * calls that throw KxAssertionError, and retain counts that show which references the scheduler
 * holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KxScheduler.h"
#include "engine/core/KxTimer.h"
#include "platform/KxAssert.h"

namespace {

using Log = std::vector<std::string>;

// A target that logs its update and its two timer callbacks and may run a hook in each.
struct SchedulerProbe : KxUpdateTarget {
    SchedulerProbe(Log* log, std::string name) : log(log), name(std::move(name)) {}
    Log* log;
    std::string name;
    std::vector<float> updates, fires;
    // Each hook runs after its call has been logged, so tests can reschedule, unschedule or purge
    // from inside a callback and still see that call in the log.
    std::function<void(SchedulerProbe&)> onUpdate, onFire, onOther;

    // Runs once per tick for each update registration; dt is the delta after time scaling.
    void update(float dt) override
    {
        log->push_back(name);
        updates.push_back(dt);
        if (onUpdate)
            onUpdate(*this);
    }
    // Registered as a timer selector. fires records each delta the timer passes, which lets tests
    // check accumulated and dropped time.
    void fire(float dt)
    {
        log->push_back(name + ".fire");
        fires.push_back(dt);
        if (onFire)
            onFire(*this);
    }
    // A second selector on the same target, used to show that other timers of a target keep
    // running when one is removed.
    void other(float)
    {
        log->push_back(name + ".other");
        if (onOther)
            onOther(*this);
    }
};

class KxSchedulerTest : public testing::Test {
protected:
    void SetUp() override { KxScheduler::purgeSharedScheduler(); }
    void TearDown() override { KxScheduler::purgeSharedScheduler(); }

    // Each probe writes into the fixture's log. The returned KxRef is the test's own reference, so
    // a retainCount of 1 means the scheduler holds none.
    KxRef<SchedulerProbe> probe(const std::string& name) { return kxMake<SchedulerProbe>(&log, name); }
    KxScheduler* scheduler() { return KxScheduler::sharedScheduler(); }

    Log log;
};

}  // namespace

TEST_F(KxSchedulerTest, UpdatesRunByPriorityThenRegistrationOrder)
{
    // Priorities run ascending, and equal priorities run in registration order: e(-3), b(-1),
    // c(0), then a(5) before d(5) because a was registered first.
    const std::pair<const char*, int> registrations[] = {{"a", 5}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -3}};
    std::vector<KxRef<SchedulerProbe>> probes;
    for (auto [name, priority] : registrations) {
        probes.push_back(probe(name));
        scheduler()->scheduleUpdateForTarget(probes.back(), priority, false);
    }
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"e", "b", "c", "a", "d"}));
}

TEST_F(KxSchedulerTest, UpdatesRunBeforeTimersAndTimeScaleAppliesToBoth)
{
    auto p = probe("p");
    scheduler()->scheduleUpdateForTarget(p, 0, false);
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 0, false);
    scheduler()->setTimeScale(0.5f);
    // With time scale 0.5, a tick of 1/60 reaches update as 1/120.
    scheduler()->tick(1.0f / 60);
    scheduler()->tick(1.0f / 60);
    EXPECT_EQ(log, (Log{"p", "p.fire", "p", "p.fire"}));
    EXPECT_FLOAT_EQ(p->updates[0], 1.0f / 120);
    // The first timer call drops its delta; the second gets the scaled one.
    EXPECT_EQ(p->fires[0], 0);
    EXPECT_FLOAT_EQ(p->fires[1], 1.0f / 120);
}

TEST_F(KxSchedulerTest, IntervalTimersFireOnAccumulatedTimeWithoutCarry)
{
    struct Case {
        float interval;
        std::vector<int> firingTicks;
        float firedWith;
    };
    // With ticks of 0.25, the first call adds nothing, so elapsed time reaches 1.0 on tick 5. It
    // resets to zero and reaches 1.0 again on tick 9. For 0.3, elapsed time reaches 0.5 on tick 3
    // and the 0.2 excess is dropped, so firing repeats every two ticks with 0.5. Interval 0 fires
    // on every tick.
    const Case cases[] = {{1.0f, {5, 9}, 1.0f}, {0.3f, {3, 5, 7, 9}, 0.5f}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.25f}};
    for (const Case& c : cases) {
        // Each case starts from an empty scheduler so timers from the previous case cannot fire.
        KxScheduler::purgeSharedScheduler();
        auto p = probe("p");
        scheduler()->scheduleSelector(&SchedulerProbe::fire, p, c.interval, false);
        std::vector<int> fired;
        for (int tick = 1; tick <= 9; ++tick) {
            size_t before = p->fires.size();
            scheduler()->tick(0.25f);
            if (p->fires.size() > before)
                fired.push_back(tick);
        }
        EXPECT_EQ(fired, c.firingTicks) << c.interval;
        // The delta passed to fire is the accumulated elapsed time, not the tick's delta.
        EXPECT_FLOAT_EQ(p->fires.back(), c.firedWith) << c.interval;
    }
}

// Elapsed time is 0.25 after two ticks, because the first is dropped. Rescheduling keeps it and
// only sets the interval to 0.5, so the third tick reaches 0.5 and fires once with 0.5.
TEST_F(KxSchedulerTest, RescheduleOnlyChangesTheInterval)
{
    auto p = probe("p");
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 1.0f, false);
    scheduler()->tick(0.25f);
    scheduler()->tick(0.25f);
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 0.5f, false);
    scheduler()->tick(0.25f);
    EXPECT_EQ(p->fires, (std::vector<float>{0.5f}));
    // One reference beyond the test's own: scheduling the same selector again added no second hold
    // on the target.
    EXPECT_EQ(p->retainCount(), 2u);
}

// The first tick adds nothing and the second adds 0.5. While paused, neither updates nor the
// timer's elapsed time advance. After resuming, one 0.5 tick brings elapsed time to 1.0 and fires.
TEST_F(KxSchedulerTest, PauseFreezesElapsedTime)
{
    auto p = probe("p");
    scheduler()->scheduleUpdateForTarget(p, 0, false);
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 1.0f, false);
    scheduler()->tick(0.25f);
    scheduler()->tick(0.5f);
    scheduler()->pauseTarget(p);
    for (int i = 0; i < 10; ++i)
        scheduler()->tick(0.5f);
    EXPECT_TRUE(p->fires.empty());
    EXPECT_EQ(p->updates.size(), 2u);
    scheduler()->resumeTarget(p);
    scheduler()->tick(0.5f);
    EXPECT_EQ(p->fires, (std::vector<float>{1.0f}));
    EXPECT_EQ(p->updates.size(), 3u);
}

TEST_F(KxSchedulerTest, TimerRemovedInItsOwnCallbackFinishesThePass)
{
    auto p = probe("p");
    // The timer removes itself during its first call. Its sibling timer still runs in that pass
    // and the next, and fire never runs again.
    p->onFire = [this](SchedulerProbe& self) { scheduler()->unscheduleSelector(&SchedulerProbe::fire, &self); };
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 0, false);
    scheduler()->scheduleSelector(&SchedulerProbe::other, p, 0, false);
    scheduler()->tick(0.1f);
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"p.fire", "p.other", "p.other"}));
}

TEST_F(KxSchedulerTest, TargetEmptiedDuringItsPassIsReleasedAfterIt)
{
    {
        auto p = probe("p");
        p->onFire = [this](SchedulerProbe& self) { scheduler()->unscheduleAllSelectorsForTarget(&self); };
        scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 0, false);
        scheduler()->scheduleSelector(&SchedulerProbe::other, p, 0, false);
    }
    // The scheduler holds the last reference: the probe must outlive its own callback.
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"p.fire"}));

    auto q = probe("q");
    q->onFire = [this](SchedulerProbe& self) {
        scheduler()->unscheduleSelector(&SchedulerProbe::fire, &self);
        scheduler()->scheduleSelector(&SchedulerProbe::other, &self, 0, false);
    };
    scheduler()->scheduleSelector(&SchedulerProbe::fire, q, 0, false);
    scheduler()->tick(0.1f);
    scheduler()->tick(0.1f);
    // The timer added in the pass runs in it (the count is read again) and the entry stays.
    EXPECT_EQ(log, (Log{"p.fire", "q.fire", "q.other", "q.other"}));
    // The scheduler still holds q through the timer added from inside the callback.
    EXPECT_EQ(q->retainCount(), 2u);
}

TEST_F(KxSchedulerTest, OtherTargetsChangedDuringTheTimerPass)
{
    auto a = probe("a"), c = probe("c"), late = probe("late");
    SchedulerProbe* b = nullptr;
    {
        auto owned = probe("b");
        b = owned.get();
        scheduler()->scheduleSelector(&SchedulerProbe::fire, a, 0, false);
        scheduler()->scheduleSelector(&SchedulerProbe::fire, owned, 0, false);
        scheduler()->scheduleSelector(&SchedulerProbe::fire, c, 0, false);
    }
    // b's element goes (and b with it, the scheduler held its last reference); the walk must
    // go on to c without reading it. A newcomer joins the end of the order in the same pass.
    a->onFire = [&](SchedulerProbe& self) {
        // b is unscheduled before the walk reaches it, and with its element gone the walk
        // continues to c.
        scheduler()->unscheduleSelector(&SchedulerProbe::fire, b);
        scheduler()->scheduleSelector(&SchedulerProbe::fire, late, 0, false);
        // Clearing the hook stops later calls to a from unscheduling or adding again.
        self.onFire = nullptr;
    };
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"a.fire", "c.fire", "late.fire"}));
}

// a's update removes the next entry and then a itself. b and c still run in the same walk, and
// neither removed entry runs again.
TEST_F(KxSchedulerTest, UpdatesChangedDuringTheUpdateWalk)
{
    auto a = probe("a"), b = probe("b"), c = probe("c"), joiner = probe("joiner");
    {
        auto doomed = probe("doomed");
        a->onUpdate = [&, target = doomed.get()](SchedulerProbe&) {
            scheduler()->unscheduleUpdateForTarget(target);
            scheduler()->unscheduleUpdateForTarget(a);
        };
        scheduler()->scheduleUpdateForTarget(a, 0, false);
        scheduler()->scheduleUpdateForTarget(doomed, 0, false);
    }
    scheduler()->scheduleUpdateForTarget(b, 0, false);
    // c, the last entry, registers a newcomer: it lands behind the running entry and waits.
    c->onUpdate = [&](SchedulerProbe& self) {
        // Registering in the last entry's callback does not add the newcomer to the current walk.
        scheduler()->scheduleUpdateForTarget(joiner, 0, false);
        self.onUpdate = nullptr;
    };
    scheduler()->scheduleUpdateForTarget(c, 0, false);
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    log.clear();
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"b", "c", "joiner"}));
    // Only the test's reference remains, so removing an update registration releases the
    // scheduler's hold on its target.
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(KxSchedulerTest, UpdateRemovingItselfAsLastReference)
{
    {
        auto p = probe("p");
        // Setting name after unscheduling itself shows the target is still alive until its own
        // callback returns, even though the scheduler held the last reference.
        p->onUpdate = [this](SchedulerProbe& self) {
            scheduler()->unscheduleUpdateForTarget(&self);
            self.name = "still alive";
        };
        scheduler()->scheduleUpdateForTarget(p, 0, false);
    }
    scheduler()->tick(0.1f);
    scheduler()->tick(0.1f);
    // The second tick logs nothing: the registration and the probe are both gone.
    EXPECT_EQ(log, (Log{"p"}));
}

TEST_F(KxSchedulerTest, PurgeDuringTickWaitsForTheTickToEnd)
{
    auto a = probe("a"), b = probe("b");
    // Purging from inside a callback does not cut the tick short: b is still updated after a.
    a->onUpdate = [](SchedulerProbe&) { KxScheduler::purgeSharedScheduler(); };
    KxScheduler* old = scheduler();
    old->scheduleUpdateForTarget(a, 0, false);
    old->scheduleUpdateForTarget(b, 0, false);
    old->tick(0.1f);
    EXPECT_EQ(log, (Log{"a", "b"}));
    // After the tick, the purged scheduler has released a, and sharedScheduler() still answers
    // with time scale 1.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(scheduler()->timeScale(), 1);
}

TEST_F(KxSchedulerTest, Refusals)
{
    auto p = probe("p");
    // The target is registered paused. A later selector registered unpaused for the same target is
    // refused with the message checked below.
    scheduler()->scheduleSelector(&SchedulerProbe::fire, p, 0, true);
    try {
        scheduler()->scheduleSelector(&SchedulerProbe::other, p, 0, false);
        FAIL();
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(),
                     "KxScheduler. Trying to schedule a selector with a pause value different than the target");
    }
    // An empty selector or a null target is refused when scheduling.
    EXPECT_THROW(scheduler()->scheduleSelector(KxSelector(), p, 0, true), KxAssertionError);
    EXPECT_THROW(scheduler()->scheduleSelector(&SchedulerProbe::fire, nullptr, 0, true), KxAssertionError);

    // An empty selector with no target returns quietly. The same empty selector with a target
    // throws.
    scheduler()->unscheduleSelector(KxSelector(), nullptr);
    try {
        scheduler()->unscheduleSelector(KxSelector(), p);
        FAIL();
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Selector MUST not be NULL");
    }
    EXPECT_THROW(scheduler()->unscheduleSelector(&SchedulerProbe::fire, nullptr), KxAssertionError);
    EXPECT_THROW(scheduler()->pauseTarget(nullptr), KxAssertionError);
    // Constructing a scheduler directly, instead of through the shared one, is refused.
    EXPECT_THROW(kxMake<KxScheduler>(), KxAssertionError);

    // Timers are made by scheduleSelector only.
    KxRef<KxTimer> timer = KxTimer::timerWithTarget(p, &SchedulerProbe::fire);
    // Each call that takes a KxTimer object throws with the message listed beside it, even for a
    // timer built with timerWithTarget.
    const struct {
        std::function<void()> call;
        const char* message;
    } unsupported[] = {
        {[&] { scheduler()->scheduleTimer(timer); }, "Not implemented. Use scheduleSelector:forTarget:"},
        {[&] { scheduler()->unscheduleTimer(timer); }, "Not implemented. Use unscheduleSelector:forTarget:"},
        {[&] { scheduler()->unscheduleAllTimers(); }, "Not implemented. Use unscheduleAllSelectors"},
    };
    for (const auto& c : unsupported) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const KxAssertionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// p is registered twice, at priorities 0 and 3, so one tick logs p(0), q(0), p(3).
TEST_F(KxSchedulerTest, SecondUpdateRegistrationCallsTwiceUntilBothAreRemoved)
{
    auto p = probe("p"), q = probe("q");
    scheduler()->scheduleUpdateForTarget(p, 0, false);
    scheduler()->scheduleUpdateForTarget(q, 0, false);
    scheduler()->scheduleUpdateForTarget(p, 3, false);
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"p", "q", "p"}));

    // Each call reaches one registration: one pause leaves one call a frame.
    scheduler()->pauseTarget(p);
    log.clear();
    scheduler()->tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p"), 1);
    scheduler()->resumeTarget(p);

    // Each unschedule removes one of p's two registrations: after the first, p is still called
    // once a tick, and after the second, only q runs.
    scheduler()->unscheduleUpdateForTarget(p);
    log.clear();
    scheduler()->tick(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p"), 1);
    scheduler()->unscheduleUpdateForTarget(p);
    log.clear();
    scheduler()->tick(0.1f);
    EXPECT_EQ(log, (Log{"q"}));
    // Only the test's reference is left, so each registration's hold was released.
    EXPECT_EQ(p->retainCount(), 1u);
}

// The description shows the timer's address as eight hex digits, the target's class as the runtime
// names it, and the selector's given name.
TEST_F(KxSchedulerTest, TimerDescriptionNamesTargetClassAndSelector)
{
    auto p = probe("p");
    KxRef<KxTimer> timer = KxTimer::timerWithTarget(p, KxSelector(&SchedulerProbe::fire, "fire"), 2);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "<KxTimer = %08X | target:(anonymous namespace)::SchedulerProbe selector:(fire)>",
                  unsigned(uintptr_t(timer.get())));
    EXPECT_EQ(timer->description(), expected);
}

// unscheduleAllSelectors removes update registrations and timers for every target, paused or not.
// The retain counts return to 1 and a long tick logs nothing.
TEST_F(KxSchedulerTest, UnscheduleAllReleasesEveryTarget)
{
    auto a = probe("a"), b = probe("b");
    scheduler()->scheduleUpdateForTarget(a, -2, false);
    scheduler()->scheduleSelector(&SchedulerProbe::fire, a, 1, false);
    scheduler()->scheduleSelector(&SchedulerProbe::fire, b, 1, true);
    scheduler()->scheduleUpdateForTarget(b, 4, false);
    scheduler()->unscheduleAllSelectors();
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
    scheduler()->tick(5);
    EXPECT_TRUE(log.empty());
}
