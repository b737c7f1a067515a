/*
 * Checks that a parallax node moves each child at its own ratio of the node's absolute position.
 * Each child is added with a z order, a ratio and an offset, and the node keeps one record per
 * child in its parallax array. Visit repositions the children only when the absolute position has
 * changed since the last visit. Removal keeps the records in step with the children, plain adds
 * fail an assertion, and a rendered scene is compared with a golden image.
 */
#include <gtest/gtest.h>

#include "engine/core/KxLayerColor.h"
#include "engine/misc/KxParallaxNode.h"
#include "platform/KxAssert.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

class KxParallaxNodeTest : public SceneRenderTest {};

// A coloured square of side points, its lower-left corner at its position.
KxRef<KxLayerColor> square(kxColor4B color, float side)
{
    return KxLayerColor::layerWithColor(color, side, side);
}

}  // namespace

TEST_F(KxParallaxNodeTest, ChildrenFollowTheAbsolutePositionByTheirRatio)
{
    auto parent = KxNode::node();
    auto parallax = KxParallaxNode::node();
    parent->addChild(parallax.get());
    auto half = KxNode::node(), fixed = KxNode::node(), with = KxNode::node();
    parallax->addChild(half.get(), 0, {0.5f, 1}, {10, 20});
    parallax->addChild(fixed.get(), 1, {0, 0}, {5, 5});
    parallax->addChild(with.get(), 2, {1, 1}, {0, 0});
    EXPECT_EQ(half->position(), (KxPoint{10, 20})) << "placed from the node's own position when added";

    // With the parallax node at the origin, its absolute position becomes (100, 0). Each child is
    // set to offset + absolute * ratio - absolute, so half gets x 10 + 50 - 100 = -40 and y 20 + 0
    // - 0 = 20, and the parent's 100 moves that to world x 60.
    parent->setPosition({100, 0});
    parallax->visit();
    EXPECT_EQ(half->position(), (KxPoint{-40, 20}));
    EXPECT_EQ(half->convertToWorldSpace(KxPointZero), (KxPoint{60, 20}));
    EXPECT_EQ(fixed->convertToWorldSpace(KxPointZero), (KxPoint{5, 5})) << "ratio 0 stays on the screen";
    EXPECT_EQ(with->convertToWorldSpace(KxPointZero), (KxPoint{100, 0})) << "ratio 1 moves with the node";

    // Only a change of the absolute position moves them again.
    half->setPosition({1, 1});
    // The absolute position is still (100, 0), so this visit leaves the hand-set (1, 1) alone.
    parallax->visit();
    EXPECT_EQ(half->position(), (KxPoint{1, 1}));
    // Absolute becomes (100, 50): x is again 10 + 50 - 100 = -40, and y is 20 + 50 - 50 = 20.
    parallax->setPosition({0, 50});
    parallax->visit();
    EXPECT_EQ(parallax->absolutePosition(), (KxPoint{100, 50}));
    EXPECT_EQ(half->position(), (KxPoint{-40, 20})) << "a move of the node itself counts too";
}

TEST_F(KxParallaxNodeTest, FirstVisitPlacesTheChildrenUnlessAtTheStartMarker)
{
    // A node first visited at (0, 0) moves its child to the offset (7, 8). One first visited at
    // (-100, -100) leaves the child at (1, 2), so that point acts as the last position before any
    // visit.
    for (auto [start, placed] : {std::pair{KxPoint{0, 0}, true}, {KxPoint{-100, -100}, false}}) {
        auto parallax = KxParallaxNode::node();
        auto child = KxNode::node();
        parallax->addChild(child.get(), 0, {0, 0}, {7, 8});
        parallax->setPosition(start);
        child->setPosition({1, 2});
        parallax->visit();
        EXPECT_EQ(child->position() != (KxPoint{1, 2}), placed) << start.x;
    }
}

TEST_F(KxParallaxNodeTest, RemovingAChildDropsItsRecord)
{
    auto parallax = KxParallaxNode::node();
    auto a = KxNode::node(), b = KxNode::node(), c = KxNode::node();
    a->setTag(7);
    parallax->addChild(a.get(), 0, {1, 1}, {0, 0});
    parallax->addChild(b.get(), 0, {1, 1}, {0, 0});
    parallax->addChild(c.get(), 0, {1, 1}, {0, 0});
    EXPECT_EQ(parallax->getChildByTag(7), a.get()) << "keeps its own tag";

    // Records stay in add order, so once b's record is dropped, c's is at index 1. Removing a node
    // that was never added changes nothing.
    parallax->removeChild(b.get(), true);
    ASSERT_EQ(parallax->parallaxArray()->count(), 2u);
    EXPECT_EQ(static_cast<CGPointObject*>(parallax->parallaxArray()->objectAtIndex(1))->child(), c.get());
    auto stranger = KxNode::node();
    parallax->removeChild(stranger.get(), true);
    EXPECT_EQ(parallax->parallaxArray()->count(), 2u);

    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->parallaxArray()->count(), 0u);
    EXPECT_EQ(parallax->children()->count(), 0u);
}

TEST_F(KxParallaxNodeTest, PlainAddsAreRefused)
{
    auto parallax = KxParallaxNode::node();
    auto child = KxNode::node();
    // Neither plain overload gives a ratio or offset, so both throw. A null child is refused too,
    // and the child never gets a parent.
    EXPECT_THROW(parallax->addChild(child.get()), KxAssertionError);
    EXPECT_THROW(parallax->addChild(child.get(), 1, 2), KxAssertionError);
    EXPECT_THROW(parallax->addChild(nullptr, 0, {1, 1}, {0, 0}), KxAssertionError);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(KxParallaxNodeTest, LayersScrollAtTheirRatios)
{
    attach();
    auto scene = KxScene::node();
    auto parallax = KxParallaxNode::node();
    // Three columns that start one above the other and part as the node moves right.
    parallax->addChild(square({255, 0, 0, 255}, 40).get(), 0, {0, 0}, {20, 300});
    parallax->addChild(square({0, 255, 0, 255}, 40).get(), 1, {0.5f, 0}, {20, 200});
    parallax->addChild(square({0, 0, 255, 255}, 40).get(), 2, {1, 0}, {20, 100});
    scene->addChild(parallax.get());
    // The scene is at the origin, so the absolute position is (200, 0), and the squares land at
    // world x 20, 120 and 220 for ratios 0, 0.5 and 1.
    parallax->setPosition({200, 0});
    EXPECT_TRUE(matchesGolden("engine/misc/parallax", show(scene.get())));
}
