/*
 * Keeps one player's social-gaming state (approval answer, unlocked achievements, best score per
 * leaderboard) in a property-list file, loaded at construction and rewritten after each change.
 * Every operation first asks the responder, which may script a failure; a failure is logged or
 * reported and leaves the state alone. Delegate callbacks and success or failure callbacks are
 * posted to the main run loop through later(), so they never run inside the call that caused them.
 * Screens go through presentServiceScreen, and their close callbacks are guarded by the service's
 * lifetime like the posted work.
 */
#include "SocialGamingService.h"

#include "platform/DamagedFile.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxNeverDestroyed.h"
#include "platform/KxValue.h"
#include "platform/RunLoop.h"

namespace {

std::unique_ptr<SocialGamingService>& socialGamingInstance()
{
    static KxNeverDestroyed<std::unique_ptr<SocialGamingService>> service;
    return service.get();
}

} // namespace

SocialGamingService::SocialGamingService(std::string statePath) : statePath_(std::move(statePath))
{
    load();
}

SocialGamingService& SocialGamingService::sharedService()
{
    // purgeSharedService resets this holder, so the next call builds a new service that reads its
    // state from the file again.
    auto& service = socialGamingInstance();
    if (!service)
        service = std::make_unique<SocialGamingService>(platform::documentsFolder() + "/" + kStateFile);
    return *service;
}

void SocialGamingService::purgeSharedService()
{
    socialGamingInstance().reset();
}

void SocialGamingService::load()
{
    const KxValue state = platform::readPlayerPropertyList(statePath_, platform::DamagedFileKind::Other,
                                                           [](const KxValue& stored) { return stored.isDictionary(); });
    // Whether the question was answered comes from the key being present, not from its value, so a
    // stored false means the player refused rather than was never asked.
    answered_ = state.contains("approved");
    approved_ = state["approved"].boolValue();
    // Entries of the wrong type are skipped one by one instead of discarding the whole file.
    for (const KxValue& identifier : state["achievements"].arrayValue())
        if (identifier.isString())
            unlocked_.insert(identifier.stringValue());
    for (const auto& [leaderboard, score] : state["highScores"].dictionaryValue())
        if (score.isInteger())
            highScores_[leaderboard] = score.integerValue();
}

void SocialGamingService::save() const
{
    KxValue state = KxValue::Dictionary{};
    // "approved" is written only once answered, which keeps load's presence test true to the
    // state.
    if (answered_)
        state.set("approved", approved_);
    KxValue achievements = KxValue::Array{};
    for (const std::string& identifier : unlocked_)
        achievements.append(identifier);
    state.set("achievements", achievements);
    KxValue scores = KxValue::Dictionary{};
    for (const auto& [leaderboard, score] : highScores_)
        scores.set(leaderboard, score);
    state.set("highScores", scores);
    // The writer logs a failure, once until the file can be written again.
    state.writeToFile(statePath_);
}

void SocialGamingService::later(std::function<void()> work)
{
    // Work goes to the main run loop and is guarded by lifetime_, so it never runs inside the
    // caller's call.
    platform::RunLoop::mainRunLoop().post(lifetime_.guard(std::move(work)));
}

bool SocialGamingService::initialize(const std::string& productKey, const std::string& productSecret,
                                     const std::string& displayName, const SocialGamingSettings& settings,
                                     const SocialGamingDelegates& delegates)
{
    // A refused start changes nothing, so a later call with a key and a secret can still start the
    // client.
    if (started_) {
        KXLOGERROR("social-gaming stand-in: the client is started already");
        return false;
    }
    if (productKey.empty() || productSecret.empty()) {
        KXLOGERROR("social-gaming stand-in: no product key or secret in the settings; the service stays off");
        return false;
    }
    started_ = true;
    displayName_ = displayName;
    settings_ = settings;
    delegates_ = delegates;
    // A player who refused earlier is not logged in and not asked again; the start still succeeds.
    if (answered_) {
        if (approved_)
            later([this] { logIn(); });
        return true;
    }
    // With a custom approval screen from the provider, nothing here answers the question or logs
    // in.
    if (delegates_.provider && delegates_.provider->showCustomOpenFeintApprovalScreen())
        return true;
    // The screen has no rows, and closing it counts as approval.
    presentServiceScreen(presenter_, "Allow " + displayName_ + " to use the social-gaming service?", {},
                         lifetime_.guard([this] { answerApproval(true); }));
    return true;
}

void SocialGamingService::answerApproval(bool approved)
{
    answered_ = true;
    approved_ = approved;
    // The answer is saved before logging in, so it persists even when the log-in fails.
    save();
    if (approved_)
        logIn();
}

void SocialGamingService::logIn()
{
    // A scripted log-in failure is only logged; the provider never hears userLoggedIn, and nothing
    // retries.
    if (const std::optional<ServiceError> error = responder_.answer("login")) {
        KXLOGERROR("social-gaming stand-in: log-in failed: %s", error->description.c_str());
        return;
    }
    if (delegates_.provider)
        delegates_.provider->userLoggedIn(kLocalPlayerId);
}

void SocialGamingService::removeDelegate(SocialGamingDelegate* delegate)
{
    // The same delegate may fill several slots; every slot that holds it is cleared.
    for (SocialGamingDelegate** slot :
         {&delegates_.provider, &delegates_.challengeDelegate, &delegates_.notificationDelegate})
        if (*slot == delegate)
            *slot = nullptr;
}

void SocialGamingService::unlockAchievement(const std::string& identifier)
{
    // An unstarted client does not consult the responder, so the attempt is not recorded as a
    // call.
    if (!started_) {
        KXLOGERROR("social-gaming stand-in: achievement %s not unlocked: the client is not started", identifier.c_str());
        return;
    }
    // A failed unlock leaves the achievement locked, so a later call can still unlock it.
    if (const std::optional<ServiceError> error = responder_.answer("unlockAchievement", identifier)) {
        KXLOGERROR("social-gaming stand-in: achievement %s not unlocked: %s", identifier.c_str(),
                   error->description.c_str());
        return;
    }
    // A second unlock of the same identifier is recorded by the responder but neither saved nor
    // announced.
    if (!unlocked_.insert(identifier).second)
        return;
    save();
    // The identifier is captured by value because the caller's string may be gone when the
    // notification runs.
    later([this, identifier] { showNotification({"achievement", "Achievement unlocked: " + identifier}); });
}

void SocialGamingService::showNotification(const SocialGamingNotification& notification)
{
    SocialGamingDelegate* delegate = delegates_.notificationDelegate;
    // A refused notification goes to handleDisallowedNotification and is never logged or announced
    // as showing.
    if (delegate && !delegate->isOpenFeintNotificationAllowed(notification)) {
        delegate->handleDisallowedNotification(notification);
        return;
    }
    if (delegate)
        delegate->notificationWillShow(notification);
    KXLOG("%s", notification.text.c_str());
}

void SocialGamingService::setHighScore(const std::string& leaderboard, int64_t score, std::function<void()> onSuccess,
                                       std::function<void()> onFailure)
{
    const std::optional<ServiceError> error =
        responder_.answer("setHighScore", leaderboard + " " + std::to_string(score));
    if (!error) {
        const auto found = highScores_.find(leaderboard);
        // Only a higher score replaces the stored one: with 1200 stored, 900 or 1200 changes
        // nothing and saves nothing, yet onSuccess still runs.
        if (found == highScores_.end() || found->second < score) {
            highScores_[leaderboard] = score;
            save();
        }
    }
    // The chosen callback is posted only if it was given; the other one is dropped.
    std::function<void()> callback = error ? std::move(onFailure) : std::move(onSuccess);
    if (callback)
        later(std::move(callback));
}

void SocialGamingService::showDashboard(const std::string& title, const std::vector<std::string>& lines)
{
    if (!started_) {
        KXLOGERROR("social-gaming stand-in: no dashboard: the client is not started");
        return;
    }
    // The answer is not checked: a scripted failure is consumed and recorded but the dashboard
    // still opens.
    responder_.answer("openDashboard", title);
    // "Will appear" is the one callback made synchronously, before the screen is shown.
    if (delegates_.provider)
        delegates_.provider->dashboardWillAppear();
    later([this] {
        if (delegates_.provider)
            delegates_.provider->dashboardDidAppear();
    });
    presentServiceScreen(presenter_, title, lines, lifetime_.guard([this] {
        // The provider is read again before each call, so one that removes itself in
        // dashboardWillDisappear is not called for didDisappear.
        if (delegates_.provider)
            delegates_.provider->dashboardWillDisappear();
        if (delegates_.provider)
            delegates_.provider->dashboardDidDisappear();
    }));
}

void SocialGamingService::openDashboard()
{
    std::vector<std::string> lines;
    // The plural is chosen by count: 1 gives "1 achievement unlocked", 0 gives "0 achievements
    // unlocked".
    lines.push_back(std::to_string(unlocked_.size()) + (unlocked_.size() == 1 ? " achievement" : " achievements") +
                    " unlocked");
    // One "name: score" row per leaderboard, in the map's order of leaderboard names.
    for (const auto& [leaderboard, score] : highScores_)
        lines.push_back(leaderboard + ": " + std::to_string(score));
    showDashboard(displayName_, lines);
}

void SocialGamingService::openDashboardOnLeaderboards()
{
    std::vector<std::string> lines;
    for (const auto& [leaderboard, score] : highScores_)
        lines.push_back(leaderboard);
    showDashboard("Leaderboards", lines);
}

void SocialGamingService::openDashboardOnHighScores(const std::string& leaderboard)
{
    const auto found = highScores_.find(leaderboard);
    // A leaderboard with no score shows a single "No score yet" row.
    showDashboard("High scores: " + leaderboard,
                  {found == highScores_.end() ? "No score yet" : std::to_string(found->second)});
}
