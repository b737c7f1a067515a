/*
 * Controls the news shown over the game. A detached worker thread downloads the feed and its
 * picture; then, back on the main thread, a news view and a trigger view are built inside one
 * shared overlay host view. Downloads are queued on the run loop after kRefreshDelay, from launch
 * or from a notification. The Finish kind decides whether the news open at once, open only when
 * their version differs from the stored one, or wait behind the trigger. The version and
 * dictionary kept in the user defaults are what freshness is measured against. Showing the news
 * pauses the director, and every hiding path resumes it.
 */
#include "NewsHandler.h"

#include <sys/stat.h>

#include "ConnectionManager.h"
#include "FeedDownload.h"
#include "MakerServer.h"
#include "NewsParser.h"
#include "NewsTriggerView.h"
#include "NewsView.h"
#include "OverlayHostView.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScene.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxContentScale.h"
#include "game/core/gData.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/DamagedFile.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"

NewsHandler::NewsHandler()
{
    KXLOG("NewHandler initialized.");
}

NewsHandler::~NewsHandler()
{
    KXLOG("NewsHandler DEALLOC BEG");
    cleanup();
    KXLOG("NewsHandler DEALLOC END");
}

NewsHandler* NewsHandler::getSingleton()
{
    return KxSingleton<NewsHandler>::shared();
}

void NewsHandler::purgeSingleton()
{
    KxSingleton<NewsHandler>::purge();
}

void NewsHandler::instanceCleanup()
{
    KXLOG("NewsHandler::instanceCleanup START");
    // Only an existing instance is cleaned, so this call never creates the singleton.
    if (KxSingleton<NewsHandler>::exists())
        getSingleton()->cleanup();
    KXLOG("NewsHandler::instanceCleanup FINISH");
}

// Sets the flags that startDownload reads (useIpad_, and useRetina_ through checkForRetina) and
// that the view builders read (useLandscape_, useTopSpace_).
void NewsHandler::initWithVC(platform::Window* mainVC, bool useIpad, bool useLandscape, bool useTop)
{
    mainVC_ = mainVC;
    useIpad_ = useIpad;
    useLandscape_ = useLandscape;
    useTopSpace_ = useTop;
    newsDisplayed_ = false;
    newsEnabled_ = false;
    mainImage_ = nullptr;
    checkForRetina();
}

void NewsHandler::checkForRetina()
{
    const float scale = platform::Screen::mainScreen().scale();
    // A scale other than 1 or 2 leaves useRetina_ as it was.
    if (scale == 2.0f)
        useRetina_ = true;
    else if (scale == 1.0f)
        useRetina_ = false;
}

// Entry points

void NewsHandler::handleAppLaunch(platform::Application* application)
{
    const auto setBadge = [application](int number) {
        if (application)
            application->setApplicationIconBadgeNumber(number);
    };
    // handleAppNotification sets threadSpawned_ after it has queued a download. The launch then
    // only clears the flag and the badge, so a notification followed by a launch gives one
    // download, not two.
    if (threadSpawned_) {
        threadSpawned_ = false;
        setBadge(0);
        KXLOG("NewsHandler::handleAppLaunch: -- THREAD ALREADY SPAWNED, RETURNING!");
        return;
    }
    KXLOG("NewsHandler::handleAppLaunch: -- THREAD NOT SPAWNED, PROCEEDING!");
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    // keep holds the controller until the delayed call has run.
    KxRef<NewsHandler> keep(this);
    // With a badge set, the Clicked path is taken, which shows the news even when the version is
    // unchanged. Otherwise unchanged news stay behind the trigger.
    if (application && application->applicationIconBadgeNumber() != 0) {
        KXLOG("NewsHandler::handleApplicationLaunch NOTIFICATION");
        loop.performSelector(this, "launchThreadedRefreshClicked", [keep] { keep->launchThreadedRefreshClicked(); },
                             kRefreshDelay);
        setBadge(0);
    } else {
        KXLOG("NewsHandler::handleApplicationLaunch NORMAL");
        loop.performSelector(this, "launchThreadedRefresh", [keep] { keep->launchThreadedRefresh(); }, kRefreshDelay);
    }
}

void NewsHandler::handleAppNotification()
{
    // Without a connection nothing is queued and threadSpawned_ keeps its value.
    if (!ConnectionManager::getSingleton()->isInternetAvailable())
        return;
    KxRef<NewsHandler> keep(this);
    platform::RunLoop::mainRunLoop().performSelector(
        this, "launchThreadedRefreshClicked", [keep] { keep->launchThreadedRefreshClicked(); }, kRefreshDelay);
    threadSpawned_ = true;
}

void NewsHandler::showBusyAlert()
{
    platform::AlertView::alertWithTitle(
        "Info", "News are being downloaded in the background, they will be shown automatically.", nullptr, "OK")
        ->show();
}

void NewsHandler::launchThreadedRefreshClicked()
{
    // Only the Clicked and Creation paths check and set creationInProgress_; launchThreadedRefresh
    // does neither.
    if (creationInProgress_) {
        showBusyAlert();
        return;
    }
    // This stays false when the thread could not start, so a later click can try again.
    creationInProgress_ = startDownload(Finish::Clicked);
}

void NewsHandler::launchThreadedRefresh()
{
    startDownload(Finish::Plain);
}

void NewsHandler::launchThreadedCreation()
{
    if (creationInProgress_) {
        showBusyAlert();
        return;
    }
    creationInProgress_ = startDownload(Finish::Creation);
}

// The download thread

bool NewsHandler::startDownload(Finish finish)
{
    DownloadSettings settings;
    // The worker gets copies of the feed URL, the cache path and the HD choice rather than reading
    // them from the controller.
    settings.feedURL = MakerServer::urlForPath(MakerServer::kNewsFeedPath);
    settings.cachePath = getPathForFile(kCacheFile);
    settings.wantsHD = useIpad_ || useRetina_;
    const char* start = "NewsHandler :: threadedRefresh -- START";
    const char* end = "NewsHandler :: threadedRefresh -- END";
    if (finish == Finish::Clicked) {
        start = "NewsHandler :: threadedRefreshClicked -- START";
        end = "NewsHandler :: threadedRefreshClicked -- END";
    } else if (finish == Finish::Creation) {
        start = "NewsHandler :: threadedParsing -- START";
        end = "NewsHandler :: threadedParsing -- END";
    }
    KxRef<NewsHandler> keep(this);
    platform::RunLoop* loop = &platform::RunLoop::mainRunLoop();
    // The controller travels with the outcome, so that it is let go on the main thread.
    auto work = [keep = std::move(keep), settings, finish, start, end, loop]() mutable {
        Outcome outcome = download(settings, start, end);
        // The outcome is always posted back to the main run loop, also when the feed is
        // unreadable.
        loop->post([keep = std::move(keep), finish, outcome = std::move(outcome)]() mutable {
            keep->handleOutcome(std::move(outcome), finish);
        });
    };
    // The worker sends: the HTTP library is readied here, on the main thread.
    platform::HttpClient::initialize();
    // On failure the caller gets false and nothing is posted.
    if (platform::Thread::detachNewThread(std::move(work)))
        return true;
    KXLOGERROR("NewsHandler: the news stay as they were");
    return false;
}

NewsHandler::Outcome NewsHandler::download(const DownloadSettings& settings, const char* startLog, const char* endLog)
{
    KXLOG("%s", startLog);
    Outcome outcome;
    KxRef<NewsParser> parser = kxMake<NewsParser>();
    parser->init();
    // Only a failed parse that the parser flags as malformed counts as unreadable. A failure that
    // is not malformed goes on with whatever result the parser holds.
    if (!parser->parseXMLFileAtURL(settings.feedURL) && parser->malformed()) {
        KXLOGERROR("NewsHandler: the news stay as they were");
        outcome.readable = false;
        KXLOG("%s", endLog);
        return outcome;
    }
    // A null result dictionary is not copied, and outcome.result keeps its default.
    if (!parser->resultDict().isNull())
        outcome.result = parser->resultDict();
    parser = nullptr;
    KXLOG("releasing the np.dict");
    // The picture is looked for only when the feed is enabled.
    outcome.enabled = outcome.result["enabled"].boolValue();
    if (outcome.enabled) {
        KXLOG("NewsHandler :: threadedImageCreation -- START");
        outcome.picture = obtainPicture(settings, outcome.result);
        KXLOG("NewsHandler :: threadedImageCreation -- END");
    }
    KXLOG("%s", endLog);
    return outcome;
}

// Returns a null image for a feed whose type is not IMG, or when neither the cache nor the network
// gives a decodable picture. The cache is read only when the file exists and the feed's version
// equals the stored one. Otherwise, or when the cached bytes do not decode, the picture is fetched
// from the feed's address.
platform::Image NewsHandler::obtainPicture(const DownloadSettings& settings, const KxValue& result)
{
    if (result["type"].stringValue() != "IMG") {
        KXLOG("NewsHandler::createMainBannerImage: -- TYPE !!!NOT!!! IMAGE, IGNORING UIImageView creation!");
        return {};
    }
    KXLOG("NewsHandler::createMainBannerImage: -- TYPE IMAGE, CREATING UIImageView!");
    const int newVersion = result["version"].intValue();
    const int storedVersion = int(platform::UserDefaults::standardUserDefaults().integerForKey(kVersionKey));
    if (theFileExistsAtPath(settings.cachePath)) {
        KXLOG("NewsView init :: newVersion : %d -- storedVersion : %d\n", newVersion, storedVersion);
        if (newVersion == storedVersion) {
            KXLOG("NewsView :: makePictureLocally");
            platform::Image picture;
            // A cache that is no picture is kept aside, and the picture is fetched again.
            if (platform::readPlayerFile(settings.cachePath, platform::DamagedFileKind::Other,
                                         [&picture](std::span<const uint8_t> bytes) {
                                             picture = platform::Image::decode(bytes);
                                             return !picture.isNull();
                                         }))
                return picture;
        }
    }
    // Example: when wantsHD is true, the feed's graphicHD address is fetched.
    const std::string& url = result[settings.wantsHD ? "graphicHD" : "graphicSD"].stringValue();
    KXLOG("NewsView :: makePictureRemotely:\n\t(%s)\n", url.c_str());
    KXLOG("NewsHanlder : creating picture from URL (%s)\n", url.c_str());
    const auto bytes = fetchFeed(url, "NewsHandler: the news picture");
    if (!bytes)
        return {};
    KXLOG("data size : %d\n", int(bytes->size()));
    // Decoded first: bytes that are no picture must not replace a good cached one.
    platform::Image picture = platform::Image::decode(*bytes);
    if (picture.isNull())
        return {};
    // A failed save is only logged, and the decoded picture is still returned.
    if (platform::writeFileAtomically(settings.cachePath, *bytes))
        KXLOG("file news.im saved sucesfully!");
    else
        KXLOG("file news.im failed to save...");
    KXLOG("NewsHanlder : creating picture from URL...DONE");
    return picture;
}

// The outcome, on the main thread

void NewsHandler::handleOutcome(Outcome outcome, Finish finishKind)
{
    // Cleared first, so even an unreadable feed ends the busy state and a later click can start a
    // new download.
    creationInProgress_ = false;
    // An unreadable feed leaves results_, the views and the stored version as they were.
    if (!outcome.readable)
        return;
    if (results_.size() > 0)
        KXLOG("NH.results != nil removing them!");
    results_ = std::move(outcome.result);
    newsEnabled_ = outcome.enabled;
    // Disabled news hide both views and resume the director; no views are built.
    if (!newsEnabled_) {
        KXLOG("NewsHandler :: NEWS DISABLED! hiding all");
        hideAll();
        return;
    }
    // The old sprite is detached and the news view's reference to it is cleared before the new one
    // is made.
    if (mainImage_) {
        KXLOG("NewsHandler :: mainImage != nil , releaseing it!");
        mainImage_->removeFromParentAndCleanup(true);
        mainImage_ = nullptr;
        if (nView_)
            nView_->setMainGraphic(nullptr);
    }
    if (results_["type"].stringValue() == "IMG") {
        // An IMG feed always gets a sprite: an empty one when the picture is null or the texture
        // cannot be made from it.
        mainImage_ = KxSprite::sprite();
        if (!outcome.picture.isNull()) {
            KxRef<KxTexture2D> texture = kxMake<KxTexture2D>();
            if (texture->initWithImage(outcome.picture))
                mainImage_ = KxSprite::spriteWithTexture(texture);
        }
        // A high-resolution picture shows at half its pixel size, others at their own.
        mainImage_->setScale((useRetina_ ? 0.5f : 1.0f) * kxContentScaleFactor);
        KXLOG("NewsHandler :: mainImage is OK!");
    } else {
        KXLOG("NewsHandler :: mainImage STILL NIL!!");
    }
    finish(finishKind);
}

void NewsHandler::finish(Finish finishKind)
{
    // The views are built once, on the first outcome that reaches this point, and reused
    // afterwards. createNewsView reads results_, which handleOutcome has already set.
    if (!nView_) {
        KXLOG("NewsHandler :: nView == nil , creating it!");
        createNewsView();
        addNewsView();
    }
    if (!tView_) {
        KXLOG("NewsHandler :: tView == nil , creating it!");
        createTriggerView();
        addTriggerView();
    }
    // Plain shows the news only for a new version and the trigger otherwise. Clicked shows the
    // news either way. Creation chooses like Plain but does not refresh the news view's content.
    switch (finishKind) {
    case Finish::Plain:
        refreshNewsWithDict(results_, true);
        break;
    case Finish::Clicked:
        refreshNewsWithDict(results_, false);
        break;
    case Finish::Creation:
        if (newsAreFresh(results_))
            showNews();
        else
            showNewsTrigger();
        storeVersionAndResultDictionary(results_);
        break;
    }
}

void NewsHandler::refreshNewsWithDict(const KxValue& result, bool ignoreOldVersions)
{
    // Held: the result may be the controller's own, which the steps below do not replace.
    const KxValue dict = result;
    // Any difference counts as fresh, in either direction: a stored version of 7 and a feed
    // version of 6 is still new news.
    if (newsAreFresh(dict)) {
        KXLOG("NEW VERSION FOUND ON SERVER!");
        nView_->clearGraphicsAndText();
        const std::string& type = dict["type"].stringValue();
        if (type == "IMG")
            nView_->refreshImage();
        else if (type == "TXT")
            nView_->refreshTextWithDict(dict);
        nView_->refreshButtonsWithDict(dict);
        // Once stored, the next call with the same feed no longer sees it as fresh.
        storeVersionAndResultDictionary(dict);
        showNews();
        return;
    }
    // Without a new version only the image is refreshed; the text and buttons stay as they were
    // built.
    nView_->refreshImage();
    if (ignoreOldVersions) {
        showNewsTrigger();
        KXLOG("NO NEW VERSION FOUND..ignoring old version");
    } else {
        KXLOG("NO NEW VERSION FOUND..BUT IGNORE old versions is OFF so SHOWING OLD NEWS!");
        showNews();
    }
    storeVersionAndResultDictionary(dict);
}

bool NewsHandler::newsAreFresh(const KxValue& result)
{
    const int oldVersion = int(platform::UserDefaults::standardUserDefaults().integerForKey(kVersionKey));
    const int newVersion = result["version"].intValue();
    KXLOG("NewsHandler :: oldVer(%d) -- newVer(%d)", oldVersion, newVersion);
    return oldVersion != newVersion;
}

void NewsHandler::storeVersionAndResultDictionary(const KxValue& result)
{
    const int version = result["version"].intValue();
    KXLOG("NewsHandler::storeVersionAndResultDictionary (STORING VER : %d)", version);
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(result, kDictionaryKey);
    defaults.setInteger(version, kVersionKey);
}

// Showing and hiding

void NewsHandler::showNewsTrigger()
{
    KXLOG("NewsHandler :: showNewsTrigger START");
    KXLOG("NewsHandler :: showNewsTrigger -- RESUMING DIRECTOR!");
    // The director is resumed before any check, so it resumes even when the trigger stays hidden.
    KxDirector::sharedDirector()->resume();
    if (!ConnectionManager::getSingleton()->isInternetAvailable() || !newsEnabled_)
        return;
    // The trigger appears only when no scene is running or the running scene is gData's menu
    // scene.
    if (!canShowTrigger()) {
        KXLOG("\tshowNewsTrigger :: can't show trigger right now, conditions not met");
        KXLOG("NewsHandler :: showNewsTrigger END");
        return;
    }
    if (newsDisplayed_) {
        KXLOG("\tshowNewsTrigger :: newsDisplayed!! RETURNING!");
        return;
    }
    KXLOG("showing news trigger, conditions are ok!");
    if (nView_)
        nView_->setVisible(false);
    if (tView_)
        tView_->setVisible(true);
    newsDisplayed_ = false;
    KXLOG("NewsHandler :: showNewsTrigger END");
}

void NewsHandler::hideAll()
{
    if (nView_)
        nView_->setVisible(false);
    if (tView_)
        tView_->setVisible(false);
    newsDisplayed_ = false;
    // Also clears threadSpawned_, so the next handleAppLaunch queues its own download.
    threadSpawned_ = false;
    KXLOG("NewsHandler :: hideAll -- RESUMING DIRECTOR!");
    KxDirector::sharedDirector()->resume();
}

void NewsHandler::showNews()
{
    if (!newsEnabled_)
        return;
    KXLOG("NewsHandler :: showNews -- PAUSING DIRECTOR!");
    // Stays paused until hideNews, hideAll or showNewsTrigger resumes it.
    KxDirector::sharedDirector()->pause();
    if (tView_)
        tView_->setVisible(false);
    if (nView_)
        nView_->setVisible(true);
    newsDisplayed_ = true;
}

void NewsHandler::hideNews()
{
    if (nView_)
        nView_->setVisible(false);
    newsDisplayed_ = false;
    KxDirector::sharedDirector()->resume();
}

void NewsHandler::hideNewsTrigger()
{
    if (tView_)
        tView_->setVisible(false);
}

bool NewsHandler::canShowTrigger()
{
    KxScene* running = KxDirector::sharedDirector()->runningScene();
    return !running || running == gData::getSingleton()->menuScene();
}

// The views

OverlayHostView* NewsHandler::host()
{
    // Created on first use, the same host view holds both the news view and the trigger view.
    if (!hostView_)
        hostView_ = OverlayHostView::view();
    return hostView_;
}

void NewsHandler::createNewsView()
{
    nView_ = NewsView::viewWithDict(results_, useLandscape_, useTopSpace_);
    if (nView_)
        nView_->repositionFrame();
}

void NewsHandler::addNewsView()
{
    if (!nView_)
        return;
    host()->addNode(nView_);
    nView_->repositionFrame();
    nView_->setVisible(false);
}

void NewsHandler::createTriggerView()
{
    // On iPad the trigger's frame is twice the size: 400 × 80 instead of 200 × 40.
    const KxRect frame = useIpad_ ? KxRect{{0, 0}, {400, 80}} : KxRect{{0, 0}, {200, 40}};
    tView_ = NewsTriggerView::viewWithFrame(frame, useLandscape_, useTopSpace_);
}

void NewsHandler::addTriggerView()
{
    if (!tView_) {
        KXLOG("WTF tView not present!");
        return;
    }
    host()->addNode(tView_);
    tView_->setVisible(false);
}

std::string NewsHandler::getPathForFile(const std::string& name)
{
    return platform::documentsFolder() + "/" + name;
}

bool NewsHandler::theFileExistsAtPath(const std::string& path)
{
    // Any successful stat counts, whether the path is a file or a folder.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

KxPoint NewsHandler::convertToGL(KxPoint point) const
{
    // In landscape, y is flipped against a 320-point height: (10, 20) becomes (10, 300).
    return useLandscape_ ? KxPoint{point.x, 320 - point.y} : point;
}

void NewsHandler::iPhoneNormalPosition()
{
    deviceUpsideDown_ = false;
    repositionNews();
}

void NewsHandler::iPhoneUpsideDownPosition()
{
    deviceUpsideDown_ = true;
    repositionNews();
}

// useTopSpace_ decides whether the trigger is framed at the top or the bottom. deviceUpsideDown_
// is set by the callers but not read here.
void NewsHandler::repositionNews()
{
    KXLOG("NewsHandler :: repositionNews");
    if (tView_) {
        if (useTopSpace_)
            tView_->frameTop();
        else
            tView_->frameBottom();
    }
    if (nView_)
        nView_->repositionFrame();
}

// Each view is cleaned, detached and dropped. The host view, results_ and mainImage_ are kept.
// Called from the destructor and from instanceCleanup.
void NewsHandler::cleanup()
{
    KXLOG("NewsHandler cleanup START");
    if (tView_) {
        tView_->cleanup();
        tView_->removeFromParentAndCleanup(true);
        tView_ = nullptr;
    } else {
        KXLOG("NewsHandler - no TriggerView to cleanup");
    }
    if (nView_) {
        nView_->cleanup();
        nView_->removeFromParentAndCleanup(true);
        nView_ = nullptr;
    } else {
        KXLOG("NewsHandler - no NewsView to cleanup");
    }
    KXLOG("NewsHandler cleanup FINISH");
}

void NewsHandler::setNView(NewsView* view)
{
    nView_ = view;
}

void NewsHandler::setTView(NewsTriggerView* view)
{
    tView_ = view;
}
