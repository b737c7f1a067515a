// OverlayHostView: engine nodes shown over the game, above every scene, as one view of the
// platform's overlay (the stand-in of the host view controller's view that the news and
// banner views are added to). It draws its nodes with the engine after each frame's scene,
// in the game's landscape GL points, and offers each touch to them before the engine's touch
// dispatcher: the topmost shown OverlayNode that claims a touch gets all of it.
//
// Alerts shown later lie above it. Main thread only.
#pragma once

#include "engine/core/KxNode.h"
#include "platform/OverlayView.h"

// A node of the host that takes touches (GL points).
class OverlayNode : public KxNode {
public:
    // Whether the shown node takes a touch that begins at the point.
    virtual bool claimsTouch(KxPoint glPoint) = 0;
    virtual void touch(platform::TouchPhase phase, KxPoint glPoint) = 0;
};

class OverlayHostView : public platform::OverlayView {
public:
    // A full-screen host, shown in the overlay.
    static KxRef<OverlayHostView> view();

    // Later children lie above and are asked first.
    void addNode(OverlayNode* node);

    KxNode* rootNode() const { return rootNode_.get(); }

    void draw(platform::OverlayCanvas& canvas) override;
    bool claimsTouch(KxPoint screenPoint) const override;
    void touch(platform::TouchPhase phase, KxPoint screenPoint) override;

    // A point of the landscape screen (y downwards) in GL points.
    static KxPoint toGL(KxPoint screenPoint);

private:
    OverlayNode* nodeClaiming(KxPoint glPoint) const;

    KxRef<KxNode> rootNode_ = KxNode::node();
    KxRef<OverlayNode> touchOwner_;
};
