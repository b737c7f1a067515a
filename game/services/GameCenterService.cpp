#include "GameCenterService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/DamagedFile.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxNeverDestroyed.h"
#include "platform/KxValue.h"
#include "platform/RunLoop.h"

namespace {

std::unique_ptr<GameCenterService>& gameCenterInstance()
{
    // purgeSharedService destroys the instance; the next sharedService builds a new one that reads
    // the file again.
    static KxNeverDestroyed<std::unique_ptr<GameCenterService>> service;
    return service.get();
}

void deliver(std::function<void()> work)
{
    platform::RunLoop::mainRunLoop().post(std::move(work));
}

std::string percentText(double percent)
{
    // %g drops trailing zeros: 50.0 becomes "50", 12.5 stays "12.5", and at most six significant
    // digits are kept.
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

} // namespace

GameCenterService::GameCenterService(std::string statePath) : statePath_(std::move(statePath))
{
    load();
}

GameCenterService& GameCenterService::sharedService()
{
    auto& service = gameCenterInstance();
    if (!service)
        service = std::make_unique<GameCenterService>(platform::documentsFolder() + "/" + kStateFile);
    return *service;
}

void GameCenterService::purgeSharedService()
{
    gameCenterInstance().reset();
}

const std::vector<GameCenterAchievementDescription>& GameCenterService::registeredAchievements()
{
    // Built once on first call; its order is the order of the rows on the achievement screen.
    static const std::vector<GameCenterAchievementDescription> achievements = {
        {"com.vantor.quorbitGildra.a.pack1finished", "Pack 1 Finished", 10},
        {"com.vantor.quorbitGildra.a.pack2finished", "Pack 2 Finished", 10},
        {"com.vantor.quorbitGildra.a.pack3finished", "Pack 3 Finished", 15},
        {"com.vantor.quorbitGildra.a.pack4finished", "Pack 4 Finished", 15},
        {"com.vantor.quorbitGildra.a.pack5finished", "Pack 5 Finished", 20},
        {"com.vantor.quorbitGildra.a.pack6finished", "Pack 6 Finished", 20},
        {"com.vantor.quorbitGildra.a.extra1finished", "Extra Pack 1 Finished", 25},
        {"com.vantor.quorbitGildra.a.extra2finished", "Extra Pack 2 Finished", 25},
        {"com.vantor.quorbitGildra.a.extra3finished", "Extra Pack 3 Finished", 30},
        {"com.vantor.quorbitGildra.a.review", "Thank You!", 5},
        {"com.vantor.quorbitGildra.a.email", "Level Designer", 5},
    };
    return achievements;
}

void GameCenterService::load()
{
    const KxValue state =
        platform::readPlayerPropertyList(statePath_, platform::DamagedFileKind::Other, [](const KxValue& stored) {
            return stored.isDictionary() && stored["achievements"].isDictionary();
        });
    for (const auto& [identifier, value] : state["achievements"].dictionaryValue()) {
        // NaN is the default for a missing or non-numeric value and fails both comparisons, so the
        // range test rejects it along with values such as -5 or 120. Each rejected entry is logged
        // and skipped, not the whole file.
        const double percent = value.doubleValue(NAN);
        if (!value.isNumber() || !(percent >= 0 && percent <= 100)) {
            KXLOGERROR("game center stand-in: progress of %s is not 0 to 100; dropped", identifier.c_str());
            continue;
        }
        progress_[identifier] = percent;
    }
}

void GameCenterService::save() const
{
    KxValue achievements = KxValue::Dictionary{};
    for (const auto& [identifier, percent] : progress_)
        achievements.set(identifier, percent);
    KxValue state = KxValue::Dictionary{};
    state.set("achievements", achievements);
    // The writer logs a failure, once until the file can be written again.
    state.writeToFile(statePath_);
}

std::optional<ServiceError> GameCenterService::answer(const std::string& call, const std::string& argument,
                                                      bool needsPlayer)
{
    std::optional<ServiceError> error = responder_.answer(call, argument);
    // A scripted error wins over the not-authenticated one, so a script can make a call fail with
    // any code, even for a signed-in player.
    if (!error && needsPlayer && !authenticated_)
        error = ServiceError{kErrorNotAuthenticated, "The requested operation could not be completed because "
                                                     "local player has not been authenticated."};
    return error;
}

void GameCenterService::authenticate(Completion completion)
{
    const std::optional<ServiceError> error = answer("authenticate", {}, false);
    const bool wasAuthenticated = authenticated_;
    // A scripted failure also signs an authenticated player out, as authenticated_ follows the
    // latest attempt.
    authenticated_ = !error;
    // The observer is copied and posted only when the state flips, and it is posted ahead of the
    // completion.
    if (authenticated_ != wasAuthenticated && observer_)
        deliver(observer_);
    deliver([completion = std::move(completion), error] { completion(error); });
}

void GameCenterService::loadAchievements(AchievementsCompletion completion)
{
    const std::optional<ServiceError> error = answer("loadAchievements", {}, true);
    std::vector<GameCenterAchievement> achievements;
    // Entries come in identifier order (std::map) and include any stored identifier, registered or
    // not.
    if (!error)
        for (const auto& [identifier, percent] : progress_)
            achievements.push_back({identifier, percent});
    deliver([completion = std::move(completion), achievements, error] { completion(achievements, error); });
}

void GameCenterService::loadAchievementDescriptions(DescriptionsCompletion completion)
{
    const std::optional<ServiceError> error = answer("loadAchievementDescriptions", {}, true);
    std::vector<GameCenterAchievementDescription> descriptions;
    if (!error)
        descriptions = registeredAchievements();
    deliver([completion = std::move(completion), descriptions, error] { completion(descriptions, error); });
}

void GameCenterService::reportAchievement(const GameCenterAchievement& achievement, Completion completion)
{
    // The responder sees the identifier and the formatted percent joined by a space, e.g.
    // "<identifier> 50", so a script can fail one report.
    const std::optional<ServiceError> error =
        answer("reportAchievement", achievement.identifier + " " + percentText(achievement.percentComplete), true);
    if (!error) {
        // operator[] makes a missing entry at 0. The report is clamped to 0..100 and can only
        // raise the stored value: stored 60 with 40 reported keeps 60, and 150 reported stores
        // 100. The file is rewritten even when nothing changed.
        double& stored = progress_[achievement.identifier];
        stored = std::max(stored, std::clamp(achievement.percentComplete, 0.0, 100.0));
        save();
    }
    deliver([completion = std::move(completion), error] { completion(error); });
}

void GameCenterService::resetAchievements(Completion completion)
{
    const std::optional<ServiceError> error = answer("resetAchievements", {}, true);
    if (!error) {
        progress_.clear();
        save();
    }
    deliver([completion = std::move(completion), error] { completion(error); });
}

bool GameCenterService::present(const std::string& call, const std::string& title, std::vector<std::string> lines,
                                std::function<void()> didFinish)
{
    // Any scripted answer for the screen's call means no screen, and didFinish is then never
    // called.
    if (responder_.answer(call))
        return false;
    presentServiceScreen(presenter_, title, lines, std::move(didFinish));
    return true;
}

bool GameCenterService::presentAchievementView(std::function<void()> didFinish)
{
    std::vector<std::string> lines;
    for (const GameCenterAchievementDescription& description : registeredAchievements()) {
        const auto found = progress_.find(description.identifier);
        // Progress is floored, so 99.9 shows as "99%". An achievement never reported shows "0%",
        // and stored entries missing from the registered list are not shown.
        const double percent = found == progress_.end() ? 0 : found->second;
        lines.push_back(description.title + ": " + percentText(std::floor(percent)) + "%");
    }
    return present("presentAchievementView", "Achievements", std::move(lines), std::move(didFinish));
}

bool GameCenterService::presentLeaderboardView(std::function<void()> didFinish)
{
    // The leaderboard screen has one fixed line; only its scripted failure varies.
    return present("presentLeaderboardView", "Leaderboards", {"No leaderboards"}, std::move(didFinish));
}
