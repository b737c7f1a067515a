/*
 * Drives Facebook login and a timed publish of a pack-unlock story. publishToFBWithScore starts a
 * repeating main-run-loop timer whose checkForPublish takes one step per tick through login,
 * permission query, permission dialog and stream dialog, reading flags that the session, request
 * and dialog callbacks set; terminatePublishThread stops the timer and resets them. Requests and
 * dialogs are told apart by the ids stored when they start, and myMode_ tells requestDidLoad which
 * query answered. The login and logout buttons swap by the client's connection state.
 */
#include "FacebookHandler.h"

#include <cinttypes>
#include <cstdio>

#include <yajl/yajl_gen.h>

#include "ConnectionManager.h"
#include "MakerServer.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "game/widgets/ButtonContainer.h"
#include "platform/AlertView.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

// Pack number that gets the special description and the other properties key in the story.
constexpr int kSpecialPack = 6;

// A JSON object or array written without blanks, its texts escaped where JSON needs it.
class JsonWriter {
public:
    // The generator is owned and copying is deleted, so it is freed exactly once.
    JsonWriter() : gen_(yajl_gen_alloc(nullptr)) {}
    ~JsonWriter() { yajl_gen_free(gen_); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& open() { yajl_gen_map_open(gen_); return *this; }
    JsonWriter& close() { yajl_gen_map_close(gen_); return *this; }
    JsonWriter& openArray() { yajl_gen_array_open(gen_); return *this; }
    JsonWriter& closeArray() { yajl_gen_array_close(gen_); return *this; }
    JsonWriter& text(const std::string& value)
    {
        yajl_gen_string(gen_, reinterpret_cast<const unsigned char*>(value.data()), value.size());
        return *this;
    }
    // Writes a key then a value, since yajl alternates keys and values inside a map.
    JsonWriter& member(const std::string& name, const std::string& value) { return text(name).text(value); }
    // The generator keeps its buffer; the bytes are copied out into the returned string.
    std::string result() const
    {
        const unsigned char* buffer = nullptr;
        size_t length = 0;
        yajl_gen_get_buf(gen_, &buffer, &length);
        return std::string(reinterpret_cast<const char*>(buffer), length);
    }

private:
    yajl_gen gen_;
};

} // namespace

FacebookHandler::~FacebookHandler()
{
    // The timer's callback captures this and the session holds this as delegate, so both are cut
    // before the handler goes.
    if (publishTimer_)
        publishTimer_->invalidate();
    if (facebookSession_)
        facebookSession_->setDelegate(nullptr);
}

FacebookService& FacebookHandler::client() const
{
    // Before initSession sets a session, calls go to the shared service.
    return facebookSession_ ? *facebookSession_ : FacebookService::sharedService();
}

FacebookHandler* FacebookHandler::getSingleton()
{
    return KxSingleton<FacebookHandler>::shared();
}

void FacebookHandler::purgeSingleton()
{
    KxSingleton<FacebookHandler>::purge();
}

void FacebookHandler::initSession()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    facebookSession_ = FacebookService::sharedSession();
    facebookSession_->startSession(defaults.stringForKey(kApiKeySetting), defaults.stringForKey(kSecretSetting), this);
    if (client().resumeSession())
        KXLOG("Facebook Handler : session resumed SUCCESFULLY");
    else
        KXLOG("Facebook Handler : CANT RESUME SESSION");
}

void FacebookHandler::initFBButtonsForManager(KxNode* manager, ButtonContainer* andContainer, KxPoint atPosition)
{
    loginButton_ = ButtonSprite::buttonSpriteFULL("FB_login.png", "FB_login_down.png", "", manager, atPosition, "",
                                                  nullptr, this, &FacebookHandler::handleFBButtonPressed);
    logoutButton_ = ButtonSprite::buttonSpriteFULL("FB_logout.png", "FB_logout_down.png", "", manager, atPosition, "",
                                                   nullptr, this, &FacebookHandler::handleFBButtonPressed);
    // Both buttons sit at the same position and start hidden; setCorrectButton then shows exactly
    // one.
    for (ButtonSprite* button : {loginButton_.get(), logoutButton_.get()}) {
        button->hideMe();
        andContainer->addButton(button);
        button->setAllowThemeRefresh(false);
    }
    shouldShowButtons_ = true;
    setCorrectButton();
}

void FacebookHandler::setCorrectButton()
{
    // Does nothing before initFBButtonsForManager has made both buttons, or while showing is
    // turned off.
    if (!shouldShowButtons_ || !loginButton_ || !logoutButton_)
        return;
    const bool connected = client().isConnected();
    if (connected) {
        loginButton_->hideMe();
        logoutButton_->showMe();
    } else {
        logoutButton_->hideMe();
        loginButton_->showMe();
    }
}

void FacebookHandler::turnButtonShowingOn()
{
    shouldShowButtons_ = true;
}

void FacebookHandler::turnButtonShowingOff()
{
    shouldShowButtons_ = false;
}

void FacebookHandler::handleFBButtonPressed()
{
    if (client().isConnected())
        logoutFromFB();
    else if (ConnectionManager::getSingleton()->isInternetAvailable())
        launchFBLogin();
    else
        platform::AlertView::alertWithTitle("Info", "An Internet connection is required to connect to Facebook",
                                            nullptr, "OK")
            ->show();
}

void FacebookHandler::publishToFBWithScore(float score)
{
    GAMELOG_DETAIL("TRYING TO PUBLISH TO FACEBOOK WITH SCORE : %.1f", double(score));
    awaitingPublish_ = true;
    // A call while a run is active starts no second timer; the running attempt continues with its
    // own state.
    if (!actionsAlreadyTakingPlace_)
        spawnPublishThread();
    else
        GAMELOG_DETAIL("\tPUBLISH FAILED, ANOTHER THREAD IS ALREADY SPAWNED AND WORKING!!!");
}

void FacebookHandler::spawnPublishThread()
{
    // userHasPermission_ is not reset, so a permission granted earlier in the session lets the
    // next run publish without asking again.
    checkedPermissionStatus_ = false;
    askedUserForPermission_ = false;
    userRespondedAboutPermissions_ = false;
    userDismissedLoginDialog_ = false;
    // The timer keeps a plain pointer: the handler invalidates it before it ends.
    publishTimer_ = platform::RunLoop::mainRunLoop().scheduleTimer(kPublishInterval, true,
                                                                   [this](platform::Timer&) { checkForPublish(); });
    actionsAlreadyTakingPlace_ = true;
}

void FacebookHandler::checkForPublish()
{
    // Trace of one run: no user launches the login dialog once; sessionDidLogin queries
    // permission; the run waits for the answer; with permission it publishes, else it asks; a
    // granted dialog sets userHasPermission_ and the next tick publishes, a cancelled one ends the
    // run.
    if (userDismissedLoginDialog_) {
        terminatePublishThread();
    } else if (myUserID_ == kNoUser) {
        // askedForUserID_ keeps each tick from opening the login dialog again while it is showing.
        if (!askedForUserID_)
            launchFBLogin();
    } else if (userHasPermission_) {
        // The story's pack is currPack() + 2, truncated by attachmentForPack; e.g. currPack() 3
        // posts "pack 5".
        launchPublishWithScore(float(gData::getSingleton()->currPack() + 2));
        terminatePublishThread();
    } else if (!checkedPermissionStatus_) {
        getPermissionStatus();
    } else if (!statusUpdateReturned_) {
        // Waiting for the permission query's answer.
    } else if (!askedUserForPermission_) {
        askForPermission();
    } else if (userRespondedAboutPermissions_) {
        terminatePublishThread();
    }
}

void FacebookHandler::terminatePublishThread()
{
    // userRespondedAboutPermissions_ is left as is here; spawnPublishThread resets it at the next
    // start.
    actionsAlreadyTakingPlace_ = false;
    checkedPermissionStatus_ = false;
    askedUserForPermission_ = false;
    userDismissedLoginDialog_ = false;
    statusUpdateReturned_ = false;
    if (publishTimer_)
        publishTimer_->invalidate();
    publishTimer_ = nullptr;
}

void FacebookHandler::launchFBLogin()
{
    client().showLoginDialog();
    askedForUserID_ = true;
}

void FacebookHandler::logoutFromFB()
{
    client().logout();
}

void FacebookHandler::getPermissionStatus()
{
    myMode_ = FACEBOOK_TYPE_PERMISSION;
    char query[96];
    // 96 bytes hold the fixed text plus the longest unsigned 64-bit id of 20 digits.
    std::snprintf(query, sizeof query, "select status_update from permissions where uid == %" PRIu64, myUserID_);
    permissionRequest_ = client().request("facebook.fql.query", {{"query", query}});
    // Cleared so checkForPublish waits for this query's own answer.
    statusUpdateReturned_ = false;
    checkedPermissionStatus_ = true;
}

void FacebookHandler::getUserName()
{
    myMode_ = FACEBOOK_TYPE_NAME;
    char query[96];
    std::snprintf(query, sizeof query, "select name from user where uid == %" PRIu64, myUserID_);
    client().request("facebook.fql.query", {{"query", query}});
}

void FacebookHandler::askForPermission()
{
    askedUserForPermission_ = true;
    userRespondedAboutPermissions_ = false;
    // The dialog id is kept so dialogDidSucceed and dialogDidCancel can recognise this dialog.
    permissionDialog_ = client().showPermissionDialog(kPermission);
}

std::string FacebookHandler::attachmentForPack(int n)
{
    char description[96];
    if (n == kSpecialPack)
        std::snprintf(description, sizeof description, "I've unlocked the SPECIAL pack in Quorbit!");
    else
        std::snprintf(description, sizeof description, "I've just unlocked pack %d ! Think you can beat me?", n);
    JsonWriter json;
    // Builds an object with name, href, caption and description, a media array with one image
    // object, and a properties object whose one key holds a text and href object.
    json.open()
        .member("name", kStoryName)
        .member("href", kDownloadLink)
        .member("caption", kStoryCaption)
        .member("description", description)
        .text("media")
        .openArray()
        .open()
        .member("type", "image")
        .member("src", MakerServer::urlForPath(MakerServer::kFacebookLogoPath))
        .member("href", kDownloadLink)
        .close()
        .closeArray()
        .text("properties")
        .open()
        .text(n == kSpecialPack ? "follow the devs of this game on twitter"
                                : "follow the devs on of this game on twitter")
        .open()
        .member("text", "@vantor_games")
        .member("href", kTwitterLink)
        .close()
        .close()
        .close();
    return json.result();
}

std::string FacebookHandler::actionLinks()
{
    // Built by hand, so the constants are inserted without JSON escaping.
    return std::string("[{\"text\":\"") + kActionLinkText + "\", \"href\":\"" + kFanPageLink + "\"}]";
}

void FacebookHandler::launchPublishWithScore(float score)
{
    streamDialog_ = client().showStreamDialog(kUserMessagePrompt, attachmentForPack(int(score)), actionLinks());
}

void FacebookHandler::sessionDidLogin(uint64_t uid)
{
    // The permission query starts right at login, so a run that was waiting for login finds
    // checkedPermissionStatus_ already set.
    myUserID_ = uid;
    askedForUserID_ = false;
    getPermissionStatus();
    setCorrectButton();
}

void FacebookHandler::sessionDidNotLogin()
{
    askedForUserID_ = false;
    // The next tick of a running publish sees this and ends the run.
    userDismissedLoginDialog_ = true;
}

void FacebookHandler::sessionWillLogout(uint64_t)
{
    KXLOG("Facebook Handler : logging out");
}

void FacebookHandler::sessionDidLogout()
{
    // The buttons follow client().isConnected(), not myUserID_, so the order against the resets
    // below does not matter to them.
    setCorrectButton();
    myUserID_ = kNoUser;
    userHasPermission_ = false;
    askedForUserID_ = false;
    checkedPermissionStatus_ = false;
    statusUpdateReturned_ = false;
    userRespondedAboutPermissions_ = false;
}

void FacebookHandler::requestDidLoad(int, const KxValue& result)
{
    const KxValue& row = result[size_t(0)];
    switch (myMode_) {
    case FACEBOOK_TYPE_NAME:
        userName_ = row["name"].stringValue();
        break;
    case FACEBOOK_TYPE_PERMISSION:
        if (!row.isDictionary())
            KXLOGERROR("facebook: the permission answer has no row; taken as not granted");
        userHasPermission_ = row[kPermission].boolValue();
        statusUpdateReturned_ = true;
        break;
    default:
        KXLOG("IN IDLE MODE...doing nothing...");
        break;
    }
    // Back to idle after each answer, so a later answer with no query pending only logs.
    myMode_ = FACEBOOK_TYPE_IDLE;
}

void FacebookHandler::requestDidFail(int request, const ServiceError& error)
{
    GAMELOG_DETAIL("facebook request failed: %s", error.description.c_str());
    permissionQueryUnanswered(request, "failed (" + error.description + ")");
}

void FacebookHandler::requestWasCancelled(int request)
{
    GAMELOG_DETAIL("facebook request %d cancelled", request);
    permissionQueryUnanswered(request, "was cancelled");
}

void FacebookHandler::permissionQueryUnanswered(int request, const std::string& how)
{
    // Only the failure of the permission query during a running attempt ends it; other requests
    // only log.
    if (request == permissionRequest_ && actionsAlreadyTakingPlace_) {
        KXLOGERROR("facebook: the permission query %s; the publish attempt ends", how.c_str());
        terminatePublishThread();
    }
}

void FacebookHandler::requestDidReceiveResponse(int request, int status)
{
    GAMELOG_DETAIL("facebook request %d: response received (status %d)", request, status);
}

void FacebookHandler::requestLoading(int request)
{
    GAMELOG_DETAIL("facebook request %d loading", request);
}

void FacebookHandler::dialogDidSucceed(int dialog)
{
    if (dialog == permissionDialog_) {
        // Both flags are set; because userHasPermission_ is tested before
        // userRespondedAboutPermissions_ in checkForPublish, the next tick publishes instead of
        // ending.
        userRespondedAboutPermissions_ = true;
        userHasPermission_ = true;
        KXLOG("PERMISSION SUCCESSFULL!!!!!!!!!!!");
    } else if (dialog == streamDialog_) {
        KXLOG("POST SUCCESSFULL!!!!!!");
    }
}

void FacebookHandler::dialogDidCancel(int dialog)
{
    if (dialog == permissionDialog_) {
        userRespondedAboutPermissions_ = true;
        KXLOG("PERMISSION NOT SUCCESFULL!!!!!!!!!!!");
    }
}

void FacebookHandler::dialogDidFail(int, const ServiceError& error)
{
    KXLOG("facebook dialog failed: %s", error.description.c_str());
}
