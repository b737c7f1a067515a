/*
 * Builds, places and handles the news tab. It picks the top or bottom picture, sizes its band for
 * a tablet or a phone, places itself on the host by orientation, and turns an ended touch into a
 * user-style refresh. The frame methods re-place it later from the sizes initWithFrame stores, so
 * they need that call first.
 */
#include "NewsTriggerView.h"

#include <numbers>

#include "HostViewPlacement.h"
#include "NewsHandler.h"
#include "platform/KxLog.h"

namespace {

// A half turn in radians; halved, it gives the landscape quarter turn.
constexpr float kHalfTurn = std::numbers::pi_v<float>;

} // namespace

NewsTriggerView::~NewsTriggerView()
{
    KXLOG("NewsTriggerView DEALLOC beg");
    KXLOG("NewsTriggerView DEALLOC end");
}

KxRef<NewsTriggerView> NewsTriggerView::viewWithFrame(KxRect frame, bool isLandscape, bool useTop)
{
    KxRef<NewsTriggerView> view = kxMake<NewsTriggerView>();
    view->initWithFrame(frame, isLandscape, useTop);
    return view;
}

void NewsTriggerView::initWithFrame(KxRect frame, bool isLandscape, bool useTop)
{
    const bool tablet = NewsHandler::getSingleton()->useIpad();
    setContentSize(frame.size);
    // The band is 80 points high on a tablet and 40 on a phone; its half (40 or 20) is how far the
    // tab's centre sits from its edge.
    triggerHeight_ = tablet ? 80 : 40;
    triggerHeightHalf_ = triggerHeight_ / 2;

    if (useTop) {
        KXLOG("NH :: creating TOP");
        topTrigger_ = hostview::imageView("n_top", tablet);
        hostview::setCenter(topTrigger_, this, {frame.size.width / 2, topTrigger_->contentSize().height / 2});
        addChild(topTrigger_);
    } else {
        KXLOG("NH :: creating BOT");
        bottomTrigger_ = hostview::imageView("n_bot", tablet);
        // Its centre is half its height above the band's lower edge, so it rests on that edge
        // whatever its height.
        hostview::setCenter(bottomTrigger_, this,
                            {frame.size.width / 2, triggerHeight_ - bottomTrigger_->contentSize().height / 2});
        addChild(bottomTrigger_);
    }

    // The screen in points for this orientation; the frame methods reuse these sizes.
    const KxSize screen = isLandscape ? (tablet ? KxSize{1024, 768} : KxSize{480, 320})
                                      : (tablet ? KxSize{768, 1024} : KxSize{320, 480});
    dWidth_ = screen.width;
    dHeight_ = screen.height;
    dWidthHalf_ = dWidth_ / 2;
    dHeightHalf_ = dHeight_ / 2;

    if (isLandscape) {
        // Landscape uses the landscape screen's sizes as host coordinates: on a phone dHeight_ is
        // 320, so the top tab goes to (300, 240) and the bottom one to (20, 240), both a quarter
        // turn.
        placeAt(useTop ? KxPoint{dHeight_ - triggerHeightHalf_, dWidthHalf_} : KxPoint{triggerHeightHalf_, dWidthHalf_},
                kHalfTurn / 2);
        KXLOG("NewsTriggerView :: cenX = %f\n", double(dWidthHalf_));
    } else {
        // Portrait on a phone: the top tab is centred at (160, 20), the bottom one at (160, 460).
        placeAt(useTop ? KxPoint{dWidthHalf_, triggerHeightHalf_} : KxPoint{dWidthHalf_, dHeight_ - triggerHeightHalf_},
                0);
    }
}

void NewsTriggerView::placeAt(KxPoint hostCenter, float turn)
{
    hostview::place(this, contentSize(), hostCenter, turn);
}

bool NewsTriggerView::claimsTouch(KxPoint glPoint)
{
    // Hit-tests in the tab's own layout points over its whole content size, so a touch anywhere in
    // the band claims it.
    return KxRectContainsPoint({{0, 0}, contentSize()}, hostview::layoutPoint(this, glPoint));
}

void NewsTriggerView::touch(platform::TouchPhase phase, KxPoint glPoint)
{
    if (phase == platform::TouchPhase::Ended)
        touchesEnded(glPoint);
}

void NewsTriggerView::touchesEnded(KxPoint glPoint)
{
    NewsHandler* handler = NewsHandler::getSingleton();
    const KxPoint p = hostview::layoutPoint(this, glPoint);
    // The conversion only feeds the log; the refresh does not depend on where the tab was touched.
    const KxPoint converted = handler->convertToGL(p);
    KXLOG("TRIGGER VIEW -- VIEW(%.1f,%.1f) -- CONVERTED(%.1f,%.1f)\n", double(p.x), double(p.y), double(converted.x),
          double(converted.y));
    handler->launchThreadedRefreshClicked();
}

void NewsTriggerView::frameTop()
{
    if (NewsHandler::getSingleton()->deviceUpsideDown())
        frameTopRotated();
    else
        frameTopNormal();
}

void NewsTriggerView::frameBottom()
{
    if (NewsHandler::getSingleton()->deviceUpsideDown())
        frameBottomRotated();
    else
        frameBottomNormal();
}

void NewsTriggerView::frameTopNormal()
{
    placeAt({dWidthHalf_, triggerHeightHalf_}, 0);
}

void NewsTriggerView::frameTopRotated()
{
    // Upside down, the host's top edge lies at the host's bottom, so the tab goes to dHeight_
    // minus the half band and is turned by π.
    placeAt({dWidthHalf_, dHeight_ - triggerHeightHalf_}, kHalfTurn);
}

void NewsTriggerView::frameBottomNormal()
{
    placeAt({dWidthHalf_, dHeight_ - triggerHeightHalf_}, 0);
}

void NewsTriggerView::frameBottomRotated()
{
    placeAt({dWidthHalf_, triggerHeightHalf_}, kHalfTurn);
}

void NewsTriggerView::cleanup()
{
    KXLOG("NewsTriggerView cleanup BEG");
    // Each picture is taken out with its cleanup and its reference dropped before the base cleanup
    // runs.
    if (topTrigger_) {
        KXLOG("topTrigger beg");
        topTrigger_->removeFromParentAndCleanup(true);
        topTrigger_ = nullptr;
        KXLOG("topTrigger end");
    }
    if (bottomTrigger_) {
        KXLOG("bottomTrigger beg");
        bottomTrigger_->removeFromParentAndCleanup(true);
        bottomTrigger_ = nullptr;
        KXLOG("bottomTrigger end");
    }
    KXLOG("NewsTriggerView cleanup END");
    KxNode::cleanup();
}
