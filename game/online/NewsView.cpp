/*
 * Builds and drives the news panel from a result dictionary. setGeometry fixes every size and spot
 * for a phone or a tablet, initWithDict lays the backdrop, frame, picture or text and buttons on a
 * content layer, and the refresh methods update that layer for a later result. An ended touch on
 * the hide button, on the picture of picture news or on the second button hides the panel through
 * NewsHandler. The last two then open the result's link.
 */
#include "NewsView.h"

#include <numbers>

#include "HostViewPlacement.h"
#include "NewsHandler.h"
#include "platform/OverlayCanvas.h"
#include "platform/KxLog.h"
#include "platform/UrlOpener.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// A second button needs both a true "optionalButton" and an "optButtonType" of exactly "FREE" or
// "PAID"; any other type gives none.
bool hasSecondButton(const KxValue& dict)
{
    const std::string& type = dict["optButtonType"].stringValue();
    return dict["optionalButton"].boolValue() && (type == "FREE" || type == "PAID");
}

} // namespace

NewsView::~NewsView()
{
    KXLOG("NewsView DEALLOC beg");
    KXLOG("NewsView DEALLOC end");
}

KxRef<NewsView> NewsView::viewWithDict(const KxValue& dict, bool useLandscape, bool displayTop)
{
    KxRef<NewsView> view = kxMake<NewsView>();
    if (!view->initWithDict(dict, useLandscape, displayTop))
        return nullptr;
    return view;
}

void NewsView::setGeometry(bool tablet)
{
    tablet_ = tablet;
    // Spots are fractions of the portrait screen: on a phone the picture's centre is at y 480 ×
    // 0.461 ≈ 221, the button row at 336, and the hide and second buttons at x 105.6 and 214.4; on
    // a tablet the row is at about 702 and the buttons at about 276 and 492.
    dWidth_ = tablet ? 768 : 320;
    dHeight_ = tablet ? 1024 : 480;
    dWidthHalf_ = dWidth_ / 2;
    dHeightHalf_ = dHeight_ / 2;
    buttonHeight_ = tablet ? 0.686f : 0.7f;
    leftButtonWidth_ = tablet ? 0.36f : 0.33f;
    rightButtonWidth_ = tablet ? 0.64f : 0.67f;
    imageHeight_ = dHeight_ * (tablet ? 0.464f : 0.461f);
    textSize_ = tablet ? 28 : 14;
    textLines_ = kTextLines;
    mainFrame_ = {{0, 0}, {dWidth_, dHeight_}};
    textFrame_ = {{0, 0}, tablet ? KxSize{400, 350} : KxSize{200, 175}};
    theCenter_ = {dWidthHalf_, imageHeight_};
    buttonCenter_ = {dWidthHalf_, dHeight_ * buttonHeight_};
    centerOfScreen_ = {dWidthHalf_, dHeightHalf_};
    leftButtonSpot_ = {dWidth_ * leftButtonWidth_, dHeight_ * buttonHeight_};
    rightButtonSpot_ = {dWidth_ * rightButtonWidth_, dHeight_ * buttonHeight_};
}

bool NewsView::initWithDict(const KxValue& dict, bool useLandscape, bool)
{
    NewsHandler* handler = NewsHandler::getSingleton();
    KXLOG(useLandscape ? "NewsView :: LANDSCAPE" : "NewsView :: PORTRAIT");
    useLandscape_ = useLandscape;
    setGeometry(handler->useIpad());
    // A null dictionary fails the init, and viewWithDict then returns null.
    if (dict.isNull())
        return false;
    KXLOG("NewsView :: resultDICT OK, going further..");

    // Black at alpha 191 of 255, canvas-sized and added first, dims everything behind the content
    // layer.
    backdrop_ = KxLayerColor::layerWithColor({0, 0, 0, 191}, platform::OverlayCanvas::kWidth,
                                             platform::OverlayCanvas::kHeight);
    addChild(backdrop_);

    bannerView_ = KxNode::node();
    // The layer is placed unturned while its children are centred on it; the landscape turn is
    // applied only at the end.
    hostview::place(bannerView_, mainFrame_.size, centerOfScreen_, 0);
    addChild(bannerView_);

    KxRef<KxSprite> frame = hostview::imageView("newsFrame", tablet_);
    hostview::setCenter(frame, bannerView_, centerOfScreen_);

    makeLabel(dict);

    // The picture belongs to the controller and may be null before it has been downloaded.
    mainGraphic_ = handler->mainImage();
    if (mainGraphic_)
        hostview::setCenter(mainGraphic_, bannerView_, theCenter_);

    buttonCancel_ = hostview::imageView("newsHide", tablet_);
    hostview::setCenter(buttonCancel_, bannerView_, buttonCenter_);
    buttonDownload_ = makeSecondButton(dict);
    // With a second button, the hide button moves left to make room.
    if (buttonDownload_)
        hostview::setCenter(buttonCancel_, bannerView_, leftButtonSpot_);

    addToContent(frame);
    // Only "IMG" shows the picture and only "TXT" shows the label; any other type shows neither,
    // though the label is still built.
    const std::string& type = dict["type"].stringValue();
    if (type == "IMG") {
        KXLOG("creating IMAGE NEWS");
        if (mainGraphic_)
            addToContent(mainGraphic_);
    } else if (type == "TXT") {
        KXLOG("creating TEXT NEWS");
        addToContent(textLabel_);
    }
    addToContent(buttonCancel_);
    if (buttonDownload_)
        addToContent(buttonDownload_);

    if (useLandscape)
        hostview::place(bannerView_, mainFrame_.size, centerOfScreen_, kQuarterTurn);
    return true;
}

void NewsView::makeLabel(const KxValue& dict)
{
    // The label wraps "msg" inside the text area's size at 14 points (28 on a tablet) and sits at
    // the picture's place.
    textLabel_ = KxLabelTTF::labelWithString(dict["msg"].stringValue(), textFrame_.size,
                                             platform::TextAlignment::Left, kFontName, textSize_);
    hostview::setCenter(textLabel_, bannerView_, theCenter_);
}

KxRef<KxSprite> NewsView::makeSecondButton(const KxValue& dict) const
{
    if (!hasSecondButton(dict))
        return nullptr;
    // "FREE" picks the free picture; the only other type that passes is "PAID", which gets the
    // download picture.
    const bool free = dict["optButtonType"].stringValue() == "FREE";
    KxRef<KxSprite> button = hostview::imageView(free ? "newsFree" : "newsDownload", tablet_);
    hostview::setCenter(button, bannerView_, rightButtonSpot_);
    return button;
}

void NewsView::addToContent(KxNode* view)
{
    // A view already on the layer is left as it is; one on another parent is detached without
    // cleanup so it can be moved, such as the controller's picture view.
    if (view->parent() == bannerView_.get())
        return;
    if (view->parent())
        view->removeFromParentAndCleanup(false);
    bannerView_->addChild(view);
}

void NewsView::refreshImage()
{
    KXLOG("NewsView :: REFRESHING IMAGE...");
    mainGraphic_ = NewsHandler::getSingleton()->mainImage();
    if (mainGraphic_) {
        hostview::setCenter(mainGraphic_, bannerView_, theCenter_);
        addToContent(mainGraphic_);
    }
    KXLOG("NewsView :: REFRESHING IMAGE...COMPLETE");
}

void NewsView::refreshTextWithDict(const KxValue& dict)
{
    KXLOG("NewsView :: REFRESHING TEXT...");
    KXLOG("NewsView :: NEWS TEXT : %s\n!", dict["msg"].stringValue().c_str());
    // A missing label is built from this dictionary first, so setString only changes the text when
    // the label already existed.
    if (!textLabel_)
        makeLabel(dict);
    if (dict.contains("msg")) {
        textLabel_->setString(dict["msg"].stringValue());
        KXLOG("NewsView :: NEW TEXT!");
    }
    addToContent(textLabel_);
    KXLOG("NewsView :: REFRESHING TEXT...COMPLETE");
}

void NewsView::refreshButtonsWithDict(const KxValue& dict)
{
    KXLOG("NewsView :: REFRESHING BUTTONS...");
    // A true "optionalButton" with a type other than "FREE" or "PAID" changes nothing: the old
    // second button and the hide button's place stay.
    if (dict["optionalButton"].boolValue()) {
        if (KxRef<KxSprite> button = makeSecondButton(dict)) {
            // The old second button is taken out with its cleanup before the new one replaces it.
            if (buttonDownload_)
                buttonDownload_->removeFromParentAndCleanup(true);
            buttonDownload_ = button;
            hostview::setCenter(buttonCancel_, bannerView_, leftButtonSpot_);
            addToContent(buttonDownload_);
        }
    } else {
        hostview::setCenter(buttonCancel_, bannerView_, buttonCenter_);
    }
    KXLOG("NewsView :: REFRESHING BUTTONS...FINISHED");
}

void NewsView::clearGraphicsAndText()
{
    if (buttonDownload_) {
        buttonDownload_->removeFromParentAndCleanup(true);
        buttonDownload_ = nullptr;
        KXLOG("optional button removed succesfully!");
    }
    if (textLabel_) {
        textLabel_->removeFromParentAndCleanup(true);
        textLabel_ = nullptr;
        KXLOG("label removed succesfully!");
    }
}

void NewsView::repositionFrame()
{
    const bool upsideDown = NewsHandler::getSingleton()->deviceUpsideDown();
    // For example, landscape upside down gives 3 × π/2, and portrait upside down gives π.
    const float turn = useLandscape_ ? (upsideDown ? 3 * kQuarterTurn : kQuarterTurn) : (upsideDown ? 2 * kQuarterTurn : 0);
    hostview::place(bannerView_, mainFrame_.size, centerOfScreen_, turn);
}

void NewsView::launchLinkedURL()
{
    // The link comes from the controller's latest result, not from the dictionary the panel was
    // built with.
    const KxValue& results = NewsHandler::getSingleton()->results();
    if (results.isNull())
        return;
    platform::UrlOpener::shared().openURL(results["url"].stringValue());
}

KxPoint NewsView::layoutCenter(KxNode* view) const
{
    const KxPoint p = view->position();
    // Flips y about the screen height: a view at GL y 400 on a phone is at layout y 80.
    return {p.x, dHeight_ - p.y};
}

KxPoint NewsView::layoutPoint(KxPoint glPoint) const
{
    return hostview::layoutPoint(bannerView_, glPoint);
}

void NewsView::touchesBegan(KxPoint)
{
    KXLOG("NewsView :: touchesBegan swallow!");
}

void NewsView::touchesMoved(KxPoint)
{
    KXLOG("NewsView :: touchesMoved swallow!");
}

void NewsView::touchesCancelled(KxPoint)
{
    KXLOG("NewsView :: touchesCancelled swallow!");
}

bool NewsView::claimsTouch(KxPoint)
{
    return true;
}

void NewsView::touch(platform::TouchPhase phase, KxPoint glPoint)
{
    switch (phase) {
    case platform::TouchPhase::Began: touchesBegan(glPoint); break;
    case platform::TouchPhase::Moved: touchesMoved(glPoint); break;
    case platform::TouchPhase::Ended: touchesEnded(glPoint); break;
    case platform::TouchPhase::Cancelled: touchesCancelled(glPoint); break;
    default: break;
    }
}

void NewsView::controllerHides()
{
    NewsHandler* handler = NewsHandler::getSingleton();
    // The thread flag is cleared first; hideAll resumes the director, and showNewsTrigger then
    // shows the tab where its conditions hold.
    handler->setThreadSpawned(false);
    handler->hideAll();
    handler->showNewsTrigger();
}

void NewsView::touchesEnded(KxPoint glPoint)
{
    NewsHandler* handler = NewsHandler::getSingleton();
    const KxPoint p = layoutPoint(glPoint);
    const KxPoint converted = handler->convertToGL(p);
    KXLOG("VIEW(%.1f,%.1f) -- CONVERTED(%.1f,%.1f)\n", double(p.x), double(p.y), double(converted.x),
          double(converted.y));
    // Held: a hide may end in the controller dropping the panel.
    KxRef<NewsView> keep(this);
    // Hit tests use the content layer's layout points, so they hold whatever turn the layer has.
    if (hostview::frameContains(buttonCancel_, bannerView_, p))
        controllerHides();
    // The picture acts as a link only in picture news.
    if (handler->results()["type"].stringValue() == "IMG") {
        if (mainGraphic_ && hostview::frameContains(mainGraphic_, bannerView_, p)) {
            KXLOG("IMAGE CLICKED!");
            controllerHides();
            launchLinkedURL();
        }
    } else {
        KXLOG("IN TXT MODE SO NO CLICK ON CENTER!");
    }
    if (buttonDownload_ && hostview::frameContains(buttonDownload_, bannerView_, p)) {
        KXLOG("RIGHT BUTTON CLICKED!");
        controllerHides();
        launchLinkedURL();
    }
}

void NewsView::cleanup()
{
    KXLOG("NewsView cleanup BEG");
    // Each child is removed with its cleanup and its reference dropped, the content layer last,
    // then the base cleanup runs.
    if (mainGraphic_) {
        KXLOG("mainGraphic beg");
        mainGraphic_->removeFromParentAndCleanup(true);
        mainGraphic_ = nullptr;
        KXLOG("mainGraphic end");
    }
    if (buttonDownload_) {
        KXLOG("buttonDownload beg");
        buttonDownload_->removeFromParentAndCleanup(true);
        buttonDownload_ = nullptr;
        KXLOG("buttonDownload end");
    }
    if (buttonCancel_) {
        KXLOG("buttonCancel beg");
        buttonCancel_->removeFromParentAndCleanup(true);
        buttonCancel_ = nullptr;
        KXLOG("buttonCancel end");
    }
    if (textLabel_) {
        KXLOG("textLabel beg");
        textLabel_->removeFromParentAndCleanup(true);
        textLabel_ = nullptr;
        KXLOG("textLabel end");
    }
    if (bannerView_) {
        KXLOG("bannerView beg");
        bannerView_->removeFromParentAndCleanup(true);
        bannerView_ = nullptr;
        KXLOG("bannerView end");
    }
    KXLOG("NewsView cleanup END");
    KxNode::cleanup();
}
