/*
 * Checks instant actions. Visibility switches and place act inside runAction, and call-backs in a
 * sequence fire on the frame the preceding move ends. The tests also check that each call variant
 * passes its arguments, that a call-back keeps its object alive while it exists, and that its
 * description names the object's class and selector. Listener records each call as a string and,
 * when given a flag, sets it on destruction so its lifetime can be observed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxPlace.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

namespace {

// The object whose methods the call-backs call; it reports its end.
class Listener : public KxObject {
public:
    explicit Listener(bool* dead = nullptr) : dead_(dead) {}
    ~Listener() override
    {
        // The flag is optional; without it, destruction is not reported.
        if (dead_)
            *dead_ = true;
    }
    void done() { calls.push_back("done"); }
    void doneWith(KxNode* node) { calls.push_back("node " + std::to_string(node->tag())); }
    void doneWithData(KxNode* node, void* data)
    {
        // data must point to a NUL-terminated string, since it is appended as text.
        calls.push_back("node " + std::to_string(node->tag()) + " data " + static_cast<const char*>(data));
    }
    // Reports whether the passed object is the listener itself.
    void doneWithObject(KxObject* object) { calls.push_back(object == this ? "self" : "object"); }

    std::vector<std::string> calls;
    // Filled in by the test's block, not by any method.
    KxPoint positionAtCall;

private:
    bool* dead_;
};

using Calls = std::vector<std::string>;

class InstantActions : public ActionTest {
protected:
    KxRef<KxNode> node = runningNode();
    KxRef<Listener> listener = kxMake<Listener>();
};

TEST_F(InstantActions, SwitchesActInsideRunAction)
{
    node->setVisible(false);
    node->runAction(KxShow::action());
    // Instant actions take effect during runAction itself, with no tick.
    EXPECT_TRUE(node->visible());
    node->runAction(KxHide::action());
    EXPECT_FALSE(node->visible());
    node->runAction(KxToggleVisibility::action());
    node->runAction(KxToggleVisibility::action());
    // Two toggles cancel out.
    EXPECT_FALSE(node->visible());
    node->runAction(KxPlace::actionWithPosition(kxp(3, 4)));
    EXPECT_EQ(node->position(), kxp(3, 4));
    EXPECT_NE(dynamic_cast<KxHide*>(KxShow::action()->reverse().get()), nullptr);
    EXPECT_NE(dynamic_cast<KxShow*>(KxHide::action()->reverse().get()), nullptr);
    // An instant action's duration is exactly 0, not the epsilon an interval action uses.
    EXPECT_FLOAT_EQ(KxShow::action()->duration(), 0);
}

TEST_F(InstantActions, CallFuncInASequenceFiresOnTheFrameTheMoveFinishes)
{
    node->runAction(KxSequence::actionOne(KxMoveBy::actionWithDuration(0.5f, kxp(10, 0)),
                                          KxCallBlock::actionWithBlock([&] {
                                              listener->done();
                                              listener->positionAtCall = node->position();
                                          })));
    // The first tick counts no time; the next two bring the 0.5 s move to its end.
    tick(0.016f);
    tick(0.25f);
    EXPECT_TRUE(listener->calls.empty());
    tick(0.25f);
    EXPECT_EQ(listener->calls, (Calls{"done"}));
    // The call sees the move's final position, so on that frame the move's last update runs before
    // the call.
    EXPECT_EQ(listener->positionAtCall, kxp(10, 0));
}

TEST_F(InstantActions, EveryCallVariantCallsWithItsArguments)
{
    node->setTag(5);
    // A char array, so the string can be passed as void*.
    char data[] = "d";
    KxRef<KxFiniteTimeAction> all = KxSequence::actions({
        KxMoveBy::actionWithDuration(0.1f, kxp(1, 0)),
        KxCallFunc::actionWithTarget(listener.get(), &Listener::done),
        KxCallFuncN::actionWithTarget(listener.get(), &Listener::doneWith),
        KxCallFuncND::actionWithTarget(listener.get(), &Listener::doneWithData, data),
        KxCallFuncO::actionWithTarget(listener.get(), &Listener::doneWithObject, listener.get()),
        KxCallBlockN::actionWithBlock([&](KxNode* n) { listener->calls.push_back("block " + std::to_string(n->tag())); }),
    });
    node->runAction(all);
    tick(0.016f);
    // The first frame counts no time.
    EXPECT_TRUE(listener->calls.empty());
    tick(0.1f);
    // The tick that ends the 0.1 s move also runs all five calls, in list order, and the node's
    // tag 5 reaches every node argument.
    EXPECT_EQ(listener->calls, (Calls{"done", "node 5", "node 5 data d", "self", "block 5"}));

    // Copies and reverses call the same method of the same object again.
    listener->calls.clear();
    node->runAction(KxCallFuncN::actionWithTarget(listener.get(), &Listener::doneWith)->reverse());
    node->runAction(KxCallFuncO::actionWithTarget(listener.get(), &Listener::doneWithObject, node.get())->copy());
    // Outside a sequence each one runs inside runAction. The copy was given the node as its
    // object, so doneWithObject reports object.
    EXPECT_EQ(listener->calls, (Calls{"node 5", "object"}));
}

TEST_F(InstantActions, CallFuncKeepsItsObjectAliveAsLongAsItLives)
{
    bool dead = false;
    KxRef<KxAction> call;
    {
        KxRef<Listener> owner = kxMake<Listener>(&dead);
        call = KxSequence::actionOne(KxMoveBy::actionWithDuration(0.1f, kxp(1, 0)),
                                     KxCallFunc::actionWithTarget(owner.get(), &Listener::done));
    }
    // The action still holds the listener after the only outside reference is gone.
    EXPECT_FALSE(dead);
    node->runAction(call);
    // The node's running action is now the only holder of the sequence.
    call = nullptr;
    tick(0.016f);
    EXPECT_FALSE(dead);
    tick(0.1f);  // the call, then the finished sequence is dropped with the call-back
    EXPECT_TRUE(dead);
}

TEST_F(InstantActions, CallFuncDescriptionNamesTheCalledObjectAndSelector)
{
    // Built directly with a selector carrying the name doneWith, which the description prints.
    KxRef<KxCallFuncN> call = kxMake<KxCallFuncN>(listener.get(), KxCallbackSelector<KxNode*>(&Listener::doneWith, "doneWith"));
    call->setTag(4);
    KxAction* action = call.get();
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "<KxCallFuncN = %08X | Tag = 4 | target = (anonymous namespace)::Listener | selector = doneWith>",
                  unsigned(uintptr_t(action)));
    EXPECT_EQ(action->description(), expected);
}

TEST_F(InstantActions, CallbacksRefuseMissingTargets)
{
    // A null target, a null method and a null block each assert.
    EXPECT_THROW(KxCallFunc::actionWithTarget(static_cast<Listener*>(nullptr), &Listener::done), KxAssertionError);
    EXPECT_THROW(KxCallFunc::actionWithTarget(listener.get(), static_cast<void (Listener::*)()>(nullptr)),
                 KxAssertionError);
    EXPECT_THROW(KxCallBlock::actionWithBlock(nullptr), KxAssertionError);
}

}  // namespace
