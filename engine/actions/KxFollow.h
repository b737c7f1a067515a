// KxFollow: run on a layer, keeps a followed node in the middle of the screen by moving the
// layer; with a world rectangle, the layer stays within it (a world narrower or lower than the
// screen is centred on that axis). Done once the followed node leaves the running scene. The
// screen size is the director's window size when the action is made.
#pragma once

#include "engine/actions/KxAction.h"
#include "platform/KxGeometry.h"

class KxFollow : public KxAction {
public:
    // Asserts the followed node is there.
    explicit KxFollow(KxNode* followedNode);
    KxFollow(KxNode* followedNode, KxRect worldBoundary);
    static KxRef<KxFollow> actionWithTarget(KxNode* followedNode);
    static KxRef<KxFollow> actionWithTarget(KxNode* followedNode, KxRect worldBoundary);

    bool boundarySet() const { return boundarySet_; }
    void setBoundarySet(bool boundarySet) { boundarySet_ = boundarySet; }

    void step(float dt) override;
    bool isDone() const override;
    // The same node, flags, screen sizes, boundaries and tag.
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxNode> followedNode_;
    bool boundarySet_ = false;
    bool boundaryFullyCovered_ = false;
    KxPoint halfScreenSize_;
    KxPoint fullScreenSize_;
    float leftBoundary_ = 0;
    float rightBoundary_ = 0;
    float topBoundary_ = 0;
    float bottomBoundary_ = 0;
};
