/*
 * Drives the Twitter panel. The constructor builds the panel and a client that reports to this
 * handler, on a base address taken from the user defaults. showTwitter puts the panel's host over
 * the game, plays a grow-and-bounce scale animation and pauses the director. hideTwitter shrinks
 * the panel; internalHide then hides it, drops keyboard focus, erases the stored password unless
 * it is to be remembered, and resumes the director. tryToSubmit stores the credentials and starts
 * a credentials check, keeping its request identifier. A user-info reply means the credentials are
 * good and posts the status, while a failure of that same request shows the invalid-account
 * notice.
 */
#include "TwitterHandler.h"

#include "FacebookHandler.h"
#include "game/core/gData.h"
#include "platform/Overlay.h"
#include "engine/core/KxDirector.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

std::string twitterBase()
{
    const std::string base = defaults().stringForKey(TwitterClient::kBaseSetting);
    // An empty or missing setting falls back to the client's default base.
    return base.empty() ? TwitterClient::kDefaultBase : base;
}

} // namespace

TwitterHandler::TwitterHandler()
    : myView_(TwitterInputView::viewWithFrame(KxRectMake(0, 0, TwitterInputView::kWidth, TwitterInputView::kHeight))),
      twitterEngine_(std::make_unique<TwitterClient>(this, twitterBase()))
{
}

TwitterHandler::~TwitterHandler()
{
    // Stopping the timer and animation keeps their callbacks from reaching this object after it is
    // gone, and removing the host takes the panel off the screen.
    if (myUpdate_)
        myUpdate_->invalidate();
    if (animation_)
        animation_->stop();
    if (host_)
        platform::Overlay::shared().removeView(host_.get());
}

TwitterHandler* TwitterHandler::getSingleton()
{
    return KxSingleton<TwitterHandler>::shared();
}

void TwitterHandler::purgeSingleton()
{
    KxSingleton<TwitterHandler>::purge();
}

void TwitterHandler::tweetScore(float score)
{
    saveTweetedScore(score);
    launchTweeterDetailsTextbox();
}

void TwitterHandler::launchTweeterDetailsTextbox()
{
    togglePassButtonFor(rememberPass_);
    showTwitter();
}

void TwitterHandler::addTwitterViewToWindow(platform::Window*)
{
    // The host is made once, holding the current panel as its node. Later calls only re-add it to
    // the overlay and hide the panel.
    if (!host_) {
        host_ = OverlayHostView::view();
        host_->addNode(myView_.get());
    }
    platform::Overlay::shared().addView(host_.get());
    myView_->setHidden(true);
}

void TwitterHandler::setMyView(TwitterInputView* view)
{
    // A host draws the panel it was made with: it leaves with the old panel.
    if (host_) {
        platform::Overlay::shared().removeView(host_.get());
        host_ = nullptr;
    }
    myView_ = view;
}

void TwitterHandler::showTwitter()
{
    // A host made earlier but no longer in the overlay is re-added the same way.
    if (!host_ || !host_->isInOverlay())
        addTwitterViewToWindow(gData::getSingleton()->mainWindow());
    // To the front of the views over the game.
    platform::Overlay::shared().addView(host_.get());
    myView_->setHidden(false);
    showPopupAnimation();
    KxDirector::sharedDirector()->pause();
}

void TwitterHandler::animateScale(float from, float to, double duration, std::function<void()> completion)
{
    // Any running animation is stopped first, so only the newest one sets the scale.
    if (animation_)
        animation_->stop();
    animation_ = platform::ViewAnimation::animate(
        from, to, duration, [this](float scale) { myView_->setPresentationScale(scale); }, std::move(completion));
}

void TwitterHandler::showPopupAnimation()
{
    // The scale grows from 0.001 to 1.2 over kGrowTime, then goes to 0.9 and back to 1 over
    // kBounceTime each: 0.2 + 0.15 + 0.15 = 0.5 s in all.
    animateScale(0.001f, 1.2f, kGrowTime, [this] { bounce1AnimationStopped(); });
}

void TwitterHandler::bounce1AnimationStopped()
{
    animateScale(1.2f, 0.9f, kBounceTime, [this] { bounce2AnimationStopped(); });
}

void TwitterHandler::bounce2AnimationStopped()
{
    animateScale(0.9f, 1, kBounceTime, nullptr);
}

void TwitterHandler::showHideAnimation()
{
    // The shrink starts from the scale shown now, so a hide during the bounce continues from where
    // it is. internalHide runs only when the shrink completes.
    animateScale(myView_->presentationScale(), 0.01f, kHideTime, [this] { internalHide(); });
}

void TwitterHandler::hideTwitter()
{
    showHideAnimation();
}

void TwitterHandler::internalHide()
{
    myView_->setHidden(true);
    hideOKInfo();
    hideInvalidAccountInfo();
    // A hidden panel takes no more keys.
    for (TwitterInputView::Field which : {TwitterInputView::Field::name, TwitterInputView::Field::pass})
        if (TextField* field = myView_->field(which))
            field->resignFirstResponder();
    // With the toggle off, the sealed password and the toggle are removed from the defaults.
    if (!rememberPass_)
        eraseCredentials();
    KxDirector::sharedDirector()->resume();
}

void TwitterHandler::togglePassButtonFor(bool remember)
{
    myView_->element("toggleYes")->setVisible(remember);
    myView_->element("toggleNo")->setVisible(!remember);
}

void TwitterHandler::tryToSubmit()
{
    // Both the name and the password must be set; otherwise nothing is stored or sent.
    if (twitterPassword_.empty() || twitterUsername_.empty()) {
        KXLOG("ELEMENTS STILL MISSING..");
        return;
    }
    storeCredentials();
    myView_->startSpinner();
    hideInvalidAccountInfo();
    twitterEngine_->setUsernamePassword(twitterUsername_, twitterPassword_);
    checkCredentials();
}

void TwitterHandler::checkCredentials()
{
    twitterEngine_->setUsernamePassword(twitterUsername_, twitterPassword_);
    // requestFailed compares against this identifier, so only a failure of the latest check marks
    // the account invalid.
    credentialsCheckIdentifier_ = twitterEngine_->checkUserCredentials();
}

std::string TwitterHandler::statusText()
{
    return std::string("#vantor Having fun playing Quorbit ! Check it out @ ") + FacebookHandler::kDownloadLink +
           " Follow the devs @vantor_games";
}

void TwitterHandler::postToTwitter()
{
    twitterEngine_->sendUpdate(statusText());
}

void TwitterHandler::storeCredentials()
{
    if (!twitterUsername_.empty())
        defaults().setObject(twitterUsername_, kLoginKey);
    if (rememberPass_ && !twitterPassword_.empty()) {
        // Only sealed bytes are ever written. An empty seal writes nothing and leaves any earlier
        // value in place.
        const std::vector<uint8_t> sealed = platform::SecretStore::seal(twitterPassword_);
        if (!sealed.empty())
            defaults().setObject(KxValue::Data(sealed), kPassKey);
    }
    // The toggle is written even when no password was stored.
    defaults().setBool(rememberPass_, kSaveCredentialsKey);
    defaults().synchronize();
}

void TwitterHandler::eraseCredentials()
{
    defaults().removeObjectForKey(kPassKey);
    defaults().removeObjectForKey(kSaveCredentialsKey);
    defaults().synchronize();
    myView_->removePasswordFromTextbox();
}

void TwitterHandler::readCredentials()
{
    twitterUsername_ = defaults().stringForKey(kLoginKey);
    const KxValue sealed = defaults().objectForKey(kPassKey);
    if (sealed.isData()) {
        // A seal that fails to open gives an empty password.
        twitterPassword_ = platform::SecretStore::open(sealed.dataValue()).value_or("");
    } else if (!sealed.isNull()) {
        KXLOGERROR("twitter: the stored password is not sealed; it is dropped");
        defaults().removeObjectForKey(kPassKey);
    }
    rememberPass_ = defaults().boolForKey(kSaveCredentialsKey);
    myView_->loadStoredCredentialsIntoTextboxes();
}

void TwitterHandler::loadUsername()
{
    gameUsername_ = defaults().stringForKey(kGameUsernameKey);
    defaults().synchronize();
    insertUsernameIntoTextBox();
}

void TwitterHandler::insertUsernameIntoTextBox()
{
    if (twitterTextField_)
        twitterTextField_->setText(gameUsername_);
}

void TwitterHandler::storeUsername()
{
    if (!gameUsername_.empty())
        defaults().setObject(gameUsername_, kGameUsernameKey);
}

void TwitterHandler::userInfoReceived(const KxValue&, const std::string&)
{
    KXLOG("account valid!\n");
    credentialsAreGood_ = true;
    myView_->stopSpinner();
    // Valid credentials hide the panel and send the status at once.
    hideTwitter();
    postToTwitter();
}

void TwitterHandler::statusesReceived(const KxValue&, const std::string&)
{
    myView_->stopSpinner();
    // A statuses reply means the post went through, so the panel is hidden.
    showOKInfo();
    hideTwitter();
}

void TwitterHandler::requestFailed(const std::string& request, const ServiceError&)
{
    KXLOG("request : %s\tfailed...", request.c_str());
    // Failures of other requests, such as the status post, are only logged.
    if (request != credentialsCheckIdentifier_)
        return;
    KXLOG("account invalid!!!!!!!");
    credentialsAreGood_ = false;
    showInvalidAccountInfo();
    myView_->stopSpinner();
}

void TwitterHandler::miscInfoReceived(const KxValue&, const std::string& forRequest)
{
    KXLOG("twitter: misc info received for request %s", forRequest.c_str());
}

void TwitterHandler::directMessagesReceived(const KxValue&, const std::string& forRequest)
{
    KXLOG("twitter: direct messages received for request %s", forRequest.c_str());
}
