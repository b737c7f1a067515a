/*
 * Runs the banner's whole life. initBannerForWindow checks for retina and, when online, starts a
 * detached creation thread. That thread reads the feed with vantorXMLParser, works out a FeedState
 * from a copy of the old fields, gets the picture from the cache or the URL, and posts the result
 * to the main run loop. There applyFeedState and createBanner set the fields and add the
 * BannerView to the overlay host. spawnBannerRefresh follows the same path and ends in
 * applyRefresh. Showing only happens over the menu scene. Slides clear animationPermited_ and set
 * it again when the move ends. Positions are kept in the host's portrait points and turned into GL
 * centres through hostview.
 */
#include "BannerHandler.h"

#include <numbers>

#include "ConnectionManager.h"
#include "HostViewPlacement.h"
#include "MakerServer.h"
#include "OverlayHostView.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScene.h"
#include "game/core/gData.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"
#include "vantorXMLParser.h"

BannerHandler* BannerHandler::getSingleton()
{
    return KxSingleton<BannerHandler>::shared();
}

void BannerHandler::purgeSingleton()
{
    // exists() stops shared() from building a handler only to clean it up; the banner node leaves
    // its parent before the instance is dropped.
    if (KxSingleton<BannerHandler>::exists())
        getSingleton()->cleanup();
    KxSingleton<BannerHandler>::purge();
}

void BannerHandler::initBannerForWindow(platform::Window*, const std::string& gameName, bool useLandscape)
{
    KXLOG("BannerHandler init...");
    // Every later frame, placement and slide computation branches on this flag.
    isInPortrait_ = !useLandscape;
    checkForRetina();
    if (ConnectionManager::getSingleton()->isInternetAvailable()) {
        // The name is stored and a thread started only when online; offline, the handler keeps its
        // empty name and no feed is read.
        theGameName_ = gameName;
        KXLOG("spawning Banner creation...");
        spawnBannerCreation();
    }
    KXLOG("BannerHandler init...DONE");
}

void BannerHandler::checkForRetina()
{
    KXLOG("CHECKING FOR RETINA DISPLAY...");
    const std::string model = platform::Device::currentDevice().model();
    KXLOG("model : %s\n", model.c_str());
    const float scale = platform::Screen::mainScreen().scale();
    // Only the exact scales 1 and 2 change retina_. Any other scale, such as 3, leaves it as it
    // was (false at first). At scale 2 a model string of exactly "iPad" counts as not retina.
    if (scale == 1.0f) {
        retina_ = false;
        KXLOG("\tRETINA NOT FOUND");
    } else if (scale == 2.0f) {
        retina_ = model != "iPad";
        KXLOG(retina_ ? "\tRETINA FOUND!" : "\tBUT ITS AN IPAD!!!");
    }
    KXLOG("CHECKING FOR RETINA DISPLAY...");
}

// The feed

BannerHandler::FeedState BannerHandler::feedState() const
{
    return {bannerEnabled_, bannerVersion_, bannerURL_, appURL_};
}

BannerHandler::FeedState BannerHandler::parseBannerData(FeedState previous, const vantorXMLParser& parser, bool retina)
{
    FeedState state = std::move(previous);
    state.enabled = parser.bannerEnabled();
    // Only enabled always follows the parser. The URLs and the version change only when the feed
    // is enabled, gives both URLs and has a nonzero version. For example, enabled with version 0
    // keeps the previous URLs and version. The retina URL replaces the normal one only when it is
    // non-empty and retina is true.
    if (state.enabled && !parser.bannerURL().empty() && !parser.appURL().empty() && parser.bannerVersion() != 0) {
        state.bannerURL = parser.bannerURL();
        state.appURL = parser.appURL();
        state.version = parser.bannerVersion();
        if (!parser.bannerURLRetina().empty() && retina)
            state.bannerURL = parser.bannerURLRetina();
    }
    return state;
}

void BannerHandler::applyFeedState(const FeedState& state)
{
    bannerEnabled_ = state.enabled;
    bannerVersion_ = state.version;
    bannerURL_ = state.bannerURL;
    appURL_ = state.appURL;
}

namespace {

// The feed read on a download thread; false when it was not well-formed (logged).
bool readFeed(vantorXMLParser& parser, const std::string& gameName, const std::string& url)
{
    KXLOG("PARSING....");
    parser.setupForGame(gameName);
    parser.parseXMLFileAtURL(url);
    KXLOG("PARSING....DONE");
    if (parser.malformed())
        KXLOGERROR("BannerHandler: the banner stays as it was");
    return !parser.malformed();
}

} // namespace

void BannerHandler::spawnBannerCreation()
{
    KxRef<BannerHandler> keep(this);
    platform::RunLoop* loop = &platform::RunLoop::mainRunLoop();
    // Everything the worker needs (old feed state, game name, retina flag, feed URL, cache path,
    // main loop) is copied into the lambda at spawn time, so the thread reads no field of the
    // handler.
    const std::string cachePath = platform::documentsFolder() + "/" + BannerView::kCacheFile;
    // The handler travels with the result, so that it is let go on the main thread.
    auto work =
        [keep = std::move(keep), loop, cachePath, previous = feedState(), gameName = theGameName_, retina = retina_,
         url = MakerServer::urlForPath(MakerServer::kBannerFeedPath)]() mutable {
            KxRef<vantorXMLParser> parser = kxMake<vantorXMLParser>();
            if (!readFeed(*parser, gameName, url)) {
                // Even on a bad feed an empty block is posted, so that the last reference to the
                // handler is released on the main thread and the fields stay unchanged.
                loop->post([keep = std::move(keep)] {});
                return;
            }
            const FeedState state = parseBannerData(previous, *parser, retina);
            KXLOG("STARTING DELAYED BANNER CREATION!");
            // When the feed is disabled or lacks a URL, no picture is fetched and no banner is
            // built, but the disabled state is still applied on the main thread.
            const bool wanted = state.enabled && !state.bannerURL.empty() && !state.appURL.empty();
            platform::Image picture;
            if (wanted)
                picture = BannerView::obtainPicture(state.bannerURL, state.version, cachePath);
            // The fields are set before createBanner, so storeBannerInformation inside it writes
            // the version that belongs to this picture. A null picture makes createBanner return
            // early.
            loop->post([keep = std::move(keep), state, wanted, picture = std::move(picture)] {
                keep->applyFeedState(state);
                if (wanted)
                    keep->createBanner(picture);
            });
            KXLOG("FINISHED DELAYED BANNER CREATION!");
        };
    // The worker sends: the HTTP library is readied here, on the main thread.
    platform::HttpClient::initialize();
    // If the thread cannot start, work (and the reference to the handler) is destroyed here on the
    // main thread and nothing changes.
    if (!platform::Thread::detachNewThread(std::move(work)))
        KXLOGERROR("BannerHandler: the banner stays as it was");
}

void BannerHandler::createBanner(const platform::Image& picture)
{
    KxRef<BannerView> banner = BannerView::bannerWithPicture(picture, appURL_);
    // A null picture gives no view, so any banner already shown stays.
    if (!banner)
        return;
    // The old node is removed before the new one takes its place, so the host never holds two
    // banners.
    if (myBanner_)
        myBanner_->removeFromParentAndCleanup(true);
    myBanner_ = banner;
    storeBannerInformation();
    host()->addNode(myBanner_);
    // In portrait, origin y = -height puts the whole frame just above the screen top. In
    // landscape, x = 320 puts it past the right edge. It stays invisible until showBannerFromTop
    // makes it visible.
    placeAt(isInPortrait_ ? KxPoint{0, -frameSize().height} : KxPoint{320, 80});
    myBanner_->setVisible(false);
    showBannerFromTopConditionally();
}

void BannerHandler::spawnBannerRefresh()
{
    KXLOG("spawning Banner parsing...");
    KxRef<BannerHandler> keep(this);
    platform::RunLoop* loop = &platform::RunLoop::mainRunLoop();
    const std::string cachePath = platform::documentsFolder() + "/" + BannerView::kCacheFile;
    // hasBanner is taken at spawn time and decides on the worker whether a new picture is
    // downloaded.
    auto work = [keep = std::move(keep), loop, cachePath, previous = feedState(), gameName = theGameName_,
                 retina = retina_, hasBanner = bool(myBanner_),
                 url = MakerServer::urlForPath(MakerServer::kBannerFeedPath)]() mutable {
        KxRef<vantorXMLParser> parser = kxMake<vantorXMLParser>();
        if (!readFeed(*parser, gameName, url)) {
            loop->post([keep = std::move(keep)] {});
            return;
        }
        const FeedState state = parseBannerData(previous, *parser, retina);
        // The stored version is read on the worker, before the main thread applies anything.
        const int stored = int(platform::UserDefaults::standardUserDefaults().integerForKey(kVersionKey));
        platform::Image picture;
        // The picture is downloaded only when a banner exists and the version changed, and always
        // from the URL rather than the cache. Without a banner the creation path later gets its
        // own picture.
        if (hasBanner && stored != state.version)
            picture = BannerView::makePictureFromURL(state.bannerURL, cachePath);
        loop->post([keep = std::move(keep), state, stored, picture = std::move(picture)] {
            keep->applyRefresh(state, stored, picture);
        });
    };
    // The worker sends: the HTTP library is readied here, on the main thread.
    platform::HttpClient::initialize();
    if (!platform::Thread::detachNewThread(std::move(work)))
        KXLOGERROR("BannerHandler: the banner stays as it was");
}

// Runs on the main thread with what the refresh worker found. It compares the stored version with
// the new one to decide between keeping and replacing the picture. With no banner, it starts a
// creation thread that reads the feed again.
void BannerHandler::applyRefresh(const FeedState& state, int storedVersion, const platform::Image& picture)
{
    applyFeedState(state);
    if (myBanner_) {
        // Equal versions, for example stored 5 and feed 5, leave the picture as it is.
        if (storedVersion == bannerVersion_) {
            KXLOG("NO NEW VERSION AVAILABLE...");
        } else {
            KXLOG("NEW VERSION OF THE BANNER AVAILABLE!!, replacing!");
            storeBannerInformation();
            myBanner_->refreshImage(picture);
        }
    } else {
        spawnBannerCreation();
        storeBannerInformation();
    }
    // A feed turned off hides the node at once, with no slide.
    if (!bannerEnabled_)
        hideBanner();
    platform::UserDefaults::standardUserDefaults().synchronize();
}

void BannerHandler::writeBannerInformation(int version)
{
    KXLOG("STORING BANNER INFORMATION...");
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The version and the "stored" flag are written together and flushed, so both are on disk once
    // this returns.
    defaults.setInteger(version, kVersionKey);
    defaults.setBool(true, kStoredKey);
    defaults.synchronize();
    KXLOG("STORING BANNER INFORMATION...DONE");
}

void BannerHandler::storeBannerInformation()
{
    writeBannerInformation(bannerVersion_);
}

// Showing and sliding

OverlayHostView* BannerHandler::host()
{
    // The host is made on first use and kept, so every banner goes into the same view.
    if (!hostView_)
        hostView_ = OverlayHostView::view();
    return hostView_;
}

KxSize BannerHandler::frameSize() const
{
    // In landscape the node is turned by pi/2 in placeAt, so width and height swap. For example,
    // content of 320x140 gives a frame of 140x320. myBanner_ must be non-null.
    const KxSize size = myBanner_->contentSize();
    return isInPortrait_ ? size : KxSize{size.height, size.width};
}

KxPoint BannerHandler::bannerOrigin() const
{
    if (!myBanner_)
        return {};
    const KxPoint gl = myBanner_->position();
    // For example, a position of (50,200) with a portrait frame of 320x100 gives the origin
    // (200-160, 50-50) = (40,0).
    const KxSize size = frameSize();
    // GL (x, y) is the host point (y, x); the node's position is the frame's centre.
    return {gl.y - size.width / 2, gl.x - size.height / 2};
}

void BannerHandler::placeAt(KxPoint origin)
{
    const KxSize size = frameSize();
    // The origin is turned into the frame's centre. For example, portrait content of 320x140 at
    // origin (0,-140) gives the centre (160,-70). The unswapped content size goes with the
    // rotation.
    hostview::place(myBanner_, myBanner_->contentSize(), {origin.x + size.width / 2, origin.y + size.height / 2},
                    isInPortrait_ ? 0 : std::numbers::pi_v<float> / 2);
}

void BannerHandler::slide(KxPoint from, KxPoint to, bool setStart)
{
    // animationPermited_ is cleared for the move, and the call block at its end sets it again.
    // stopAllActions drops an earlier move together with its call block.
    lockAnimations();
    if (setStart)
        placeAt(from);
    const KxSize size = frameSize();
    // With setStart false, from is ignored and the move starts wherever the node is.
    const KxPoint end = hostview::toGL({to.x + size.width / 2, to.y + size.height / 2});
    KxRef<BannerHandler> keep(this);
    myBanner_->stopAllActions();
    myBanner_->runAction(KxSequence::actions({KxMoveTo::actionWithDuration(kSlideDuration, end),
                                              KxCallBlock::actionWithBlock([keep] { keep->unlockAnimations(); })}));
}

void BannerHandler::hideBanner()
{
    if (myBanner_)
        myBanner_->setVisible(false);
}

void BannerHandler::lockAnimations()
{
    // These flags change only while a banner exists.
    if (myBanner_)
        animationPermited_ = false;
}

void BannerHandler::unlockAnimations()
{
    if (myBanner_)
        animationPermited_ = true;
}

void BannerHandler::showBannerFromTopConditionally()
{
    showBannerConditionally("Top", &BannerHandler::showTest);
}

void BannerHandler::showBannerFromBottomConditionally()
{
    showBannerConditionally("Bottom", &BannerHandler::showTest2);
}

void BannerHandler::showBannerConditionally(const char* side, void (BannerHandler::*show)())
{
    // A banner is only shown over the menu scene. During a game the request is dropped, not
    // queued.
    if (KxDirector::sharedDirector()->runningScene() != gData::getSingleton()->menuScene()) {
        KXLOG("NOT Showing banner from %s, Game IN progress", side);
        return;
    }
    KXLOG("Showing banner from %s, Game not in progress", side);
    KxRef<BannerHandler> keep(this);
    // The show runs on the next turn of the run loop. keep holds the handler until then.
    platform::RunLoop::mainRunLoop().post([keep, show] { (keep.get()->*show)(); });
}

void BannerHandler::showTest()
{
    showBannerFromTop();
}

void BannerHandler::showTest2()
{
    showBannerFromBottom();
}

void BannerHandler::showBannerFromTop()
{
    if (!myBanner_ || !animationPermited_ || !bannerEnabled_)
        return;
    const KxSize f = frameSize();
    const float th = myBanner_->topTabHeight();
    const float ph = myBanner_->pictureHeight();
    myBanner_->setVisible(true);
    if (isInPortrait_)
        slide({0, th - f.height}, {0, -th}, true);
    else
        slide({320 + th + ph - f.width, 80}, {320 + th - f.width, 80}, true);
    // Remembered so that hiding goes back out by the same side.
    isFromTop_ = true;
    scheduleHideAfter(kHideDelay);
}

void BannerHandler::showBannerFromBottom()
{
    if (!myBanner_ || !animationPermited_ || !bannerEnabled_)
        return;
    const KxSize f = frameSize();
    const float th = myBanner_->topTabHeight();
    myBanner_->setVisible(true);
    if (isInPortrait_)
        slide({0, 480 - th}, {0, 480 - f.height + th}, true);
    else
        slide({th - f.width, 80}, {-th, 80}, true);
    isFromTop_ = false;
    scheduleHideAfter(kHideDelay);
}

void BannerHandler::hideBannerAnimated()
{
    if (!myBanner_ || !animationPermited_ || !bannerEnabled_)
        return;
    const KxSize f = frameSize();
    const float th = myBanner_->topTabHeight();
    const float ph = myBanner_->pictureHeight();
    KxPoint to;
    // The target is the start point of the slide that brought the banner in, so one tab stays
    // visible.
    if (isInPortrait_)
        to = isFromTop_ ? KxPoint{0, -ph - th} : KxPoint{0, 480 - th};
    else
        to = isFromTop_ ? KxPoint{320 + th + ph - f.width, 80} : KxPoint{th - f.width, 80};
    slide({}, to, false);
}

void BannerHandler::hideWholeBannerAnimated()
{
    if (!myBanner_ || !animationPermited_)
        return;
    const KxSize f = frameSize();
    KxPoint to;
    // The targets leave no part of the frame on screen. Unlike the other moves, this one does not
    // require bannerEnabled_.
    if (isInPortrait_)
        to = isFromTop_ ? KxPoint{0, -f.height} : KxPoint{0, 480 + f.height};
    else
        to = isFromTop_ ? KxPoint{320, 80} : KxPoint{-f.width, 80};
    slide({}, to, false);
}

void BannerHandler::scheduleHideAfter(float seconds)
{
    if (!myBanner_ || !bannerEnabled_)
        return;
    // The flag is set again here, and an earlier pending hide is cancelled, so only the latest
    // timer fires.
    animationPermited_ = true;
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    loop.cancelPreviousPerformRequests(this, "hideBannerAnimated");
    KxRef<BannerHandler> keep(this);
    loop.performSelector(this, "hideBannerAnimated", [keep] { keep->hideBannerAnimated(); }, seconds);
}

void BannerHandler::scheduleTotalHideAfter(float seconds)
{
    animationPermited_ = true;
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    // Both kinds of pending hide are cancelled so that a partial hide cannot follow the total one.
    loop.cancelPreviousPerformRequests(this, "hideBannerAnimated");
    loop.cancelPreviousPerformRequests(this, "hideWholeBannerAnimated");
    KxRef<BannerHandler> keep(this);
    loop.performSelector(this, "hideWholeBannerAnimated", [keep] { keep->hideWholeBannerAnimated(); }, seconds);
}

void BannerHandler::cleanup()
{
    if (!myBanner_)
        return;
    // Moves are stopped before the node is removed and the reference dropped.
    myBanner_->stopAllActions();
    myBanner_->removeFromParentAndCleanup(true);
    myBanner_ = nullptr;
}
