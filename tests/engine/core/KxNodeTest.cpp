/*
 * Tests KxNode's tree rules on NodeProbe nodes that log their draws and events into one shared
 * log. The tests cover how children are kept in z order, how a visit draws them around the parent,
 * how an active grid wraps the subtree, and how a hidden node hides it. They also cover the
 * assertions on bad hierarchy calls and the link between being running and timers ticking. Further
 * tests check the order of enter, exit and cleanup events, point and pixel transforms at content
 * scales 1 and 2, bounding boxes, and the node's camera. The shared scheduler and the content
 * scale are reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KxCamera.h"
#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"
#include "engine/effects/KxGridBase.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

namespace {

using Log = std::vector<std::string>;

// A node that logs its draw, its events and its timer.
struct NodeProbe : KxNode {
    // Logs its draw as its bare name and its events as name plus a suffix, each after calling the
    // base class.
    NodeProbe(Log* log, std::string name) : log(log), name(std::move(name)) {}
    Log* log;
    std::string name;
    // Runs during onExit, after the exit has been logged, so a test can change the tree in the
    // middle of a walk.
    std::function<void(NodeProbe&)> onExitHook;
    int ticks = 0;

    void draw() override { log->push_back(name); }
    void onEnter() override
    {
        KxNode::onEnter();
        log->push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override
    {
        KxNode::onEnterTransitionDidFinish();
        log->push_back(name + ".finish");
    }
    void onExit() override
    {
        KxNode::onExit();
        log->push_back(name + ".exit");
        if (onExitHook)
            onExitHook(*this);
    }
    void cleanup() override
    {
        KxNode::cleanup();
        log->push_back(name + ".cleanup");
    }
    // A timer target that only counts its calls.
    void tick(float) { ++ticks; }
};

class KxNodeTest : public testing::Test {
protected:
    void SetUp() override { KxScheduler::purgeSharedScheduler(); }
    void TearDown() override
    {
        KxScheduler::purgeSharedScheduler();
        kxContentScaleFactor = 1;
    }
    KxRef<NodeProbe> probe(const std::string& name) { return kxMake<NodeProbe>(&log, name); }

    Log log;
};

void expectNear(KxPoint actual, KxPoint expected)
{
    // A tolerance of 1e-4 absorbs float error from the rotation and scale maths.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

}  // namespace

TEST_F(KxNodeTest, ChildrenStaySortedByZThenInsertionAndDrawAroundTheParent)
{
    auto parent = probe("parent");
    const std::pair<const char*, int> children[] = {{"a1", 1}, {"b0", 0}, {"c1", 1}, {"d-1", -1},
                                                    {"e-2", -2}, {"f1", 1}, {"g-1", -1}};
    for (auto [name, z] : children)
        parent->addChild(probe(name), z);

    std::vector<int> zs;
    for (KxObject* child : *parent->children())
        zs.push_back(static_cast<KxNode*>(child)->zOrder());
    // Children sort by z, and children with equal z keep the order in which they were added (a1,
    // c1, f1).
    EXPECT_EQ(zs, (std::vector<int>{-2, -1, -1, 0, 1, 1, 1}));

    parent->visit();
    // Children with negative z draw before the parent, and those with z 0 or more draw after it.
    EXPECT_EQ(log, (Log{"e-2", "d-1", "g-1", "parent", "b0", "a1", "c1", "f1"}));

    log.clear();
    // Index 4 is a1, the first child with z 1.
    auto* a1 = static_cast<KxNode*>(parent->children()->objectAtIndex(4));
    // Reordering to the same z moves a1 behind the other children with z 1.
    parent->reorderChild(a1, 1);
    parent->visit();
    EXPECT_EQ(log, (Log{"e-2", "d-1", "g-1", "parent", "b0", "c1", "f1", "a1"}));
}

TEST_F(KxNodeTest, ActiveGridWrapsTheDrawingOfTheSubtree)
{
    struct Grid : KxGridBase {
        Log* log = nullptr;
        bool on = false;
        bool active() const override { return on; }
        void beforeDraw() override { log->push_back("grid.before"); }
        // The grid's afterDraw is handed the node that owns the grid.
        void afterDraw(KxNode* target) override { log->push_back("grid.after:" + static_cast<NodeProbe*>(target)->name); }
    };
    auto node = probe("node");
    node->addChild(probe("child"));
    auto grid = kxMake<Grid>();
    grid->log = &log;
    node->setGrid(grid);
    node->visit();
    // An inactive grid gets no before or after calls.
    EXPECT_EQ(log, (Log{"node", "child"}));
    log.clear();
    grid->on = true;
    node->visit();
    EXPECT_EQ(log, (Log{"grid.before", "node", "child", "grid.after:node"}));
}

TEST_F(KxNodeTest, InvisibleNodeHidesItsSubtree)
{
    auto root = probe("root"), hidden = probe("hidden"), leaf = probe("leaf");
    hidden->addChild(leaf);
    root->addChild(hidden);
    hidden->setVisible(false);
    root->visit();
    // Neither the hidden node nor its child is drawn.
    EXPECT_EQ(log, (Log{"root"}));
}

TEST_F(KxNodeTest, HierarchyRefusalsAndLookups)
{
    auto parent = probe("parent"), child = probe("child");
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child.get());
    EXPECT_EQ(child->parent(), parent.get());
    try {
        probe("other")->addChild(child);
        FAIL();
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "child already added. It can't be added again");
    }
    EXPECT_THROW(parent->addChild(nullptr), KxAssertionError);
    EXPECT_THROW(parent->getChildByTag(kKxNodeTagInvalid), KxAssertionError);
    EXPECT_THROW(parent->removeChildByTag(kKxNodeTagInvalid, true), KxAssertionError);
    EXPECT_THROW(parent->reorderChild(nullptr, 1), KxAssertionError);
    // Removing an unknown tag, or a node that is not a child, does nothing.
    parent->removeChildByTag(99, true);
    parent->removeChild(probe("stranger"), true);
    EXPECT_EQ(parent->children()->count(), 1u);

    parent->removeChild(child, false);
    // Removing without cleanup still clears the parent, so the child can be added elsewhere.
    EXPECT_EQ(child->parent(), nullptr);
    probe("other")->addChild(child);

    child->setScaleX(1);
    child->setScaleY(2);
    // scale() asserts while the X and Y scales differ.
    EXPECT_THROW(child->scale(), KxAssertionError);
    child->setScale(3);
    EXPECT_EQ(child->scale(), 3);
    EXPECT_THROW(child->schedule(&NodeProbe::tick, -1), KxAssertionError);
    // Negative and NaN intervals are refused.
    EXPECT_THROW(child->schedule(&NodeProbe::tick, NAN), KxAssertionError);
}

TEST_F(KxNodeTest, TimersRunOnlyWhileRunning)
{
    KxScheduler* scheduler = KxScheduler::sharedScheduler();
    auto parent = probe("parent"), child = probe("child");
    child->schedule(&NodeProbe::tick);
    parent->addChild(child);
    scheduler->tick(0.1f);
    // The timer is registered paused, because the child is not running.
    EXPECT_EQ(child->ticks, 0) << "registered paused while detached";

    parent->onEnter();
    EXPECT_TRUE(child->isRunning());
    scheduler->tick(0.1f);
    EXPECT_EQ(child->ticks, 1);

    auto late = probe("late");
    late->schedule(&NodeProbe::tick);
    log.clear();
    parent->addChild(late);
    // Adding to a running parent sends enter and finish at once.
    EXPECT_EQ(log, (Log{"late.enter", "late.finish"}));
    scheduler->tick(0.1f);
    EXPECT_EQ(late->ticks, 1);
    EXPECT_EQ(child->ticks, 2);

    parent->onExit();
    scheduler->tick(0.1f);
    // Exiting pauses the child's timer.
    EXPECT_EQ(child->ticks, 2);
    EXPECT_FALSE(child->isRunning());

    // Removed without cleanup: kept paused, resumed when added to a running parent again.
    parent->onEnter();
    parent->removeChild(child, false);
    scheduler->tick(0.1f);
    EXPECT_EQ(child->ticks, 2);
    parent->addChild(child);
    scheduler->tick(0.1f);
    EXPECT_EQ(child->ticks, 3);

    // With cleanup the scheduler lets go of it.
    parent->removeChild(child, true);
    EXPECT_EQ(child->retainCount(), 1u);
    // After removal with cleanup, adding the node again does not bring its timer back.
    parent->addChild(child);
    scheduler->tick(0.1f);
    EXPECT_EQ(child->ticks, 3);
}

TEST_F(KxNodeTest, EventOrderAndRemoveAllWithSiblingRemovals)
{
    auto parent = probe("parent"), a = probe("a"), b = probe("b"), c = probe("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    parent->onEnter();
    // Children enter before their parent.
    EXPECT_EQ(log, (Log{"a.enter", "b.enter", "c.enter", "parent.enter"}));

    // a's exit removes c; c must exit once and the walk must not read it again.
    a->onExitHook = [&](NodeProbe&) { parent->removeChild(c, true); };
    log.clear();
    parent->removeAllChildrenWithCleanup(true);
    // c exits and is cleaned up inside a's exit, before a's cleanup. b follows, and no child gets
    // an event twice.
    EXPECT_EQ(log, (Log{"a.exit", "c.exit", "c.cleanup", "a.cleanup", "b.exit", "b.cleanup"}));
    EXPECT_EQ(parent->children()->count(), 0u);
    for (NodeProbe* p : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_EQ(p->retainCount(), 1u);
    }
}

TEST_F(KxNodeTest, TransformsAtScaleOneAndTwo)
{
    struct Case {
        const char* name;
        float scaleFactor;
        bool relative;
        KxPoint anchor;
        KxSize size;
        KxPoint position;
        float rotation;
        float scale;
        // These are the node's own coordinates, in points.
        KxPoint local;   // node space, points
        KxPoint parent;  // parent space, points
    };
    const Case cases[] = {
        {"plain", 1, true, {0, 0}, {0, 0}, {0, 0}, 0, 1, {3, 4}, {3, 4}},
        {"rotation is clockwise", 1, true, {0, 0}, {0, 0}, {0, 0}, 90, 1, {1, 0}, {0, -1}},
        {"anchor at position", 1, true, {0.5f, 0.5f}, {100, 100}, {10, 20}, 0, 1, {50, 50}, {10, 20}},
        {"corner at position", 1, false, {0.5f, 0.5f}, {100, 100}, {0, 0}, 0, 1, {0, 0}, {0, 0}},
        {"turns about the centre", 1, false, {0.5f, 0.5f}, {100, 100}, {0, 0}, 90, 1, {50, 50}, {50, 50}},
        {"corner turned", 1, false, {0.5f, 0.5f}, {100, 100}, {0, 0}, 90, 1, {0, 0}, {0, 100}},
        {"scaled about anchor", 1, true, {0.5f, 0.5f}, {10, 10}, {100, 100}, 0, 2, {10, 10}, {110, 110}},
        {"scale 2 plain", 2, true, {0, 0}, {0, 0}, {10, 20}, 0, 1, {0, 0}, {10, 20}},
        {"scale 2 anchored", 2, true, {0.5f, 0.5f}, {100, 100}, {10, 20}, 90, 1, {100, 50}, {10, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxContentScaleFactor = c.scaleFactor;
        auto node = KxNode::node();
        node->setIsRelativeAnchorPoint(c.relative);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        // Both directions are checked, so the inverse transform must give back the local point.
        expectNear(node->convertToWorldSpace(c.local), c.parent);
        expectNear(node->convertToNodeSpace(c.parent), c.local);
        expectNear(node->positionInPixels(), kxpMult(c.position, c.scaleFactor));
    }
}

TEST_F(KxNodeTest, PixelTwinsAndNestedConversions)
{
    kxContentScaleFactor = 2;
    auto node = KxNode::node();
    node->setPositionInPixels(kxp(20, 40));
    // 20×40 pixels at scale 2 read back as 10×20 points.
    EXPECT_EQ(node->position(), kxp(10, 20));
    node->setAnchorPoint(kxp(0.5f, 0.5f));
    node->setContentSize(KxSizeMake(30, 40));
    // Anchor in pixels = anchor × size × factor: 0.5 × 30 × 2 = 30 and 0.5 × 40 × 2 = 40.
    EXPECT_EQ(node->anchorPointInPixels(), kxp(30, 40));
    node->setContentSizeInPixels(KxSizeMake(100, 20));
    EXPECT_EQ(node->contentSize(), KxSizeMake(50, 10));
    EXPECT_EQ(node->anchorPointInPixels(), kxp(50, 10));
    node->setVertexZ(3);
    EXPECT_EQ(node->vertexZ(), 6);

    auto parent = KxNode::node();
    parent->setPosition(kxp(100, 0));
    parent->setScale(2);
    auto child = KxNode::node();
    child->setPosition(kxp(5, 5));
    parent->addChild(child);
    // Local (1, 1) in the child becomes (6, 6) in the parent. Scaled by 2 that is (12, 12), and
    // shifted by (100, 0) it gives (112, 12).
    expectNear(child->convertToWorldSpace(kxp(1, 1)), kxp(112, 12));
    expectNear(child->convertToNodeSpace(kxp(112, 12)), kxp(1, 1));

    // A zero scale cannot be inverted; converting must still not fail.
    parent->setScale(0);
    KxPoint p = child->convertToNodeSpace(kxp(1, 1));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(KxNodeTest, BoundingBoxAfterRotation)
{
    kxContentScaleFactor = 2;
    auto node = KxNode::node();
    node->setContentSize(KxSizeMake(20, 10));
    node->setAnchorPoint(kxp(0.5f, 0.5f));
    node->setPosition(kxp(100, 100));
    node->setRotation(90);
    // The box is in points: the 20×10 node turned a quarter turn becomes 10×20 around (100, 100),
    // so its origin is (95, 90).
    KxRect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 95, 1e-4);
    EXPECT_NEAR(box.origin.y, 90, 1e-4);
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
}

TEST_F(KxNodeTest, CameraKeepsPixelsAndStaysDirtyUntilRestored)
{
    kxContentScaleFactor = 2;
    auto node = KxNode::node();
    KxCamera* camera = node->camera();
    // The camera is created once and the same one is returned after that.
    EXPECT_EQ(node->camera(), camera);
    float x, y, z;
    camera->eyeX(&x, &y, &z);
    // The default eye z is halved at scale 2.
    EXPECT_EQ(z, KxCamera::getZEye() / 2);
    EXPECT_FALSE(camera->dirty());

    camera->setEyeX(10, 20, 30);
    camera->eyeX(&x, &y, &z);
    EXPECT_EQ(kxp(x, y), kxp(10, 20));
    EXPECT_EQ(z, 30);
    EXPECT_TRUE(camera->dirty());
    // Restoring resets the up vector to y = 1 and clears the dirty flag.
    camera->restore();
    camera->upX(&x, &y, &z);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(camera->dirty());
}
