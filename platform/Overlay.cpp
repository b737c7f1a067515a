/*
 * Keeps the shared list of overlay views, draws them in list order over each frame, and routes
 * touches. The topmost view that claims a touch at its start keeps the whole touch until it ends
 * or is cancelled.
 */
#include "Overlay.h"

#include <algorithm>

#include "KxNeverDestroyed.h"

namespace platform {

Overlay& Overlay::shared()
{
    static KxNeverDestroyed<Overlay> overlay;
    return overlay.get();
}

void Overlay::purgeShared()
{
    Overlay& overlay = shared();
    // Flags are cleared first so purged views no longer report being in the overlay.
    for (const KxRef<OverlayView>& view : overlay.views_)
        view->inOverlay_ = false;
    overlay.views_.clear();
    overlay.touchOwner_ = nullptr;
}

void Overlay::addView(OverlayView* view)
{
    // keep holds a reference across removeView, so re-adding a view already shown cannot drop its
    // last reference.
    KxRef<OverlayView> keep(view);
    removeView(view);
    views_.push_back(keep);
    view->inOverlay_ = true;
}

void Overlay::removeView(OverlayView* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return;
    view->inOverlay_ = false;
    views_.erase(it);
}

void Overlay::draw(Surface& surface)
{
    if (views_.empty())
        return;
    surface.bind();
    OverlayCanvas canvas(surface.width(), surface.height());
    // A view may leave the overlay while the others draw.
    const std::vector<KxRef<OverlayView>> views = views_;
    for (const KxRef<OverlayView>& view : views)
        if (view->inOverlay_ && !view->isHidden())
            view->draw(canvas);
}

bool Overlay::handleTouch(TouchPhase phase, KxPoint viewPoint)
{
    const KxPoint point = screenPoint(viewPoint);
    if (phase == TouchPhase::Began) {
        touchOwner_ = nullptr;
        // Walks from the end, the top view, and stops at the first view that claims the touch.
        for (auto it = views_.rbegin(); it != views_.rend() && !touchOwner_; ++it)
            if ((*it)->claimsTouch(point))
                touchOwner_ = *it;
    }
    // A touch the engine has goes on there, even when a modal view is shown meanwhile.
    if (!touchOwner_)
        return false;
    // The local reference keeps the owner alive through touch() after touchOwner_ is cleared.
    KxRef<OverlayView> owner = touchOwner_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        touchOwner_ = nullptr;
    owner->touch(phase, point);
    return true;
}

KxPoint Overlay::screenPoint(KxPoint viewPoint)
{
    // Portrait (x, y) becomes landscape (y, 320 - x): the portrait top-left (0, 0) becomes (0,
    // 320), the landscape bottom-left.
    return {viewPoint.y, OverlayCanvas::kHeight - viewPoint.x};
}

} // namespace platform
