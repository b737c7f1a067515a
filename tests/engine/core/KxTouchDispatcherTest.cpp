/*
 * Tests KxTouchDispatcher with Recorder delegates that implement both the per-touch (targeted) and
 * per-set (standard) interfaces, and log each call as "name:phase:ids". A touch's id is the
 * integer x of its location. A table-driven test registers delegates, plays a script of touch
 * events and compares the log with the expected calls. It also compares the final registrations,
 * as printed by registrations(), including changes requested from inside callbacks. Further tests
 * check refused registrations and retain counts, and when standard delegates receive the
 * platform's own set rather than a copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/KxTouchDispatcher.h"
#include "platform/KxAssert.h"

namespace {

using platform::Touch;
using platform::TouchSet;

// Logs every call as "name:phase:touches". Targeted delegates claim the touches listed in
// `claims` (all when it is "*"); `react` runs inside each call, with the phase name.
struct Recorder : KxObject, KxStandardTouchDelegate, KxTargetedTouchDelegate {
    std::string name;
    std::string claims = "*";
    std::vector<std::string>* log = nullptr;
    std::function<void(Recorder&, const std::string& phase)> react;

    // Scripts create touch digit d at x = d, so every id is one character and a set's ids
    // concatenate to strings such as "12".
    static std::string id(const Touch* t) { return std::to_string(int(t->locationInView().x)); }
    void record(const std::string& phase, const std::string& ids)
    {
        log->push_back(name + ":" + phase + ":" + ids);
        if (react)
            react(*this, phase);
    }
    void recordSet(const std::string& phase, const TouchSet& set)
    {
        std::string ids;
        for (const auto& t : set)
            ids += id(t);
        record(phase, ids);
    }

    bool kxTouchBegan(Touch* t, const platform::Event&) override
    {
        record("began", id(t));
        // claims matches by substring: "12" claims touches 1 and 2, "" claims none, and "*" claims
        // all.
        return claims == "*" || claims.find(id(t)) != std::string::npos;
    }
    void kxTouchMoved(Touch* t, const platform::Event&) override { record("moved", id(t)); }
    void kxTouchEnded(Touch* t, const platform::Event&) override { record("ended", id(t)); }
    void kxTouchCancelled(Touch* t, const platform::Event&) override { record("cancelled", id(t)); }
    void kxTouchesBegan(const TouchSet& s, const platform::Event&) override { recordSet("Began", s); }
    void kxTouchesMoved(const TouchSet& s, const platform::Event&) override { recordSet("Moved", s); }
    void kxTouchesEnded(const TouchSet& s, const platform::Event&) override { recordSet("Ended", s); }
    void kxTouchesCancelled(const TouchSet& s, const platform::Event&) override { recordSet("Cancelled", s); }
};

class KxTouchDispatcherTest : public testing::Test {
protected:
    void SetUp() override { KxTouchDispatcher::purgeSharedDispatcher(); }
    void TearDown() override { KxTouchDispatcher::purgeSharedDispatcher(); }
};

// Registrations as "T:a,b S:c" (targeted, then standard, in dispatch order).
std::string registrations(const KxTouchDispatcher* d, std::map<const KxTouchDelegate*, std::string>& names)
{
    // Handlers whose delegate is missing from names print as empty strings, because operator[]
    // inserts an empty name. A comma follows every handler except the one equal to back().
    std::string out = "T:";
    for (const auto& h : d->targetedHandlers())
        out += names[h->delegate()] + (h == d->targetedHandlers().back() ? "" : ",");
    out += " S:";
    for (const auto& h : d->standardHandlers())
        out += names[h->delegate()] + (h == d->standardHandlers().back() ? "" : ",");
    return out;
}

}  // namespace

// Every case runs on the shared dispatcher. Targeted delegates get one call per touch, and
// standard delegates get one call per event with the set of touches left after swallowing.
TEST_F(KxTouchDispatcherTest, DispatchOrderClaimsSwallowingAndDeferredChanges)
{
    // A delegate registered as: 't' targeted (priority, swallows) or 's' standard (priority).
    struct Registration {
        std::string name;
        char kind;
        int priority;
        bool swallows;
        std::string claims;
    };
    struct Case {
        const char* what;
        std::vector<Registration> delegates;
        // Touch events: 'b' began, 'm' moved, 'e' ended, 'c' cancelled followed by the touches
        // (digits); "off" and "on" switch dispatchEvents.
        std::vector<std::string> script;
        std::vector<std::string> calls;
        std::string finalRegistrations;
        // Optional callback behaviour, set up on the named recorders.
        std::function<void(std::map<std::string, KxRef<Recorder>>&)> behave = nullptr;
    };
    auto* d = KxTouchDispatcher::sharedDispatcher();
    // Case order checks: ascending priority with the newest first among equals; swallowing removes
    // a claimed touch from what later delegates see; refused and finished touches are no longer
    // tracked; touches begun with dispatch off are never claimed. Then comes how removals and
    // additions made inside callbacks take effect once the event ends.
    const Case cases[] = {
        {"targeted before standard, ascending priority, newest first among equals",
         {{"A", 't', 5, false, "*"}, {"B", 't', -1, false, "*"}, {"C", 's', 0, false, ""}, {"D", 's', 0, false, ""}},
         {"b1", "e1"},
         {"B:began:1", "A:began:1", "D:Began:1", "C:Began:1", "B:ended:1", "A:ended:1", "D:Ended:1", "C:Ended:1"},
         "T:B,A S:D,C"},
        {"a swallowing delegate keeps its touch; the other of two reaches the standard delegates alone",
         {{"M", 't', -128, true, "1"}, {"N", 't', 0, false, "*"}, {"S", 's', 0, false, ""}},
         {"b12", "m12", "c12"},
         {"M:began:1", "M:began:2", "N:began:2", "S:Began:2", "M:moved:1", "N:moved:2", "S:Moved:2",
          "M:cancelled:1", "N:cancelled:2", "S:Cancelled:2"},
         "T:M,N S:S"},
        {"a refused touch is never followed; a finished touch is forgotten",
         {{"R", 't', 0, true, "2"}},
         {"b1", "m1", "e1", "b2", "e2", "m2"},
         {"R:began:1", "R:began:2", "R:ended:2"},
         "T:R S:"},
        {"touches that began while dispatch was off are not claimed later",
         {{"A", 't', 0, true, "*"}, {"S", 's', 0, false, ""}},
         {"off", "b1", "on", "m1", "e1"},
         {"S:Moved:1", "S:Ended:1"},
         "T:A S:S"},
        {"a delegate removing itself while its touch ends is served to the end of the event",
         {{"A", 't', 0, false, "*"}, {"B", 't', 1, false, "*"}, {"S", 's', 0, false, ""}},
         {"b1", "e1", "b2"},
         {"A:began:1", "B:began:1", "S:Began:1", "A:ended:1", "B:ended:1", "S:Ended:1", "B:began:2", "S:Began:2"},
         "T:B S:S",
         [&](auto& r) {
             // A has priority 0 and B has 1, so A is called first for touch 1. B and S still get
             // the end of the event, and only B and S see touch 2.
             r["A"]->react = [&](Recorder& self, const std::string& phase) {
                 if (phase == "ended") {
                     d->removeDelegate(&self);
                     ASSERT_EQ(d->targetedHandlers().size(), 2u) << "removal must wait for the event's end";
                 }
             };
         }},
        {"a modal added and removed in one callback is gone afterwards",
         {{"S", 's', 0, false, ""}},
         {"b1", "e1"},
         {"S:Began:1", "S:Ended:1"},
         "T: S:S",
         [&](auto& r) {
             // The modal is held only by the lambda's capture and the dispatcher, and it never
             // appears in the final registrations.
             auto modal = kxMake<Recorder>();
             r["S"]->react = [&d, modal](Recorder&, const std::string& phase) {
                 if (phase == "Began") {
                     d->addTargetedDelegate(modal, -2147483647, true);
                     d->removeDelegate(modal.get());
                 }
             };
         }},
        {"removed and added again in one callback stays registered, at its new place",
         {{"S", 's', 0, false, ""}, {"T", 's', 0, false, ""}},
         {"b1", "e1"},
         {"T:Began:1", "S:Began:1", "S:Ended:1", "T:Ended:1"},
         "T: S:S,T",
         [&](auto& r) {
             // T is newest among equal priorities, so it begins first. Its re-registration at
             // priority 1 places it after S for the end of the touch.
             r["T"]->react = [&](Recorder& self, const std::string& phase) {
                 if (phase == "Began") {
                     d->removeDelegate(&self);
                     d->addStandardDelegate(&self, 1);
                 }
             };
         }},
        {"a registered delegate asking to be added, then removed, in one event ends up removed",
         {{"A", 't', 0, false, "*"}, {"S", 's', 0, false, ""}},
         {"b1", "e1", "b2"},
         {"A:began:1", "S:Began:1", "S:Ended:1", "S:Began:2"},
         "T: S:S",
         [&](auto& r) {
             // The pending add and removal cancel out to a removal: A gets no end call and the
             // final list has no targeted handler.
             r["A"]->react = [&](Recorder& self, const std::string& phase) {
                 if (phase == "began") {
                     d->addTargetedDelegate(&self, -5, true);
                     d->removeDelegate(&self);
                 }
             };
         }},
        {"a registered delegate added again during an event moves to its new priority",
         {{"A", 't', 0, false, "*"}, {"B", 't', 5, false, "*"}, {"S", 's', 0, false, ""}},
         {"b1", "e1", "b2"},
         {"A:began:1", "B:began:1", "S:Began:1", "B:ended:1", "S:Ended:1", "B:began:2", "A:began:2"},
         "T:B,A S:S",
         [&](auto& r) {
             // Re-adding moves A behind B at priority 9. Its claim on touch 1 does not carry over,
             // so only B gets the end of touch 1.
             r["A"]->react = [&](Recorder& self, const std::string& phase) {
                 if (phase == "began")
                     d->addTargetedDelegate(&self, 9, true);
             };
         }},
        {"removing everything during an event keeps what was added after it",
         {{"S", 's', 0, false, ""}, {"A", 't', 0, false, "*"}},
         {"b1"},
         {"A:began:1", "S:Began:1"},
         "T: S:S",
         [&](auto& r) {
             // S was already registered, so it is added back after the removal and is the only
             // handler left.
             r["A"]->react = [&](Recorder&, const std::string&) {
                 d->removeAllDelegates();
                 d->addStandardDelegate(r["S"], 0);
             };
         }},
    };

    // Each case clears the registrations and turns dispatching on, so cases do not depend on one
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->removeAllDelegates();
        d->setDispatchEvents(true);
        std::vector<std::string> log;
        std::map<std::string, KxRef<Recorder>> recorders;
        std::map<const KxTouchDelegate*, std::string> names;
        for (const Registration& reg : c.delegates) {
            auto r = kxMake<Recorder>();
            r->name = reg.name;
            r->claims = reg.claims;
            r->log = &log;
            recorders[reg.name] = r;
            // names is keyed by the delegate pointer as KxTouchDelegate*, the type registrations()
            // reads back from the handlers.
            names[static_cast<KxTouchDelegate*>(r.get())] = reg.name;
            if (reg.kind == 't')
                d->addTargetedDelegate(r, reg.priority, reg.swallows);
            else
                d->addStandardDelegate(r, reg.priority);
        }
        // Behaviours are attached after registration, so the hooks only run on touch events.
        if (c.behave)
            c.behave(recorders);

        std::map<char, KxRef<Touch>> touches;
        for (const std::string& step : c.script) {
            if (step == "off" || step == "on") {
                d->setDispatchEvents(step == "on");
                continue;
            }
            TouchSet set;
            for (char id : step.substr(1)) {
                // A Touch object is created only on a began step. Later steps reuse the same
                // object, which is how the dispatcher recognises a touch it is tracking.
                if (step[0] == 'b')
                    touches[id] = kxMake<Touch>(KxPoint{float(id - '0'), 0}, 0);
                set.push_back(touches[id]);
            }
            // The event carries the same set that is passed beside it.
            platform::Event event{0, set};
            switch (step[0]) {
            case 'b': d->touchesBegan(set, event); break;
            case 'm': d->touchesMoved(set, event); break;
            case 'e': d->touchesEnded(set, event); break;
            default: d->touchesCancelled(set, event); break;
            }
        }
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(registrations(d, names), c.finalRegistrations);
    }
}

TEST_F(KxTouchDispatcherTest, RegistrationRefusalsAndRetention)
{
    auto* d = KxTouchDispatcher::sharedDispatcher();
    auto r = kxMake<Recorder>();
    d->addTargetedDelegate(r, 0, true);
    // A second targeted registration of the same delegate throws, while one targeted and one
    // standard registration are allowed.
    EXPECT_THROW(d->addTargetedDelegate(r, 3, false), KxAssertionError);
    d->addStandardDelegate(r, 0);  // once as each kind is fine
    // Three references: the test's own plus one for each of the two registrations.
    EXPECT_EQ(r->retainCount(), 3u) << "each registration holds the delegate";
    EXPECT_THROW(d->addStandardDelegate(nullptr, 0), KxAssertionError);
    EXPECT_THROW(KxTouchDispatcher(), KxAssertionError) << "a second dispatcher";
    try {
        d->setPriority(5, r.get());
        ADD_FAILURE() << "priorities are fixed at registration";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Set priority no implemented yet. Don't forget to report this bug!");
    }

    // One removal drops both the targeted and the standard registration and releases both holds.
    d->removeDelegate(r.get());
    EXPECT_TRUE(d->targetedHandlers().empty());
    EXPECT_TRUE(d->standardHandlers().empty());
    EXPECT_EQ(r->retainCount(), 1u);
    // Removing a delegate that is not registered, or a null one, returns without throwing.
    d->removeDelegate(r.get());  // not registered: nothing happens
    d->removeDelegate(nullptr);
}

TEST_F(KxTouchDispatcherTest, SetsAreCopiedOnlyWhenSwallowingCanShrinkThem)
{
    struct SetProbe : KxObject, KxStandardTouchDelegate {
        const TouchSet* seen = nullptr;
        // Only the address is kept and compared; the set is never read after the call.
        void kxTouchesBegan(const TouchSet& s, const platform::Event&) override { seen = &s; }
    };
    auto* d = KxTouchDispatcher::sharedDispatcher();
    auto probe = kxMake<SetProbe>();
    d->addStandardDelegate(probe, 0);
    TouchSet set{kxMake<Touch>(KxPoint{1, 0}, 0)};
    d->touchesBegan(set, {0, set});
    // With no targeted delegates, the standard delegate receives the very set the platform passed.
    EXPECT_EQ(probe->seen, &set) << "no targeted delegates: the platform's own set";

    auto modal = kxMake<Recorder>();
    std::vector<std::string> log;
    modal->name = "M";
    modal->log = &log;
    // The modal claims no touches, yet registering it makes the standard delegate receive a copy,
    // so the copy depends on the registration and not on any claim.
    modal->claims = "";
    d->addTargetedDelegate(modal, 0, true);
    d->touchesBegan(set, {0, set});
    EXPECT_NE(probe->seen, &set);
}
