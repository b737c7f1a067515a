// KxParallaxNode: a node whose children follow its absolute position (its own plus its
// ancestors' positions) each by its own ratio, so that layers at different ratios scroll at
// different speeds. A child at ratio (1, 1) moves with the node, one at (0, 0) stays put on
// the screen at its offset. Children are placed when added and again whenever the absolute
// position has changed at a visit; ancestors' rotation and scale are not taken into account.
#pragma once

#include "engine/core/KxNode.h"
#include "engine/support/KxArray.h"
#include "platform/KxGeometry.h"
#include "platform/KxRef.h"

// A parallax child's record: its ratio, its offset and the child (not retained: the node's
// children own it).
class CGPointObject : public KxObject {
public:
    CGPointObject(KxPoint ratio, KxPoint offset) : ratio_(ratio), offset_(offset) {}
    static KxRef<CGPointObject> pointWithCGPoint(KxPoint ratio, KxPoint offset);

    KxPoint ratio() const { return ratio_; }
    void setRatio(KxPoint ratio) { ratio_ = ratio; }
    KxPoint offset() const { return offset_; }
    void setOffset(KxPoint offset) { offset_ = offset; }
    KxNode* child() const { return child_; }
    void setChild(KxNode* child) { child_ = child; }

private:
    KxPoint ratio_;
    KxPoint offset_;
    KxNode* child_ = nullptr;
};

class KxParallaxNode : public KxNode {
public:
    static KxRef<KxParallaxNode> node();

    // Asserts "Argument must be non-nil" for a missing child. The child keeps its own tag.
    void addChild(KxNode* child, int z, KxPoint ratio, KxPoint offset);
    // Not allowed: asserts "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead".
    void addChild(KxNode* child, int z, int tag) override;
    using KxNode::addChild;
    void removeChild(KxNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The node's position plus its ancestors', in points.
    KxPoint absolutePosition() const;
    void visit() override;

    // The CGPointObject records, in the order the children were added.
    KxArray* parallaxArray() const { return parallaxArray_.get(); }
    void setParallaxArray(KxArray* array) { parallaxArray_ = array; }

private:
    KxRef<KxArray> parallaxArray_ = kxMake<KxArray>(5);
    // Off any likely start so that the first visit places the children.
    KxPoint lastPosition_{-100, -100};
};
