/*
 * Tests the shared action manager, used through nodes and directly. It checks the order in which a
 * frame steps targets and actions, when finished or removed actions are stopped and released, and
 * what removal and addition from inside a step do. It also covers pausing, tags and purging.
 * Probes write each start, step, stop and destruction into the fixture's log, so each test
 * compares an exact sequence, and TrackedNode shows when a node the test no longer holds is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/KxActionManager.h"
#include "engine/actions/KxVisibility.h"
#include "platform/KxAssert.h"

namespace {

using Log = std::vector<std::string>;

class ActionManager : public ActionTest {
protected:
    // A probe run on the node; the manager holds the only other reference.
    Probe* run(KxNode* node, float duration, const std::string& name)
    {
        KxRef<Probe> probe = kxMake<Probe>(duration, &log, name);
        node->runAction(probe);
        // The local reference goes at return, so the pointer is valid only while the manager keeps
        // the action; once it finishes or is removed, the probe is destroyed.
        return probe;
    }
    Log log;
};

TEST_F(ActionManager, StepsInOrderStopsFinishedActionsAndDropsThem)
{
    KxRef<KxNode> node = runningNode();
    run(node, 1, "a");
    run(node, 0.5f, "b");
    EXPECT_EQ(log, (Log{"a.start", "b.start"}));
    log.clear();
    // The first frame after a start steps at progress 0 without counting its dt. The next frame
    // adds 0.5 s, giving a 0.5/1 = 0.5 and b 0.5/0.5 = 1, so b is stopped and, having no other
    // owner, destroyed in the same pass.
    tick(0.1f);
    tick(0.5f);
    EXPECT_EQ(log, (Log{"a 0", "b 0", "a 0.5", "b 1", "b.stop", "b.dead"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    log.clear();
    tick(0.5f);
    EXPECT_EQ(log, (Log{"a 1", "a.stop", "a.dead"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManager, RemovedActionIsNeverStopped)
{
    KxRef<KxNode> node = runningNode();
    Probe* a = run(node, 1, "a");
    tick(0.1f);
    // Removal releases the action without calling stop(), so the log shows a.dead straight after
    // its one step and never a.stop.
    node->stopAction(a);
    EXPECT_EQ(log, (Log{"a.start", "a 0", "a.dead"}));
    // A null action is ignored, not refused.
    node->stopAction(nullptr);
}

TEST_F(ActionManager, ActionRemovingItselfLivesThroughItsStepAndIsNotStopped)
{
    bool dead = false;
    // detach hands the only reference to the raw pointer, so the test must release it; after that,
    // the running actions are what keep the node alive.
    KxNode* node = kxMake<TrackedNode>(&dead).detach();
    node->onEnter();
    Probe* a = run(node, 1, "a");
    a->onUpdate = [&] {
        node->stopAction(a);
        a->updates.push_back(-1);  // still alive here
        log.push_back("after removal");
    };
    Probe* b = run(node, 1, "b");
    node->release();  // the manager is the last owner
    log.clear();
    tick(0.1f);
    // The removed action lives to the end of its own step, where the manager lets it go, and b is
    // still stepped in the same pass. Only b now holds the node, so removing b destroys the node
    // at once.
    EXPECT_EQ(log, (Log{"a 0", "after removal", "a.dead", "b 0"}));
    EXPECT_FALSE(dead);
    node->stopAction(b);
    EXPECT_TRUE(dead);
}

TEST_F(ActionManager, RemovingAllActionsDuringAStepKeepsTheEntryToTheEndOfItsPass)
{
    bool dead = false;
    KxNode* node = kxMake<TrackedNode>(&dead).detach();
    node->onEnter();
    Probe* a = run(node, 1, "a");
    run(node, 1, "b");
    KxRef<KxNode> other = runningNode();
    run(other, 1, "c");
    a->onUpdate = [&] {
        // Everything is removed from inside a's step: b goes immediately, never stepped, and the
        // count reads 0 at once, but a and the node's entry are kept until the step and the pass
        // are over.
        node->stopAllActions();
        EXPECT_FALSE(dead);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    };
    node->release();
    log.clear();
    tick(0.1f);
    // b is not stepped, a is released after its step without a stop, the node after its pass.
    EXPECT_EQ(log, (Log{"a 0", "b.dead", "a.dead", "c 0"}));
    EXPECT_TRUE(dead);
}

TEST_F(ActionManager, ActionsRemovedBeforeOrAddedDuringThePassDoNotUpsetIt)
{
    KxRef<KxNode> node = runningNode();
    Probe* a = run(node, 1, "a");
    Probe* b = run(node, 1, "b");
    run(node, 1, "c");
    KxRef<KxNode> later = runningNode();
    // once makes the callback act only on b's first update.
    b->onUpdate = [&, once = true]() mutable {
        if (!std::exchange(once, false))
            return;
        node->stopAction(a);
        run(node, 1, "d");
        run(later, 1, "e");
    };
    log.clear();
    tick(0.1f);
    // a had already been stepped when it was removed, so removing it only releases it. d, added to
    // the node mid-pass, and e, on a target that had no entry yet, log their starts inside
    // runAction and are both stepped in this same pass, after c.
    EXPECT_EQ(log, (Log{"a 0", "b 0", "a.dead", "d.start", "e.start", "c 0", "d 0", "e 0"}));
}

TEST_F(ActionManager, FinishedTargetIsReleasedAfterItsLastAction)
{
    bool dead = false;
    KxNode* node = kxMake<TrackedNode>(&dead).detach();
    node->onEnter();
    run(node, 0.5f, "a");
    node->release();
    // The progress goes 0, then 0.4/0.5 = 0.8, so the action still runs and holds the node. The
    // third frame brings it to 1, which finishes it, and the node's last reference goes with it.
    tick(0.1f);
    tick(0.4f);
    EXPECT_FALSE(dead);
    tick(0.1f);
    EXPECT_TRUE(dead);
}

TEST_F(ActionManager, PausedFlagCountsOnlyForATargetWithoutActions)
{
    KxRef<KxNode> node = KxNode::node();
    // With no entry for the node, pauseTarget leaves nothing behind, and a is added unpaused. b's
    // paused flag is then ignored because the entry already exists.
    manager()->pauseTarget(node);  // no entry: nothing to pause
    // Actions added straight to the manager run even though node never entered; it is runAction
    // that ties actions to the node's running state.
    manager()->addAction(kxMake<Probe>(1, &log, "a"), node, false);
    manager()->addAction(kxMake<Probe>(1, &log, "b"), node, true);
    log.clear();
    tick(0.1f);
    EXPECT_EQ(log, (Log{"a 0", "b 0"}));

    KxRef<KxNode> paused = KxNode::node();
    // paused has no entry yet, so here the flag takes effect and c waits for resumeTarget; its
    // first step after resuming is at 0.
    manager()->addAction(kxMake<Probe>(1, &log, "c"), paused, true);
    log.clear();
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"a 0.1", "b 0.1", "a 0.2", "b 0.2"}));
    manager()->resumeTarget(paused);
    log.clear();
    tick(0.1f);
    EXPECT_EQ(log, (Log{"a 0.3", "b 0.3", "c 0"}));

    // The older names do the same.
    manager()->pauseAllActionsForTarget(node);
    // While node is paused only c steps, and a and b go on at 0.4, so the paused frame does not
    // advance them.
    log.clear();
    tick(0.1f);
    EXPECT_EQ(log, (Log{"c 0.1"}));
    manager()->resumeAllActionsForTarget(node);
    log.clear();
    tick(0.1f);
    EXPECT_EQ(log, (Log{"a 0.4", "b 0.4", "c 0.2"}));
}

TEST_F(ActionManager, NodeActionsArePausedWhileItIsNotRunningAndGoneAfterCleanup)
{
    KxRef<KxNode> node = KxNode::node();
    Probe* a = run(node, 1, "a");
    tick(0.1f);
    tick(0.1f);
    // Actions run on a node that has not entered are paused, so two frames pass with no update.
    EXPECT_TRUE(a->updates.empty());
    node->onEnter();
    tick(0.1f);
    tick(0.25f);
    node->onExit();
    // After onExit this 0.25 s frame is skipped, which is why the progress reads 0, 0.25, 0.5
    // across the three frames that stepped.
    tick(0.25f);
    node->onEnter();
    tick(0.25f);
    EXPECT_EQ(a->updates, (std::vector<float>{0, 0.25f, 0.5f}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    log.clear();
    // cleanup removes and releases the actions, and the manager keeps no reference to the node,
    // leaving only the test's.
    node->cleanup();
    EXPECT_EQ(log, (Log{"a.dead"}));
    EXPECT_EQ(node->retainCount(), 1u);
}

TEST_F(ActionManager, CleanupOfANodeOnlyTheManagerHoldsReachesItsChildren)
{
    bool dead = false;
    KxNode* node = kxMake<TrackedNode>(&dead).detach();
    KxRef<KxNode> child = KxNode::node();
    node->addChild(child);
    node->onEnter();
    run(node, 1, "parent");
    run(child, 1, "child");
    node->release();
    // By the end of cleanup the node, which only the manager held, is destroyed, and its child's
    // action is gone too.
    node->cleanup();
    EXPECT_TRUE(dead);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

TEST_F(ActionManager, TagsFindAndRemoveTheEarlierAction)
{
    KxRef<KxNode> node = runningNode();
    Probe* first = run(node, 1, "first");
    Probe* second = run(node, 1, "second");
    first->setTag(7);
    second->setTag(7);
    // When two actions share a tag, lookup and removal take the earlier one; an unknown tag finds
    // null and removes nothing.
    EXPECT_EQ(node->getActionByTag(7), first);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), second);
    node->stopActionByTag(8);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // The invalid tag is an assertion failure for both node calls, and so is removal by tag with a
    // null target, while lookup with a null target just returns null.
    EXPECT_THROW(node->stopActionByTag(kKxActionTagInvalid), KxAssertionError);
    EXPECT_THROW(node->getActionByTag(kKxActionTagInvalid), KxAssertionError);
    EXPECT_THROW(manager()->removeActionByTag(7, nullptr), KxAssertionError);
    EXPECT_EQ(manager()->getActionByTag(7, nullptr), nullptr);
}

TEST_F(ActionManager, RefusesMissingArgumentsAndAnActionAlreadyRunning)
{
    KxRef<KxNode> node = runningNode();
    KxRef<Probe> probe = kxMake<Probe>(1, &log, "a");
    EXPECT_THROW(manager()->addAction(nullptr, node, false), KxAssertionError);
    EXPECT_THROW(manager()->addAction(probe, nullptr, false), KxAssertionError);
    EXPECT_THROW(node->runAction(nullptr), KxAssertionError);
    node->runAction(probe);
    // Running an action that is already running is refused, even on the same node.
    EXPECT_THROW(node->runAction(probe), KxAssertionError);
}

TEST_F(ActionManager, ActionRunOnASecondNodeFollowsItsLastStart)
{
    KxRef<KxNode> node = runningNode();
    KxRef<KxNode> other = runningNode();
    Probe* a = run(node, 1, "a");
    tick(0.1f);
    tick(0.5f);
    // Running the action on another node moves it: the first node loses it and its target follows.
    other->runAction(a);
    EXPECT_EQ(a->target(), other.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    // Started afresh, stepped once a frame, and stopped once, on the second node only.
    log.clear();
    tick(0.1f);
    tick(0.5f);
    tick(0.5f);
    // The log was cleared after the move, so it begins at the restarted step 0, and a.stop appears
    // once, when the action finishes on other.
    EXPECT_EQ(log, (Log{"a 0", "a 0.5", "a 1", "a.stop", "a.dead"}));
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
}

TEST_F(ActionManager, InstantActionActsInsideRunActionAndLeavesAtTheNextFrame)
{
    KxRef<KxNode> node = runningNode();
    node->setVisible(false);
    // KxShow takes effect inside runAction, yet it stays counted until the next frame removes it.
    node->runAction(KxShow::action());
    EXPECT_TRUE(node->visible());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    tick(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManager, PurgeLetsGoOfEveryTargetAndTheNextManagerRuns)
{
    bool dead = false;
    KxNode* node = kxMake<TrackedNode>(&dead).detach();
    node->onEnter();
    run(node, 1, "a");
    node->release();
    // Purging releases every target the manager held, so the node with no other owner is destroyed
    // at once.
    KxActionManager::purgeSharedManager();
    EXPECT_TRUE(dead);
    KxRef<KxNode> fresh = runningNode();
    Probe* b = run(fresh, 1, "b");
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(b->updates, (std::vector<float>{0, 0.1f}));
    // A manager built directly while the shared one exists is refused.
    EXPECT_THROW(kxMake<KxActionManager>(), KxAssertionError);
}

}  // namespace
