// FacebookHandler: logs the player in to Facebook (game/services/FacebookService) and posts a
// new-pack-unlocked story to their wall. It holds the session (resumed at launch when the
// player logged in before), runs the options screen's log-in and log-out buttons, and carries
// out a publish request as a small state machine on a repeating 1 s timer: log in if needed,
// learn whether the user granted "status_update", ask for it if not, then open the stream
// dialog with the story. One attempt runs at a time; a request during an attempt is dropped.
//
// The application's API key and secret are settings ("facebook.apiKey", "facebook.secret"),
// never in the code. An attempt whose permission query fails or is cancelled ends instead of
// waiting for ever; an answer without a row counts as not granted, so the attempt goes on to
// the permission dialog. One shared instance. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/services/FacebookService.h"
#include "game/widgets/ButtonSprite.h"
#include "platform/KxObject.h"
#include "platform/Timer.h"

class ButtonContainer;

class FacebookHandler : public KxObject, public FacebookDelegate {
public:
    static constexpr const char* kApiKeySetting = "facebook.apiKey";
    static constexpr const char* kSecretSetting = "facebook.secret";
    static constexpr uint64_t kNoUser = uint64_t(-666);
    static constexpr const char* kPermission = "status_update";
    static constexpr double kPublishInterval = 1.0;
    // What the next request answer is.
    enum { FACEBOOK_TYPE_NAME = 1, FACEBOOK_TYPE_PERMISSION = 2, FACEBOOK_TYPE_IDLE = 3 };

    static constexpr const char* kUserMessagePrompt = "Write about anything you like";
    static constexpr const char* kStoryName = "Get Quorbit for iPhone";
    static constexpr const char* kStoryCaption = "NEW PACK UNLOCKED!";
    static constexpr const char* kActionLinkText = "Become a Fan of Vantor";
    // The game's download page, also named by the Twitter status.
    static constexpr const char* kDownloadLink = "http://www.vantor.example/quorbit";
    static constexpr const char* kFanPageLink = "http://www.facebook.com/vantorgames";
    static constexpr const char* kTwitterLink = "http://twitter.com/vantor_games";

    ~FacebookHandler() override;

    static FacebookHandler* getSingleton();
    static void purgeSingleton();

    // Creates the session and resumes a stored log-in.
    void initSession();
    // The options screen's log-in and log-out buttons, at one point of the sheet.
    void initFBButtonsForManager(KxNode* manager, ButtonContainer* andContainer, KxPoint atPosition);
    // Shows the log-in or log-out button, as the session stands (nothing until the buttons exist).
    void setCorrectButton();
    void turnButtonShowingOn();
    void turnButtonShowingOff();
    // The buttons' action: log out, or log in when online, or tell that a connection is needed.
    void handleFBButtonPressed();

    // Asks for a post; the score is only logged.
    void publishToFBWithScore(float score);

    // Steps.
    void spawnPublishThread();
    void checkForPublish();
    void terminatePublishThread();
    void launchFBLogin();
    void logoutFromFB();
    void getPermissionStatus();
    void askForPermission();
    void launchPublishWithScore(float score);
    void getUserName();

    // The story's attachment and action links for the pack number n.
    static std::string attachmentForPack(int n);
    static std::string actionLinks();

    // Client callbacks.
    void sessionDidLogin(uint64_t uid) override;
    void sessionDidNotLogin() override;
    void sessionWillLogout(uint64_t uid) override;
    void sessionDidLogout() override;
    void requestDidLoad(int request, const KxValue& result) override;
    void requestDidFail(int request, const ServiceError& error) override;
    void requestWasCancelled(int request) override;
    void requestDidReceiveResponse(int request, int status) override;
    void requestLoading(int request) override;
    void dialogDidSucceed(int dialog) override;
    void dialogDidCancel(int dialog) override;
    void dialogDidFail(int dialog, const ServiceError& error) override;

    uint64_t myUserID() const { return myUserID_; }
    void setMyUserID(uint64_t user) { myUserID_ = user; }
    bool userHasPermission() const { return userHasPermission_; }
    void setUserHasPermission(bool permission) { userHasPermission_ = permission; }
    bool awaitingPublish() const { return awaitingPublish_; }
    void setAwaitingPublish(bool awaiting) { awaitingPublish_ = awaiting; }
    int myMode() const { return myMode_; }
    void setMyMode(int mode) { myMode_ = mode; }
    const std::string& userName() const { return userName_; }
    void setUserName(const std::string& name) { userName_ = name; }
    // The client session the handler talks to and is the delegate of: the shared client's
    // from initSession on; before, none is set and the shared client serves. Owned: it lives
    // while the handler holds it, and the handler stops being its delegate when it ends.
    FacebookService* facebookSession() const { return facebookSession_.get(); }
    void setFacebookSession(std::shared_ptr<FacebookService> session) { facebookSession_ = std::move(session); }
    bool actionsAlreadyTakingPlace() const { return actionsAlreadyTakingPlace_; }
    ButtonSprite* loginButton() const { return loginButton_.get(); }
    void setLoginButton(ButtonSprite* button) { loginButton_ = button; }
    ButtonSprite* logoutButton() const { return logoutButton_.get(); }
    void setLogoutButton(ButtonSprite* button) { logoutButton_ = button; }
    bool shouldShowButtons() const { return shouldShowButtons_; }
    void setShouldShowButtons(bool show) { shouldShowButtons_ = show; }

private:
    FacebookService& client() const;
    // A running attempt waiting for the permission query's answer ends when the query ends
    // without one.
    void permissionQueryUnanswered(int request, const std::string& how);

    uint64_t myUserID_ = kNoUser;
    bool userHasPermission_ = false;
    bool awaitingPublish_ = false;
    bool askedUserForPermission_ = false;
    bool checkedPermissionStatus_ = false;
    bool askedForUserID_ = false;
    bool userRespondedAboutPermissions_ = false;
    bool statusUpdateReturned_ = false;
    bool actionsAlreadyTakingPlace_ = false;
    bool userDismissedLoginDialog_ = false;
    std::string userName_;
    int myMode_ = FACEBOOK_TYPE_IDLE;
    std::shared_ptr<FacebookService> facebookSession_;
    int permissionRequest_ = 0;
    int permissionDialog_ = 0;
    int streamDialog_ = 0;
    KxRef<platform::Timer> publishTimer_;
    KxRef<ButtonSprite> loginButton_;
    KxRef<ButtonSprite> logoutButton_;
    bool shouldShowButtons_ = false;
};
