/*
 * Connects the game to the shared social-gaming client. initOpenfeintWithWindow starts the client
 * with settings built here, reads the product key and secret from the user defaults, and registers
 * this handler as both provider and notification delegate. Game events reach checkAchievementsFor,
 * which maps an event code and gData's current pack to an achievement identifier and passes it to
 * sendAchievement; the login callback sends the startup achievement the same way. The dashboard
 * callbacks pause the director before the dashboard appears and resume it only once it has gone.
 * The destructor removes the handler from the client's delegates.
 */
#include "OpenFeintHandler.h"

#include <cstdint>
#include <iterator>

#include "engine/core/KxDirector.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "platform/AlertView.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/UserDefaults.h"

namespace {

// Every call reaches the client through its shared instance, so the handler stores no pointer to
// it.
SocialGamingService& client()
{
    return SocialGamingService::sharedService();
}

} // namespace

OpenFeintHandler::~OpenFeintHandler()
{
    // Unregistering here leaves the client no delegate pointer to a destroyed handler.
    client().removeDelegate(this);
}

OpenFeintHandler* OpenFeintHandler::getSingleton()
{
    return KxSingleton<OpenFeintHandler>::shared();
}

void OpenFeintHandler::purgeSingleton()
{
    KxSingleton<OpenFeintHandler>::purge();
}

void OpenFeintHandler::initOpenfeintWithWindow(platform::Window* window)
{
    GAMELOG_DEBUG("INITIALIZING OPENFEINT...\n");
    SocialGamingSettings settings;
    settings.dashboardOrientation = kDashboardOrientation;
    settings.shortDisplayName = kShortDisplayName;
    settings.enablePushNotifications = true;
    settings.disableUserGeneratedContent = true;
    settings.alwaysAskForApprovalInDebug = true;
    settings.presentationWindow = window;
    SocialGamingDelegates delegates;
    delegates.provider = this;
    delegates.notificationDelegate = this;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The key and secret are read from the defaults at this moment, so they must be stored before
    // this runs.
    client().initialize(defaults.stringForKey(kProductKeySetting), defaults.stringForKey(kProductSecretSetting),
                        kDisplayName, settings, delegates);
    GAMELOG_DEBUG("INITIALIZING OPENFEINT...DONE\n");
}

void OpenFeintHandler::openDashboard()
{
    // Only a started client may show its dashboard. Otherwise the player gets an alert with one OK
    // button and no delegate, so nothing reacts when it is dismissed.
    if (client().started())
        client().openDashboard();
    else
        platform::AlertView::alertWithTitle(kNotSetUpTitle, kNotSetUpMessage, nullptr, "OK")->show();
}

void OpenFeintHandler::checkAchievementsFor(int code)
{
    const int pack = gData::getSingleton()->currPack();
    // The pack must index the matching table. For example, code 112 with pack 5 sends nothing,
    // since there are only 4 half-completed entries, while code 111 with pack 5 sends the sixth
    // completed identifier. Any other code is ignored.
    if (code == kPackCompletedCode && pack >= 0 && pack < int(std::size(kPackCompleted)))
        sendAchievement(kPackCompleted[pack]);
    else if (code == kPackHalfCompletedCode && pack >= 0 && pack < int(std::size(kPackHalfCompleted)))
        sendAchievement(kPackHalfCompleted[pack]);
}

void OpenFeintHandler::sendAchievement(const std::string& achievement)
{
    KXLOG("SENDING ACHIEVEMENT : %s", achievement.c_str());
    client().unlockAchievement(achievement);
}

void OpenFeintHandler::userLoggedIn(const std::string&)
{
    GAMELOG_DEBUG("userLoggedIn !\n");
    // Nothing records that this was sent, so it is sent again at every login.
    sendAchievement(kStartupAchievement);
}

void OpenFeintHandler::dashboardWillAppear()
{
    // Pausing at the "will appear" step keeps the game from running under the dashboard as it
    // comes in. The resume waits for dashboardDidDisappear.
    KxDirector::sharedDirector()->pause();
}

void OpenFeintHandler::dashboardDidAppear()
{
    KXLOG("dashboardDidAppear");
}

void OpenFeintHandler::dashboardWillDisappear()
{
    KXLOG("dashboardWillDisappear");
}

void OpenFeintHandler::dashboardDidDisappear()
{
    KxDirector::sharedDirector()->resume();
}

bool OpenFeintHandler::isOpenFeintNotificationAllowed(const SocialGamingNotification&)
{
    return true;
}

void OpenFeintHandler::showLeaderBoards()
{
    client().openDashboardOnLeaderboards();
}

void OpenFeintHandler::showLeaderBoardsForBoard(const std::string& leaderboard)
{
    client().openDashboardOnHighScores(leaderboard);
}

void OpenFeintHandler::submitOpenFeintHighscores(float score, const std::string& forLeaderboard)
{
    // Dropping the fraction of a float outside the 64-bit range is undefined: such scores are clamped.
    constexpr float kLimit = 9.2233715e18f;
    // NaN is the only value unequal to itself, so it becomes 0. For example, 1e19 becomes
    // INT64_MAX, -1e19 becomes INT64_MIN, and 1234.7 truncates to 1234.
    const int64_t points = score != score ? 0 : score >= kLimit ? INT64_MAX : score <= -kLimit ? INT64_MIN : int64_t(score);
    // Both callbacks are empty, so the outcome of the submission is never observed.
    client().setHighScore(forLeaderboard, points, [] {}, [] {});
}

void OpenFeintHandler::performStartupAccessCheck()
{
    // Below debug level 2 the check returns at once and logs nothing.
    if (gameDebugLevel < 2)
        return;
    // Until the user has made the access choice, there is nothing more to report.
    if (!client().hasUserSetFeintAccess()) {
        KXLOG("FIRST TIME ACCESS!! WE NEED TO WAIT...");
        return;
    }
    KXLOG("GREAT USER HAS SET UP OF ACCESS...");
    KXLOG(client().hasUserApprovedFeint() ? "\tUSER AGREED, WE NEED TO WAIT FOR OF..."
                                           : "\tUSER DISAGREED, NO NEED TO WAIT...");
}
