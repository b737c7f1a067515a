/*
 * Moves the node this action runs on so that a followed node stays at the screen centre,
 * optionally clamping the move to a world rectangle. The two-argument constructor reuses the
 * one-argument one for the screen sizes, then turns the rectangle into allowed ranges for the
 * layer's own position. step reads those ranges every frame, and copy carries every field across
 * by hand.
 */
#include "KxFollow.h"

#include <algorithm>

#include "engine/core/KxDirector.h"
#include "engine/core/KxNode.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"

KxFollow::KxFollow(KxNode* followedNode) : followedNode_(followedNode)
{
    KXAssert(followedNode, "Argument must be non-nil");
    KxSize winSize = KxDirector::sharedDirector()->winSize();
    fullScreenSize_ = kxp(winSize.width, winSize.height);
    halfScreenSize_ = kxpMult(fullScreenSize_, 0.5f);
}

KxFollow::KxFollow(KxNode* followedNode, KxRect rect) : KxFollow(followedNode)
{
    boundarySet_ = true;
    // These are limits on the layer position, not on the world. For example, with a 480-wide
    // screen and a world at x 0 that is 1000 wide, left is -(1000-480) = -520 and right is 0, so
    // the layer x stays in -520..0.
    leftBoundary_ = -((rect.origin.x + rect.size.width) - fullScreenSize_.x);
    rightBoundary_ = -rect.origin.x;
    topBoundary_ = -rect.origin.y;
    bottomBoundary_ = -((rect.origin.y + rect.size.height) - fullScreenSize_.y);
    // A world narrower than the screen gives right < left. For example, width 300 gives left 180
    // and right 0, so both become 90 and the world is centred.
    if (rightBoundary_ < leftBoundary_)
        rightBoundary_ = leftBoundary_ = (leftBoundary_ + rightBoundary_) / 2;
    if (topBoundary_ < bottomBoundary_)
        topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2;
    // When both axes collapse to a single value, step returns without moving the layer.
    boundaryFullyCovered_ = topBoundary_ == bottomBoundary_ && leftBoundary_ == rightBoundary_;
}

KxRef<KxFollow> KxFollow::actionWithTarget(KxNode* followedNode)
{
    return kxMake<KxFollow>(followedNode);
}

KxRef<KxFollow> KxFollow::actionWithTarget(KxNode* followedNode, KxRect worldBoundary)
{
    return kxMake<KxFollow>(followedNode, worldBoundary);
}

void KxFollow::step(float)
{
    // p is the layer position that puts the followed node at the screen centre. For example, with
    // half width 240 and the node at x 600, the layer goes to x -360.
    KxPoint p = kxpSub(halfScreenSize_, followedNode_->position());
    if (!boundarySet_) {
        target_->setPosition(p);
        return;
    }
    if (boundaryFullyCovered_)
        return;
    target_->setPosition(kxp(std::min(std::max(p.x, leftBoundary_), rightBoundary_),
                             std::min(std::max(p.y, bottomBoundary_), topBoundary_)));
}

bool KxFollow::isDone() const
{
    // The action is done once the followed node is not running, for example after it is removed
    // from the scene.
    return !followedNode_->isRunning();
}

KxRef<KxAction> KxFollow::copy() const
{
    // The factory reads the window size again, so the stored sizes and boundaries are copied over
    // it afterwards. The copy then matches this action even if the window has changed.
    KxRef<KxFollow> copy = actionWithTarget(followedNode_);
    copy->boundarySet_ = boundarySet_;
    copy->boundaryFullyCovered_ = boundaryFullyCovered_;
    copy->halfScreenSize_ = halfScreenSize_;
    copy->fullScreenSize_ = fullScreenSize_;
    copy->leftBoundary_ = leftBoundary_;
    copy->rightBoundary_ = rightBoundary_;
    copy->topBoundary_ = topBoundary_;
    copy->bottomBoundary_ = bottomBoundary_;
    copy->tag_ = tag_;
    return copy;
}
