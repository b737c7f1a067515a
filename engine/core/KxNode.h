// KxNode: the base of everything the engine draws or updates. A node has a position, anchor
// point, content size, scale, rotation, depth and visibility (each size and position also in
// pixels: points times the content scale factor), owns its children sorted by z-order (equal
// z-orders in insertion order) and knows its parent (not retained). It takes part in the enter,
// exit and cleanup events of the tree: while it is not running its timers and update exist but
// are paused; cleanup removes them. visit draws the node and its subtree with its transform.
#pragma once

#include <GLES/gl.h>

#include <string>

#include "engine/core/KxSelector.h"
#include "engine/core/KxUpdateTarget.h"
#include "engine/support/KxArray.h"
#include "platform/KxAffineTransform.h"
#include "platform/KxGeometry.h"
#include "platform/KxRef.h"

class KxAction;
class KxCamera;
class KxGridBase;

namespace platform {
class Touch;
}

// The tag of a node that has none.
inline constexpr int kKxNodeTagInvalid = -1;

// Writes the affine transform as a column-major 4x4 GL matrix.
void CGAffineToGL(const KxAffineTransform& t, GLfloat* m);

class KxNode : public KxUpdateTarget {
public:
    KxNode();
    ~KxNode() override;

    static KxRef<KxNode> node();

    // "<class = address | Tag = tag>"
    std::string description() const;

    // Geometry. Every setter of rotation, scale, position, anchor point, content size and the
    // relative-anchor flag marks the cached transforms dirty.
    float rotation() const { return rotation_; }
    virtual void setRotation(float rotation);
    float scaleX() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    float scaleY() const { return scaleY_; }
    virtual void setScaleY(float scaleY);
    // Asserts that both scales are equal.
    float scale() const;
    virtual void setScale(float scale);
    KxPoint position() const { return position_; }
    virtual void setPosition(KxPoint position);
    KxPoint positionInPixels() const { return positionInPixels_; }
    virtual void setPositionInPixels(KxPoint position);
    KxPoint anchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(KxPoint anchorPoint);
    KxPoint anchorPointInPixels() const { return anchorPointInPixels_; }
    KxSize contentSize() const { return contentSize_; }
    virtual void setContentSize(KxSize size);
    KxSize contentSizeInPixels() const { return contentSizeInPixels_; }
    virtual void setContentSizeInPixels(KxSize size);
    bool isRelativeAnchorPoint() const { return isRelativeAnchorPoint_; }
    virtual void setIsRelativeAnchorPoint(bool relative);
    // Set in points, stored and read back in pixels.
    float vertexZ() const { return vertexZ_; }
    virtual void setVertexZ(float vertexZ);

    bool visible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void* userData() const { return userData_; }
    void setUserData(void* userData) { userData_ = userData; }
    KxNode* parent() const { return parent_; }
    void setParent(KxNode* parent) { parent_ = parent; }
    KxGridBase* grid() const { return grid_.get(); }
    void setGrid(KxGridBase* grid);
    int zOrder() const { return zOrder_; }
    // Null until the first child is added.
    KxArray* children() const { return children_.get(); }
    bool isRunning() const { return isRunning_; }
    // Made on first use.
    KxCamera* camera();

    // Hierarchy. A child that already has a parent asserts; a child added to a running node is
    // entered at once.
    void addChild(KxNode* child);
    void addChild(KxNode* child, int z);
    virtual void addChild(KxNode* child, int z, int tag);
    // Moves the child behind its siblings of equal z; a node that is not a child is ignored.
    virtual void reorderChild(KxNode* child, int z);
    KxNode* getChildByTag(int tag) const;
    // Nodes that are not children are ignored.
    virtual void removeChild(KxNode* child, bool cleanup);
    virtual void removeChildByTag(int tag, bool cleanup);
    void removeFromParentAndCleanup(bool cleanup);
    // Detaches every child there is when it starts; children that exit or clean-up callbacks
    // add meanwhile stay.
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Events; overrides call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();

    // Timers and the per-frame update, paused while the node is not running.
    void schedule(KxSelector selector);
    void schedule(KxSelector selector, float interval);
    void unschedule(KxSelector selector);
    void unscheduleAllSelectors();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void update(float) override {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions, through the shared action manager; paused while the node is not running. The
    // manager keeps the node alive while it has actions.
    KxAction* runAction(KxAction* action);
    void stopAllActions();
    void stopAction(KxAction* action);
    // Tag -1 asserts, here and in getActionByTag.
    void stopActionByTag(int tag);
    KxAction* getActionByTag(int tag);
    // Running and paused alike.
    uint32_t numberOfRunningActions();

    // Sets a float property by name (the property tween's key-value setting): "rotation",
    // "scale", "scaleX", "scaleY", "position.x", "position.y", "vertexZ", and "opacity" on nodes
    // with the colour protocol. Subclasses may add names. False for a name the node does not know.
    virtual bool setValue(float value, const std::string& key);

    // Transforms, in pixels.
    KxAffineTransform nodeToParentTransform();
    KxAffineTransform parentToNodeTransform();
    KxAffineTransform nodeToWorldTransform();
    KxAffineTransform worldToNodeTransform();
    KxRect boundingBox();
    KxRect boundingBoxInPixels();

    // Point conversions, in points.
    KxPoint convertToNodeSpace(KxPoint worldPoint);
    KxPoint convertToWorldSpace(KxPoint nodePoint);
    KxPoint convertToNodeSpaceAR(KxPoint worldPoint);
    KxPoint convertToWorldSpaceAR(KxPoint nodePoint);
    // A node point in the view's coordinates (top-left origin), through the director.
    KxPoint convertToWindowSpace(KxPoint nodePoint);
    // The touch's location in its view, in GL points, then in node space.
    KxPoint convertTouchToNodeSpace(const platform::Touch* touch);
    KxPoint convertTouchToNodeSpaceAR(const platform::Touch* touch);

    // Drawing: draw is the node itself (nothing in the base); visit draws the subtree.
    virtual void draw() {}
    virtual void visit();
    virtual void transform();
    void transformAncestors();

protected:
    void childrenAlloc();
    // Keeps the children sorted: after every sibling of a z-order not above z.
    void insertChild(KxNode* child, int z);
    void detachChild(KxNode* child, bool doCleanup);
    void _setZOrder(int z) { zOrder_ = z; }
    void setDirty();
    KxNode* childAt(uint32_t index) const { return static_cast<KxNode*>(children_->data()->arr[index]); }

    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    KxPoint position_;
    KxPoint positionInPixels_;
    bool visible_ = true;
    KxPoint anchorPointInPixels_;
    KxPoint anchorPoint_;
    bool isRelativeAnchorPoint_ = true;
    KxSize contentSize_;
    KxSize contentSizeInPixels_;
    KxAffineTransform transform_;
    KxAffineTransform inverse_;
    GLfloat transformGL_[16] = {};
    float vertexZ_ = 0;
    KxRef<KxCamera> camera_;
    KxRef<KxGridBase> grid_;
    int zOrder_ = 0;
    KxRef<KxArray> children_;
    KxNode* parent_ = nullptr;
    int tag_ = kKxNodeTagInvalid;
    void* userData_ = nullptr;
    bool isRunning_ = false;
    bool isTransformDirty_ = true;
    bool isInverseDirty_ = true;
    bool isTransformGLDirty_ = true;

private:
    void updateAnchorPointInPixels();
};
