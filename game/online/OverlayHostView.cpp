/*
 * Hosts engine nodes as one view of the platform overlay. view() makes a host covering the canvas,
 * starts its root node running and adds it to the overlay. Each frame, draw() sets the GL
 * projection, orientation and client state that the engine's nodes expect, then visits the root.
 * Touches arrive in screen points, are flipped into GL points by toGL, and go to the topmost
 * visible child that claims them; that child keeps the touch until it ends or is cancelled.
 */
#include "OverlayHostView.h"

#include "engine/platform/KxDirectorIOS.h"
#include "platform/Overlay.h"
#include "platform/OverlayCanvas.h"

KxRef<OverlayHostView> OverlayHostView::view()
{
    KxRef<OverlayHostView> view = kxMake<OverlayHostView>();
    view->setFrame({{0, 0}, {platform::OverlayCanvas::kWidth, platform::OverlayCanvas::kHeight}});
    // Running, so that its nodes' actions (the banner's slides) play.
    view->rootNode_->onEnter();
    platform::Overlay::shared().addView(view);
    return view;
}

void OverlayHostView::addNode(OverlayNode* node)
{
    rootNode_->addChild(node);
}

void OverlayHostView::draw(platform::OverlayCanvas& canvas)
{
    // The portrait framebuffer in pixels, turned as the game runs (landscape-left); the engine's
    // own set-up of a frame over the canvas's, which puts everything back afterwards.
    const KxSize pixels{platform::OverlayCanvas::kHeight * canvas.scale(), platform::OverlayCanvas::kWidth * canvas.scale()};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The width and height are the turned pixel size; for example, a canvas scale of 2 doubles
    // both. The depth range -1024..1024 bounds the nodes' z values.
    glOrthof(0, pixels.width, 0, pixels.height, -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    KxDirectorIOS::applyOrientationTransform(kKxDeviceOrientationLandscapeLeft, pixels);
    glEnable(GL_BLEND);
    // Premultiplied-alpha blending: the source is added whole, and the destination is scaled by
    // one minus the source alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    rootNode_->visit();
}

KxPoint OverlayHostView::toGL(KxPoint screenPoint)
{
    // Only y flips. For example, a screen point 10 from the top lands at kHeight - 10, counted
    // from the bottom.
    return {screenPoint.x, platform::OverlayCanvas::kHeight - screenPoint.y};
}

OverlayNode* OverlayHostView::nodeClaiming(KxPoint glPoint) const
{
    KxArray* children = rootNode_->children();
    // Counting down from the last child, which is drawn on top, lets the front node win. The test
    // i-- > 0 stops after index 0, and with no children the loop never runs.
    for (uint32_t i = children ? children->count() : 0; i-- > 0;) {
        auto* node = dynamic_cast<OverlayNode*>(children->objectAtIndex(i));
        if (node && node->visible() && node->claimsTouch(glPoint))
            return node;
    }
    return nullptr;
}

bool OverlayHostView::claimsTouch(KxPoint screenPoint) const
{
    return !isHidden() && nodeClaiming(toGL(screenPoint));
}

void OverlayHostView::touch(platform::TouchPhase phase, KxPoint screenPoint)
{
    const KxPoint glPoint = toGL(screenPoint);
    // The owner is chosen only when a touch begins, so moves and the end go to it even after they
    // leave its area.
    if (phase == platform::TouchPhase::Began)
        touchOwner_ = nodeClaiming(glPoint);
    // The local reference keeps the owner alive through its own handler after the field is cleared
    // on end or cancel.
    KxRef<OverlayNode> owner = touchOwner_;
    if (phase == platform::TouchPhase::Ended || phase == platform::TouchPhase::Cancelled)
        touchOwner_ = nullptr;
    if (owner)
        owner->touch(phase, glPoint);
}
