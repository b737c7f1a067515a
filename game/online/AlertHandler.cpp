/*
 * Fetches an alert feed from the maker server and shows it as an alert view, driven by the
 * application's lifecycle calls. The launch, relaunch and notification handlers decide whether a
 * fetch is needed and whether it is persistent, and schedule() runs spawnAlertThread on the main
 * run loop after a delay. That method parses the feed on a detached thread and posts installResult
 * back to the main loop, which stores parsedData_ and its flags and builds the alert. A persistent
 * alert is always shown; the others only when the feed's version differs from DataHandler's
 * counter. The flags isInactive_, notificationCame_, needsRefresh_ and alertDisplayed_ carry state
 * between these calls.
 */
#include "AlertHandler.h"

#include "AlertParser.h"
#include "ConnectionManager.h"
#include "DataHandler.h"
#include "MakerServer.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

AlertHandler* AlertHandler::getSingleton()
{
    return KxSingleton<AlertHandler>::shared();
}

void AlertHandler::purgeSingleton()
{
    KxSingleton<AlertHandler>::purge();
}

void AlertHandler::schedule(bool persistent, double delay)
{
    // The closure holds the handler, so it lives until the delayed call runs.
    KxRef<AlertHandler> keep(this);
    platform::RunLoop::mainRunLoop().performSelector(
        this, persistent ? "spawnPersistentAlertThread" : "spawnNormalAlertThread",
        [keep, persistent] { keep->spawnAlertThread(persistent); }, delay);
}

void AlertHandler::handleApplicationLaunch(platform::Application* application)
{
    KXLOG("AlertHandler :: handleApplicationLaunch");
    // A non-zero badge at launch asks for a persistent fetch and is then cleared. A null
    // application gets the normal fetch.
    if (application && application->applicationIconBadgeNumber() != 0) {
        KXLOG("AlertHandler :: handleApplicationLaunch NOTIFICATION");
        schedule(true, kLaunchDelay);
        application->setApplicationIconBadgeNumber(0);
    } else {
        KXLOG("AlertHandler :: handleApplicationLaunch NORMAL");
        schedule(false, kLaunchDelay);
    }
}

void AlertHandler::handleApplicationRelaunch(platform::Application* application)
{
    KXLOG("AlertHandler :: handleApplicationRelaunch");
    if (application)
        application->setApplicationIconBadgeNumber(0);
    // Marked active first, so notifications arriving after this are scheduled at once.
    markActive();
    // Offline, a pending refresh is dropped, but notificationCame_ stays set for a later relaunch.
    if (!ConnectionManager::getSingleton()->isInternetAvailable()) {
        needsRefresh_ = false;
        return;
    }
    // A notification takes precedence over a refresh. needsRefresh_ stays set in that branch, so a
    // later relaunch still schedules a normal alert.
    if (notificationCame_) {
        KXLOG("AlertHandler :: NOTIFICATION ALERT");
        notificationCame_ = false;
        schedule(true, kRelaunchDelay);
    } else if (needsRefresh_) {
        KXLOG("AlertHandler :: NORMAL ALERT");
        schedule(false, kRelaunchDelay);
        needsRefresh_ = false;
    } else {
        KXLOG("AlertHandler :: NO NEED FOR ALERT REFRESH");
    }
}

void AlertHandler::handleNotification()
{
    KXLOG("AlertHandler :: handleNotification");
    // While inactive, the notification is only remembered, and handleApplicationRelaunch schedules
    // it.
    if (isInactive_) {
        KXLOG("AlertHandler :: handleNotification - APP is INACTIVE SO handleRelaunch will catch this");
        notificationCame_ = true;
    } else {
        KXLOG("AlertHandler :: handleNotification - APP is ACTIVE SO handleRelaunch will NOT catch this, spawning it "
              "on its own!");
        schedule(true, kRelaunchDelay);
    }
}

void AlertHandler::markActive()
{
    KXLOG("AlertHandler :: markActive");
    isInactive_ = false;
}

void AlertHandler::markInactive()
{
    KXLOG("AlertHandler :: markInactive");
    isInactive_ = true;
}

void AlertHandler::markForRefresh()
{
    KXLOG("AlertHandler :: markForRefresh");
    needsRefresh_ = true;
}

void AlertHandler::spawnPersistentAlertThread()
{
    spawnAlertThread(true);
}

void AlertHandler::spawnNormalAlertThread()
{
    spawnAlertThread(false);
}

void AlertHandler::spawnAlertThread(bool persistent)
{
    const char* started = persistent ? "STARTING DELAYED PERSISTENT ALERT CREATION!" : "STARTING DELAYED ALERT CREATION!";
    const char* finished = persistent ? "FINISHED DELAYED PERSISTENT ALERT CREATION!" : "FINISHED DELAYED ALERT CREATION!";
    // Offline there is nothing to download; checked here, where the network check lives.
    if (!ConnectionManager::getSingleton()->isInternetAvailable()) {
        KXLOG("%s", started);
        KXLOG("%s", finished);
        return;
    }
    const std::string url = MakerServer::urlForPath(MakerServer::kAlertFeedPath);
    KxRef<AlertHandler> keep(this);
    platform::RunLoop* loop = &platform::RunLoop::mainRunLoop();
    // The handler travels with the result, so that it is let go on the main thread.
    auto work = [keep = std::move(keep), url, persistent, loop, started, finished]() mutable {
        KXLOG("%s", started);
        KXLOG("PARSING ALERT...");
        KxRef<AlertParser> parser = kxMake<AlertParser>();
        parser->init();
        // The fetch is abandoned only when parsing fails and the parser reports the feed as
        // malformed. Any other failure goes on with whatever the parser produced.
        if (!parser->parseXMLFileAtURL(url) && parser->malformed()) {
            KXLOGERROR("AlertHandler: the alert stays as it was");
            // The empty closure takes the last reference over to the main loop.
            loop->post([keep = std::move(keep)] {});
            KXLOG("%s", finished);
            return;
        }
        // A null result becomes an empty dictionary.
        KxValue result = parser->resultDict().isNull() ? KxValue(KxValue::Dictionary{}) : parser->resultDict();
        // The parser is let go on the worker, before the result is posted.
        parser = nullptr;
        KXLOG("AlertHandler :: releasing the parser along with its result dict");
        KXLOG("AlertHandler :: and we are still alive!");
        KXLOG("PARSING ALERT...DONE");
        loop->post([keep = std::move(keep), result = std::move(result), persistent]() mutable {
            keep->installResult(std::move(result), persistent);
        });
        KXLOG("%s", finished);
    };
    // The worker sends: the HTTP library is readied here, on the main thread.
    platform::HttpClient::initialize();
    // When no thread starts, nothing is posted and the old result stays in place.
    if (!platform::Thread::detachNewThread(std::move(work)))
        KXLOGERROR("AlertHandler: the alert stays as it was");
}

void AlertHandler::installResult(KxValue result, bool persistent)
{
    // A previous result is replaced.
    if (!parsedData_.isNull())
        KXLOG("AlertHandler :: results != nil removing them!");
    parsedData_ = std::move(result);
    // Both flags are read from the feed, and without "enabled" no alert is built.
    alertEnabled_ = parsedData_["enabled"].boolValue();
    optionalButtonEnabled_ = parsedData_["optional"].boolValue();
    if (persistent)
        createAndShowPersistentAlert();
    else
        createAndShowVersionDependantAlert();
}

void AlertHandler::createAndShowPersistentAlert()
{
    if (alertEnabled_ && !parsedData_.isNull())
        createAlertFromParsedResults(parsedData_, true);
}

void AlertHandler::createAndShowVersionDependantAlert()
{
    if (alertEnabled_ && !parsedData_.isNull())
        createAlertFromParsedResults(parsedData_, false);
}

void AlertHandler::createAlertFromParsedResults(const KxValue& result, bool showAlways)
{
    const int newVersion = result["ver"].intValue();
    const int oldVersion = DataHandler::getSingleton()->getCounterForEvent(kVersionKey);
    KXLOG("AlertHandler :: oldVer(%d) -- newVer(%d)\n", oldVersion, newVersion);

    std::vector<std::string> others;
    // The optional button needs both the "optional" flag and a title in the feed. alertView treats
    // index 1 as that button.
    if (optionalButtonEnabled_ && result.contains("optButtonTitle"))
        others.push_back(result["optButtonTitle"].stringValue());
    KxRef<platform::AlertView> alert = platform::AlertView::alertWithTitle(
        result["title"].stringValue(), result["msg"].stringValue(), this, "Close", others);

    bool show = false;
    if (showAlways) {
        KXLOG("AlertHandler :: SHOWING ALERT REGARDLESS OF VERSION !");
        show = true;
    } else if (newVersion != oldVersion) {
        KXLOG("AlertHandler :: NEW ALERT VERSION PRESENT!, showing alert!");
        show = true;
    } else {
        KXLOG("AlertHandler :: OLD ALERT VERSION, SKIPPING...");
    }
    // Only one alert is shown at a time. One that arrives while another is shown is dropped, not
    // queued, and clicking any button clears the flag again.
    if (show) {
        if (alertDisplayed_) {
            KXLOG("AlertHandler :: an alert is already displayed, so not displaying this one!");
        } else {
            alertDisplayed_ = true;
            alert->show();
        }
    }
    // The version is stored whether or not the alert was shown.
    storeAlertInformation();
}

void AlertHandler::storeAlertInformation()
{
    if (parsedData_.isNull())
        return;
    platform::UserDefaults::standardUserDefaults().setInteger(parsedData_["ver"].intValue(), kVersionKey);
}

void AlertHandler::alertView(platform::AlertView*, int clickedButtonAtIndex)
{
    KXLOG("AlertHandler :: alertView:clickedButtonAtIndex: CLEARING ALERT DISPLAYED FLAG");
    // Any button clears both flags, so the next alert can be shown.
    notificationCame_ = false;
    alertDisplayed_ = false;
    if (clickedButtonAtIndex == 1) {
        KXLOG("AlertHandler :: Optional Button Clicked!");
        launchOptionalLink();
    }
}

void AlertHandler::launchOptionalLink()
{
    // Both the parsed data and the optional flag are checked at the time of the click.
    if (parsedData_.isNull() || !optionalButtonEnabled_) {
        KXLOG("AlertHandler :: launchOptionalLink (parsedData == nil OR optionalButtonEnabled == FALSE");
        return;
    }
    KXLOG("AlertHandler :: launchOptionalLink - LAUNCHING!");
    platform::UrlOpener::shared().openURL(parsedData_["optAppLink"].stringValue());
}
