/*
 * Keeps one record per parallax child, holding its ratio and offset, in an array alongside the
 * children. On each visit, when the node's summed position has changed, every child is moved so
 * that on screen it travels by ratio times the node's motion. Removal keeps the records in step
 * with the children.
 */
#include "KxParallaxNode.h"

#include "platform/KxAssert.h"

KxRef<CGPointObject> CGPointObject::pointWithCGPoint(KxPoint ratio, KxPoint offset)
{
    return kxMake<CGPointObject>(ratio, offset);
}

KxRef<KxParallaxNode> KxParallaxNode::node()
{
    return kxMake<KxParallaxNode>();
}

void KxParallaxNode::addChild(KxNode* child, int z, KxPoint ratio, KxPoint offset)
{
    KXAssert(child, "Argument must be non-nil");
    KxRef<CGPointObject> record = CGPointObject::pointWithCGPoint(ratio, offset);
    record->setChild(child);
    parallaxArray_->addObject(record.get());
    // Example: node at (100, 0), ratio (0.5, 1), offset (0, 20): the child starts at (50, 20).
    child->setPosition({position_.x * ratio.x + offset.x, position_.y * ratio.y + offset.y});
    // The child's own tag is kept, since this overload takes no tag.
    KxNode::addChild(child, z, child->tag());
}

void KxParallaxNode::addChild(KxNode*, int, int)
{
    KXAssert(false, "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
}

void KxParallaxNode::removeChild(KxNode* child, bool cleanup)
{
    // Only the first matching record goes; a child with no record leaves the array unchanged.
    for (uint32_t i = 0; i < parallaxArray_->count(); ++i) {
        if (static_cast<CGPointObject*>(parallaxArray_->objectAtIndex(i))->child() == child) {
            parallaxArray_->removeObjectAtIndex(i);
            break;
        }
    }
    KxNode::removeChild(child, cleanup);
}

void KxParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    parallaxArray_->removeAllObjects();
    KxNode::removeAllChildrenWithCleanup(cleanup);
}

KxPoint KxParallaxNode::absolutePosition() const
{
    KxPoint position = position_;
    // A plain sum of positions up the parent chain; ancestors' scale and rotation are not applied.
    for (const KxNode* node = parent_; node; node = node->parent())
        position = {position.x + node->position().x, position.y + node->position().y};
    return position;
}

void KxParallaxNode::visit()
{
    KxPoint position = absolutePosition();
    if (position.x != lastPosition_.x || position.y != lastPosition_.y) {
        for (uint32_t i = 0; i < parallaxArray_->count(); ++i) {
            auto* record = static_cast<CGPointObject*>(parallaxArray_->objectAtIndex(i));
            KxPoint ratio = record->ratio(), offset = record->offset();
            // Example: summed position (200, 0), ratio (0.5, 1), no offset: the child goes to
            // (-100, 0), which lies at 100 on screen, half the node's motion.
            record->child()->setPosition({-position.x + position.x * ratio.x + offset.x,
                                          -position.y + position.y * ratio.y + offset.y});
        }
        // Recorded so that frames with no motion skip the loop.
        lastPosition_ = position;
    }
    KxNode::visit();
}
