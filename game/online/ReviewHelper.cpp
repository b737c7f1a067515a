/*
 * Keeps the review prompt's state in the user defaults. Each launch, initReviewAfter raises the
 * stored launch count. If the player has already accepted, it reports the review achievement
 * again; otherwise, every n launches, it asks the popup layer to show the request when the network
 * is up. toReview stores the accepted flag, reports the achievement and opens the store page. The
 * cross-promotion alert is marked shown as soon as it appears, and alertView acts only on that
 * alert.
 */
#include "ReviewHelper.h"

#include "game/core/gData.h"
#include "game/online/ConnectionManager.h"
#include "game/online/FlurryHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/screens/Pelloru2Layer.h"
#include "game/screens/PopupLayer.h"
#include "platform/KxSingleton.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

ReviewHelper* ReviewHelper::getSingleton()
{
    return KxSingleton<ReviewHelper>::shared();
}

void ReviewHelper::purgeSingleton()
{
    KxSingleton<ReviewHelper>::purge();
}

void ReviewHelper::initReviewAfter(int n)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The count is raised and written before any check, so every launch counts, even after
    // acceptance. For example, a stored 4 becomes 5.
    appLaunchCounter_ = int(defaults.integerForKey(kReviewCountKey)) + 1;
    defaults.setInteger(appLaunchCounter_, kReviewCountKey);
    const bool accepted = defaults.boolForKey(kReviewAcceptedKey);
    defaults.synchronize();
    // Once accepted, the achievement goes to both services at every launch, and the early return
    // means the prompt is never asked again.
    if (accepted) {
        OpenFeintHandler::getSingleton()->sendAchievement(OpenFeintHandler::kReviewAchievement);
        GameCenterHandler::getSingleton()->submitAchievement(GameCenterHandler::kReviewAchievement, 100.0f);
        return;
    }
    // An n of 0 or less never asks, which also avoids dividing by zero. With n = 5, launches 5, 10
    // and 15 ask.
    if (n > 0 && appLaunchCounter_ % n == 0)
        showReviewDialog();
}

void ReviewHelper::showReviewDialog()
{
    if (!ConnectionManager::getSingleton()->isInternetAvailable())
        return;
    // With no popup layer yet, the request is skipped for this launch.
    if (PopupLayer* popup = gData::getSingleton()->popupLayer())
        popup->showReviewDialog();
}

void ReviewHelper::toReview()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(true, kReviewAcceptedKey);
    defaults.synchronize();
    GameCenterHandler::getSingleton()->submitAchievement(GameCenterHandler::kReviewAchievement, 100.0f);
    platform::UrlOpener::shared().openURL(kReviewPageURL);
}

void ReviewHelper::showPelloru2Dialog()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(kPelloru2ShownKey))
        return;
    pelloru2Dialog_ = platform::AlertView::alertWithTitle(
        "Pelloru 2 out NOW!",
        "The long awaited sequel to Pelloru is here! With over 200 levels spanning 3 modes and a level editor to "
        "create your own levels!",
        this, "No Thanks", {"Get It!"});
    pelloru2Dialog_->show();
    // The flag is set as soon as the alert shows, so it counts as shown whatever the player
    // answers.
    defaults.setBool(true, kPelloru2ShownKey);
    defaults.synchronize();
}

void ReviewHelper::toPelloru2()
{
    platform::UrlOpener::shared().openURL(Pelloru2Layer::kStoreURL);
}

void ReviewHelper::alertView(platform::AlertView* alertView, int clickedButtonAtIndex)
{
    // Any other alert that names this helper as its delegate is ignored. The reference is cleared
    // before acting, so a second callback finds nothing.
    if (alertView != pelloru2Dialog_.get())
        return;
    pelloru2Dialog_ = nullptr;
    // Only button index 1 logs the event and opens the page; any other index just drops the alert.
    if (clickedButtonAtIndex == 1) {
        FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventPelloru2Popup);
        toPelloru2();
    }
}
