// TwitterHandler: posts a fixed promotional status to the player's Twitter account through its
// panel (TwitterInputView): the panel asks for the user name and password, offers to remember
// the password, checks them with the Twitter client (game/services/TwitterClient) and, when
// they are valid, posts the status. The director is paused while the panel is up. Nothing in
// the game opens it. The panel is a view over the game (an OverlayHostView of its own, made
// when it is first added or shown); it grows in with a bounce and shrinks away, animated on
// the main run loop.
//
// User defaults: "twitter_login" (the user name), "twitter_save_credentials" (the toggle),
// "game_username", and "twitter_pass", which holds the password sealed by platform::
// SecretStore (never the password itself); the password is never logged. Hiding the panel
// with the toggle off removes "twitter_pass" and "twitter_save_credentials". One shared
// instance. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TwitterInputView.h"
#include "game/services/Lifetime.h"
#include "game/services/TwitterClient.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/Timer.h"

namespace platform {
class Window;
}

class TwitterHandler : public KxObject, public TwitterClientDelegate {
public:
    static constexpr const char* kLoginKey = "twitter_login";
    static constexpr const char* kPassKey = "twitter_pass";
    static constexpr const char* kSaveCredentialsKey = "twitter_save_credentials";
    static constexpr const char* kGameUsernameKey = "game_username";
    static constexpr double kGrowTime = 0.2;
    static constexpr double kBounceTime = 0.15;
    static constexpr double kHideTime = 1.0 / 3;

    // The client, on the base of the setting "twitter.base" (TwitterClient's default without).
    TwitterHandler();
    ~TwitterHandler() override;

    static TwitterHandler* getSingleton();
    static void purgeSingleton();

    // Keeps the score and opens the panel.
    void tweetScore(float score);
    void saveTweetedScore(float score) { myTweetScore_ = score; }
    void launchTweeterDetailsTextbox();
    // Puts the panel, hidden, over the game (the overlay's views are already turned to the
    // landscape screen, so the panel needs no turn of its own).
    void addTwitterViewToWindow(platform::Window* window);

    void showTwitter();
    void hideTwitter();
    void internalHide();
    void showPopupAnimation();
    void bounce1AnimationStopped();
    void bounce2AnimationStopped();
    void showHideAnimation();

    void togglePassButtonFor(bool remember);
    void tryToSubmit();
    void checkCredentials();
    void postToTwitter();
    void storeCredentials();
    void eraseCredentials();
    void readCredentials();
    void loadUsername();
    void storeUsername();
    // gameUsername into twitterTextField, when there is one.
    void insertUsernameIntoTextBox();
    // The tweet-sent notice: the panel has no picture for it, so nothing shows or hides.
    void showOKInfo() {}
    void hideOKInfo() {}
    void showInvalidAccountInfo() { myView_->element("invalid")->setVisible(true); }
    void hideInvalidAccountInfo() { myView_->element("invalid")->setVisible(false); }

    // Client callbacks; the last two are only logged.
    void userInfoReceived(const KxValue& userInfo, const std::string& forRequest) override;
    void statusesReceived(const KxValue& statuses, const std::string& forRequest) override;
    void requestFailed(const std::string& request, const ServiceError& error) override;
    void miscInfoReceived(const KxValue& miscInfo, const std::string& forRequest) override;
    void directMessagesReceived(const KxValue& messages, const std::string& forRequest) override;

    // The status posted.
    static std::string statusText();

    const std::string& twitterPassword() const { return twitterPassword_; }
    void setTwitterPassword(const std::string& password) { twitterPassword_ = password; }
    const std::string& twitterUsername() const { return twitterUsername_; }
    void setTwitterUsername(const std::string& username) { twitterUsername_ = username; }
    const std::string& gameUsername() const { return gameUsername_; }
    void setGameUsername(const std::string& name) { gameUsername_ = name; }
    bool rememberPass() const { return rememberPass_; }
    void setRememberPass(bool remember) { rememberPass_ = remember; }
    bool credentialsAreGood() const { return credentialsAreGood_; }
    void setCredentialsAreGood(bool good) { credentialsAreGood_ = good; }
    // The request identifier of the running credentials check: that request failing means
    // the credentials are wrong.
    const std::string& credentialsCheckIdentifier() const { return credentialsCheckIdentifier_; }
    void setCredentialsCheckIdentifier(const std::string& identifier) { credentialsCheckIdentifier_ = identifier; }
    // Kept for whoever reads them; the panel does not.
    bool nameEntered() const { return nameEntered_; }
    void setNameEntered(bool entered) { nameEntered_ = entered; }
    bool passEntered() const { return passEntered_; }
    void setPassEntered(bool entered) { passEntered_ = entered; }
    // Not owned; nothing in the game sets one.
    TextField* twitterTextField() const { return twitterTextField_; }
    void setTwitterTextField(TextField* field) { twitterTextField_ = field; }
    bool viewMovedForKeyboard() const { return viewMovedForKeyboard_; }
    void setViewMovedForKeyboard(bool moved) { viewMovedForKeyboard_ = moved; }
    float myTweetScore() const { return myTweetScore_; }
    // A timer kept for whoever sets one (nothing in the game does); it ends with the handler.
    platform::Timer* myUpdate() const { return myUpdate_.get(); }
    void setMyUpdate(KxRef<platform::Timer> timer) { myUpdate_ = std::move(timer); }
    TwitterInputView* myView() const { return myView_.get(); }
    // Replaces the panel (never null); the old one leaves the screen, and the new one is put
    // over the game when it is next added or shown.
    void setMyView(TwitterInputView* view);
    // Owned; its delegate is meant to be this handler.
    TwitterClient* twitterEngine() const { return twitterEngine_.get(); }
    void setTwitterEngine(std::unique_ptr<TwitterClient> engine) { twitterEngine_ = std::move(engine); }
    OverlayHostView* hostView() const { return host_.get(); }

private:
    std::string twitterPassword_;
    std::string twitterUsername_;
    std::string gameUsername_;
    std::string credentialsCheckIdentifier_;
    bool passEntered_ = false;
    bool nameEntered_ = false;
    bool rememberPass_ = false;
    bool credentialsAreGood_ = false;
    bool viewMovedForKeyboard_ = false;
    // The presentation view's scale from one value to another, then the completion.
    void animateScale(float from, float to, double duration, std::function<void()> completion);

    KxRef<platform::Timer> myUpdate_;
    KxRef<TwitterInputView> myView_;
    KxRef<OverlayHostView> host_;
    KxRef<platform::ViewAnimation> animation_;
    float myTweetScore_ = 0;
    std::unique_ptr<TwitterClient> twitterEngine_;
    TextField* twitterTextField_ = nullptr;
    Lifetime lifetime_;
};
