/*
 * Implements the scene-graph node: geometry setters store both points and pixels and mark three
 * caches dirty (the parent transform, its inverse and the GL matrix), which nodeToParentTransform,
 * parentToNodeTransform and transform rebuild lazily. Children live in a z-sorted array; adding,
 * removing and reordering go through insertChild and detachChild, which also drive onEnter, onExit
 * and cleanup when the parent is running. Timers, updates and actions are forwarded to the shared
 * scheduler and action manager with this node as target, paused whenever the node is not running.
 * visit pushes the GL matrix, applies the transform, draws negative-z children, the node, then the
 * rest.
 */
#include "KxNode.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/actions/KxActionColor.h"
#include "engine/actions/KxActionManager.h"
#include "engine/core/KxCamera.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "engine/effects/KxGridBase.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDescription.h"
#include "engine/support/KxPointExtension.h"
#include "engine/support/KxRGBAProtocol.h"
#include "platform/KxAssert.h"
#include "platform/Touch.h"

// Column-major layout: a and b fill the first column, c and d the second, tx and ty the fourth
// (indices 12 and 13); z keeps scale 1 and w is 1, so the 2D transform acts in the x-y plane only.
void CGAffineToGL(const KxAffineTransform& t, GLfloat* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0;
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
    m[10] = m[15] = 1;
}

KxNode::KxNode() = default;

KxNode::~KxNode()
{
    // parent_ is a plain pointer, so each child's is cleared to stop it pointing at this node once
    // it is gone.
    if (children_)
        for (KxObject* child : *children_)
            static_cast<KxNode*>(child)->parent_ = nullptr;
}

KxRef<KxNode> KxNode::node()
{
    return kxMake<KxNode>();
}

std::string KxNode::description() const
{
    return kxDescription(this, tag_);
}

// Geometry

void KxNode::setDirty()
{
    // All three caches go stale together: the parent transform, its inverse and the GL matrix
    // built from it.
    isTransformDirty_ = isInverseDirty_ = isTransformGLDirty_ = true;
}

void KxNode::updateAnchorPointInPixels()
{
    // The anchor is a fraction of the size: a 100x40 pixel content with anchor (0.5, 0.5) gives
    // (50, 20).
    anchorPointInPixels_ = kxp(contentSizeInPixels_.width * anchorPoint_.x,
                               contentSizeInPixels_.height * anchorPoint_.y);
}

void KxNode::setRotation(float rotation)
{
    rotation_ = rotation;
    setDirty();
}

void KxNode::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
    setDirty();
}

void KxNode::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
    setDirty();
}

float KxNode::scale() const
{
    KXAssert(scaleX_ == scaleY_, "KxNode#scale. ScaleX != ScaleY. Don't know which one to return");
    return scaleX_;
}

void KxNode::setScale(float scale)
{
    scaleX_ = scaleY_ = scale;
    setDirty();
}

void KxNode::setPosition(KxPoint position)
{
    position_ = position;
    // Pixels are points times the content scale factor: (10, 20) at factor 2 stores (20, 40); the
    // multiply is skipped at factor 1.
    positionInPixels_ = kxContentScaleFactor == 1 ? position : kxpMult(position, kxContentScaleFactor);
    setDirty();
}

void KxNode::setPositionInPixels(KxPoint position)
{
    positionInPixels_ = position;
    // The inverse of setPosition: pixels times the reciprocal of the factor.
    position_ = kxContentScaleFactor == 1 ? position : kxpMult(position, 1 / kxContentScaleFactor);
    setDirty();
}

void KxNode::setAnchorPoint(KxPoint anchorPoint)
{
    // An unchanged anchor leaves the cached transforms valid.
    if (anchorPoint == anchorPoint_)
        return;
    anchorPoint_ = anchorPoint;
    updateAnchorPointInPixels();
    setDirty();
}

void KxNode::setContentSize(KxSize size)
{
    if (size == contentSize_)
        return;
    contentSize_ = size;
    float s = kxContentScaleFactor;
    // The pixel size feeds the anchor's pixel position, so it is set before
    // updateAnchorPointInPixels runs.
    contentSizeInPixels_ = s == 1 ? size : KxSizeMake(size.width * s, size.height * s);
    updateAnchorPointInPixels();
    setDirty();
}

void KxNode::setContentSizeInPixels(KxSize size)
{
    if (size == contentSizeInPixels_)
        return;
    contentSizeInPixels_ = size;
    float s = kxContentScaleFactor;
    contentSize_ = s == 1 ? size : KxSizeMake(size.width / s, size.height / s);
    updateAnchorPointInPixels();
    setDirty();
}

void KxNode::setIsRelativeAnchorPoint(bool relative)
{
    isRelativeAnchorPoint_ = relative;
    setDirty();
}

void KxNode::setVertexZ(float vertexZ)
{
    // Not part of the cached matrices, so nothing is marked dirty; transform applies it as a
    // separate translation along z.
    vertexZ_ = vertexZ * kxContentScaleFactor;
}

void KxNode::setGrid(KxGridBase* grid)
{
    grid_ = grid;
}

KxCamera* KxNode::camera()
{
    if (!camera_)
        camera_ = kxMake<KxCamera>();
    return camera_.get();
}

// Hierarchy

void KxNode::childrenAlloc()
{
    // Every reader of children_ checks for null, since the array exists only after this call.
    children_ = KxArray::arrayWithCapacity(4);
}

void KxNode::addChild(KxNode* child)
{
    KXAssert(child, "Argument must be non-nil");
    addChild(child, child->zOrder_, child->tag_);
}

void KxNode::addChild(KxNode* child, int z)
{
    KXAssert(child, "Argument must be non-nil");
    addChild(child, z, child->tag_);
}

void KxNode::addChild(KxNode* child, int z, int tag)
{
    KXAssert(child, "Argument must be non-nil");
    // A node belongs to at most one parent; it must be removed before being added elsewhere.
    KXAssert(!child->parent_, "child already added. It can't be added again");
    if (!children_)
        childrenAlloc();
    insertChild(child, z);
    child->tag_ = tag;
    child->setParent(this);
    // A child joining a running tree gets both enter events at once, so its paused timers and
    // actions resume; under a node that is not running it waits for the parent's own onEnter.
    if (isRunning_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void KxNode::insertChild(KxNode* child, int z)
{
    // Fast path: when the new z is not below the last child's, appending keeps the order.
    // Otherwise the scan stops at the first sibling of greater z; with z-orders [-1, 0, 2] and z =
    // 0 the index is 2, giving [-1, 0, new, 2].
    KxNode* last = static_cast<KxNode*>(children_->lastObject());
    if (!last || last->zOrder_ <= z) {
        children_->addObject(child);
    } else {
        uint32_t index = 0;
        while (index < children_->count() && childAt(index)->zOrder_ <= z)
            ++index;
        children_->insertObject(child, index);
    }
    child->_setZOrder(z);
}

void KxNode::reorderChild(KxNode* child, int z)
{
    KXAssert(child, "Child must be non-nil");
    // A child whose parent is this node implies children_ was allocated when it was added.
    if (child->parent_ != this)
        return;
    // Holds the child while it is out of the array, in case the array's reference was its last
    // one.
    KxRef<KxNode> keep(child);
    children_->removeObject(child);
    insertChild(child, z);
}

KxNode* KxNode::getChildByTag(int tag) const
{
    // Linear scan in z-order, so the first child with the tag wins when tags repeat.
    KXAssert(tag != kKxNodeTagInvalid, "Invalid tag");
    if (children_)
        for (KxObject* child : *children_)
            if (static_cast<KxNode*>(child)->tag_ == tag)
                return static_cast<KxNode*>(child);
    return nullptr;
}

void KxNode::removeChild(KxNode* child, bool cleanup)
{
    // Null and nodes with another parent return quietly, which also makes a second removal of the
    // same child a no-op.
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

void KxNode::removeChildByTag(int tag, bool cleanup)
{
    KXAssert(tag != kKxNodeTagInvalid, "Invalid tag");
    if (KxNode* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void KxNode::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void KxNode::detachChild(KxNode* child, bool doCleanup)
{
    // The exit and cleanup callbacks may drop other references to the child.
    KxRef<KxNode> keep(child);
    // Order matters: the exit event first (only when running, since only then was the child
    // entered), then cleanup stops its actions and timers, and the array drops the child last.
    if (isRunning_)
        child->onExit();
    if (doCleanup)
        child->cleanup();
    child->setParent(nullptr);
    children_->removeObject(child);
}

void KxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!children_)
        return;
    // A snapshot: exit and cleanup callbacks may remove siblings.
    std::vector<KxRef<KxObject>> snapshot = children_->getNSArray();
    for (const KxRef<KxObject>& object : snapshot) {
        auto* child = static_cast<KxNode*>(object.get());
        // An earlier callback may already have detached a sibling; those are skipped rather than
        // detached twice.
        if (child->parent_ == this)
            detachChild(child, cleanup);
    }
}

// Events

void KxNode::onEnter()
{
    // Children enter before this node resumes and sets isRunning_, so they are running before
    // their parent counts as running.
    if (children_)
        children_->makeObjectsPerformSelector(&KxNode::onEnter);
    resumeSchedulerAndActions();
    isRunning_ = true;
}

void KxNode::onEnterTransitionDidFinish()
{
    if (children_)
        children_->makeObjectsPerformSelector(&KxNode::onEnterTransitionDidFinish);
}

void KxNode::onExit()
{
    // The reverse of onEnter: this node pauses and stops counting as running before its children
    // exit.
    pauseSchedulerAndActions();
    isRunning_ = false;
    if (children_)
        children_->makeObjectsPerformSelector(&KxNode::onExit);
}

void KxNode::cleanup()
{
    // The action manager or the scheduler may hold the last reference to this node.
    KxRef<KxNode> keep(this);
    // Actions and timers stop, recursively through the children; unlike onExit, the timers are
    // removed rather than paused.
    stopAllActions();
    unscheduleAllSelectors();
    if (children_)
        children_->makeObjectsPerformSelector(&KxNode::cleanup);
}

// Timers

void KxNode::schedule(KxSelector selector)
{
    schedule(selector, 0);
}

void KxNode::schedule(KxSelector selector, float interval)
{
    KXAssert(selector, "Argument must be non-nil");
    KXAssert(interval >= 0, "Arguemnt must be positive");
    // The last argument is the paused flag: a node not yet running schedules paused timers that
    // its onEnter later resumes.
    KxScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, !isRunning_);
}

void KxNode::unschedule(KxSelector selector)
{
    // A null selector is ignored here rather than asserted.
    if (!selector)
        return;
    KxScheduler::sharedScheduler()->unscheduleSelector(selector, this);
}

void KxNode::unscheduleAllSelectors()
{
    KxScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void KxNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void KxNode::scheduleUpdateWithPriority(int priority)
{
    KxScheduler::sharedScheduler()->scheduleUpdateForTarget(this, priority, !isRunning_);
}

void KxNode::unscheduleUpdate()
{
    KxScheduler::sharedScheduler()->unscheduleUpdateForTarget(this);
}

void KxNode::pauseSchedulerAndActions()
{
    KxScheduler::sharedScheduler()->pauseTarget(this);
    KxActionManager::sharedManager()->pauseTarget(this);
}

void KxNode::resumeSchedulerAndActions()
{
    KxScheduler::sharedScheduler()->resumeTarget(this);
    KxActionManager::sharedManager()->resumeTarget(this);
}

// Actions

KxAction* KxNode::runAction(KxAction* action)
{
    KXAssert(action, "Argument must be non-nil");
    // Actions added to a node that is not running start paused, like its timers.
    KxActionManager::sharedManager()->addAction(action, this, !isRunning_);
    return action;
}

void KxNode::stopAllActions()
{
    KxActionManager::sharedManager()->removeAllActionsFromTarget(this);
}

void KxNode::stopAction(KxAction* action)
{
    KxActionManager::sharedManager()->removeAction(action);
}

void KxNode::stopActionByTag(int tag)
{
    KxActionManager::sharedManager()->removeActionByTag(tag, this);
}

KxAction* KxNode::getActionByTag(int tag)
{
    return KxActionManager::sharedManager()->getActionByTag(tag, this);
}

uint32_t KxNode::numberOfRunningActions()
{
    return KxActionManager::sharedManager()->numberOfRunningActionsInTarget(this);
}

// Named properties

bool KxNode::setValue(float value, const std::string& key)
{
    if (key == "rotation")
        setRotation(value);
    else if (key == "scale")
        setScale(value);
    else if (key == "scaleX")
        setScaleX(value);
    else if (key == "scaleY")
        setScaleY(value);
    else if (key == "position.x")
        setPosition(kxp(value, position_.y));
    else if (key == "position.y")
        setPosition(kxp(position_.x, value));
    else if (key == "vertexZ")
        setVertexZ(value);
    else if (auto* rgba = dynamic_cast<KxRGBAProtocol*>(this); rgba && key == "opacity")
        rgba->setOpacity(kxColorByte(value));
    else
        return false;
    return true;
}

// Transforms

KxAffineTransform KxNode::nodeToParentTransform()
{
    // Built lazily and cached until a geometry setter calls setDirty.
    if (!isTransformDirty_)
        return transform_;
    KxAffineTransform t = KxAffineTransformIdentity;
    // Points go through -anchor, scale, rotation, position and, when the anchor is not relative,
    // +anchor. With anchor (50, 50) pixels, position (100, 100) and no rotation or scale:
    // relative, the anchor lands on (100, 100) and the corner on (50, 50); not relative, the
    // corner lands on (100, 100). Rotation and scale pivot about the anchor either way.
    if (!isRelativeAnchorPoint_ && !(anchorPointInPixels_ == KxPointZero))
        t = KxAffineTransformTranslate(t, anchorPointInPixels_.x, anchorPointInPixels_.y);
    if (!(positionInPixels_ == KxPointZero))
        t = KxAffineTransformTranslate(t, positionInPixels_.x, positionInPixels_.y);
    // Degrees to radians, negated so a positive rotation turns clockwise on screen.
    if (rotation_ != 0)
        t = KxAffineTransformRotate(t, -0.017453292f * rotation_);
    if (scaleX_ != 1 || scaleY_ != 1)
        t = KxAffineTransformScale(t, scaleX_, scaleY_);
    if (!(anchorPointInPixels_ == KxPointZero))
        t = KxAffineTransformTranslate(t, -anchorPointInPixels_.x, -anchorPointInPixels_.y);
    transform_ = t;
    isTransformDirty_ = false;
    return transform_;
}

KxAffineTransform KxNode::parentToNodeTransform()
{
    if (isInverseDirty_) {
        // The inverse has its own dirty flag, so it is recomputed only when asked for after a
        // change.
        inverse_ = KxAffineTransformInvert(nodeToParentTransform());
        isInverseDirty_ = false;
    }
    return inverse_;
}

KxAffineTransform KxNode::nodeToWorldTransform()
{
    KxAffineTransform t = nodeToParentTransform();
    // Each parent's transform is applied after the child's, walking up to the root, so the result
    // maps node pixels into the root's parent space; the chain itself is not cached.
    for (KxNode* p = parent_; p; p = p->parent_)
        t = KxAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

KxAffineTransform KxNode::worldToNodeTransform()
{
    return KxAffineTransformInvert(nodeToWorldTransform());
}

KxRect KxNode::boundingBoxInPixels()
{
    KxRect rect{KxPointZero, contentSizeInPixels_};
    // The content rectangle, in pixels, mapped into the parent's space.
    return KxRectApplyAffineTransform(rect, nodeToParentTransform());
}

KxRect KxNode::boundingBox()
{
    KxRect r = boundingBoxInPixels();
    // Back to points: at factor 2 a 200-pixel-wide box reports 100.
    float s = 1 / kxContentScaleFactor;
    return KxRectMake(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

KxPoint KxNode::convertToNodeSpace(KxPoint worldPoint)
{
    float s = kxContentScaleFactor;
    if (s == 1)
        return KxPointApplyAffineTransform(worldPoint, worldToNodeTransform());
    // Transforms work in pixels, so the point is scaled up first and the result scaled back: world
    // (10, 10) at factor 2 becomes (20, 20) before the inverse transform.
    KxPoint p = KxPointApplyAffineTransform(kxpMult(worldPoint, s), worldToNodeTransform());
    return kxpMult(p, 1 / s);
}

KxPoint KxNode::convertToWorldSpace(KxPoint nodePoint)
{
    float s = kxContentScaleFactor;
    if (s == 1)
        return KxPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
    KxPoint p = KxPointApplyAffineTransform(kxpMult(nodePoint, s), nodeToWorldTransform());
    return kxpMult(p, 1 / s);
}

KxPoint KxNode::convertToNodeSpaceAR(KxPoint worldPoint)
{
    // The anchor in points, subtracted so the result is measured from the anchor instead of the
    // lower-left corner.
    KxPoint anchor = kxpMult(anchorPointInPixels_, 1 / kxContentScaleFactor);
    return kxpSub(convertToNodeSpace(worldPoint), anchor);
}

KxPoint KxNode::convertToWorldSpaceAR(KxPoint nodePoint)
{
    KxPoint anchor = kxpMult(anchorPointInPixels_, 1 / kxContentScaleFactor);
    return convertToWorldSpace(kxpAdd(nodePoint, anchor));
}

KxPoint KxNode::convertToWindowSpace(KxPoint nodePoint)
{
    return KxDirector::sharedDirector()->convertToUI(convertToWorldSpace(nodePoint));
}

KxPoint KxNode::convertTouchToNodeSpace(const platform::Touch* touch)
{
    // convertToGL turns the view location into GL points before the node's inverse transform.
    return convertToNodeSpace(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

KxPoint KxNode::convertTouchToNodeSpaceAR(const platform::Touch* touch)
{
    return convertToNodeSpaceAR(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

// Drawing

void KxNode::transform()
{
    // Rebuilt only after setDirty; otherwise the cached matrix is multiplied in directly.
    if (isTransformGLDirty_) {
        CGAffineToGL(nodeToParentTransform(), transformGL_);
        isTransformGLDirty_ = false;
    }
    glMultMatrixf(transformGL_);
    if (vertexZ_ != 0)
        glTranslatef(0, 0, vertexZ_);

    // The camera is applied about the anchor point and skipped while a grid is active.
    if (camera_ && !(grid_ && grid_->active())) {
        bool translate = !(anchorPointInPixels_ == KxPointZero);
        if (translate)
            glTranslatef(anchorPointInPixels_.x, anchorPointInPixels_.y, 0);
        camera_->locate();
        if (translate)
            glTranslatef(-anchorPointInPixels_.x, -anchorPointInPixels_.y, 0);
    }
}

void KxNode::transformAncestors()
{
    if (parent_) {
        parent_->transformAncestors();
        parent_->transform();
    }
}

void KxNode::visit()
{
    if (!visible_)
        return;
    glPushMatrix();
    // With an active grid, beforeDraw runs first and the ancestors' transforms are applied again
    // before this node's own.
    if (grid_ && grid_->active()) {
        grid_->beforeDraw();
        transformAncestors();
    }
    transform();

    // Children are sorted by z, so the loop stops at the first non-negative z: negative-z children
    // are drawn behind the node, the rest in front, continuing from the same index.
    if (children_) {
        uint32_t i = 0;
        for (; i < children_->count(); ++i) {
            KxNode* child = childAt(i);
            if (child->zOrder_ >= 0)
                break;
            child->visit();
        }
        draw();
        for (; i < children_->count(); ++i)
            childAt(i)->visit();
    } else {
        draw();
    }

    if (grid_ && grid_->active())
        grid_->afterDraw(this);
    // Restores the matrix pushed above, so this node's transform never reaches its siblings.
    glPopMatrix();
}
