#include "TwitterHandler.h"

#include "FacebookHandler.h"
#include "engine/core/KxDirector.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

std::string twitterBase()
{
    const std::string base = defaults().stringForKey(TwitterClient::kBaseSetting);
    return base.empty() ? TwitterClient::kDefaultBase : base;
}

} // namespace

TwitterHandler::TwitterHandler()
    : myView_(kxMake<TwitterInputView>(KxRectMake(0, 0, 480, 320))),
      twitterEngine_(std::make_unique<TwitterClient>(this, twitterBase()))
{
}

TwitterHandler::~TwitterHandler()
{
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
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
    myView_->setRotation(kQuarterTurn);
    KxRect frame = myView_->frame();
    frame.origin = KxPointMake(frame.origin.x + 80, frame.origin.y + 80);
    myView_->setFrame(frame);
    myView_->setHidden(true);
}

void TwitterHandler::showTwitter()
{
    myView_->setHidden(false);
    showPopupAnimation();
    KxDirector::sharedDirector()->pause();
}

void TwitterHandler::showPopupAnimation()
{
    myView_->setPresentationScale(0.001f);
    platform::RunLoop::mainRunLoop().performSelector(this, "bounce1AnimationStopped", [this] {
        myView_->setPresentationScale(1.2f);
        bounce1AnimationStopped();
    }, kGrowTime);
}

void TwitterHandler::bounce1AnimationStopped()
{
    platform::RunLoop::mainRunLoop().performSelector(this, "bounce2AnimationStopped", [this] {
        myView_->setPresentationScale(0.9f);
        bounce2AnimationStopped();
    }, kBounceTime);
}

void TwitterHandler::bounce2AnimationStopped()
{
    platform::RunLoop::mainRunLoop().performSelector(this, "showHideAnimation", [this] {
        myView_->setPresentationScale(1);
    }, kBounceTime);
}

void TwitterHandler::showHideAnimation()
{
    platform::RunLoop::mainRunLoop().performSelector(this, "internalHide", [this] {
        myView_->setPresentationScale(0.01f);
        internalHide();
    }, kHideTime);
}

void TwitterHandler::hideTwitter()
{
    showHideAnimation();
}

void TwitterHandler::internalHide()
{
    myView_->setHidden(true);
    myView_->element("invalid").hidden = true;
    if (!rememberPass_)
        eraseCredentials();
    KxDirector::sharedDirector()->resume();
}

void TwitterHandler::togglePassButtonFor(bool remember)
{
    myView_->element("toggleYes").hidden = !remember;
    myView_->element("toggleNo").hidden = remember;
}

void TwitterHandler::tryToSubmit()
{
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
        const std::vector<uint8_t> sealed = platform::SecretStore::seal(twitterPassword_);
        if (!sealed.empty())
            defaults().setObject(KxValue::Data(sealed), kPassKey);
    }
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
    hideTwitter();
    postToTwitter();
}

void TwitterHandler::statusesReceived(const KxValue&, const std::string&)
{
    myView_->stopSpinner();
    hideTwitter();
}

void TwitterHandler::requestFailed(const std::string& request, const ServiceError&)
{
    KXLOG("request : %s\tfailed...", request.c_str());
    if (request != credentialsCheckIdentifier_)
        return;
    KXLOG("account invalid!!!!!!!");
    credentialsAreGood_ = false;
    showInvalidAccountInfo();
    myView_->stopSpinner();
}
