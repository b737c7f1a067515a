// GameCenterService: the local stand-in of Game Center: the local player's authentication, the
// player's achievements with their progress, the descriptions of the game's achievements, and
// the achievement and leaderboard screens. The player's progress is kept on disk
// ("gamecenter.plist" in the documents folder) and never goes down, as Game Center keeps it.
// A damaged file is kept aside (platform/DamagedFile) and the progress starts empty.
//
// Every answer arrives on the main run loop's next turn, as the service's completion handlers
// would, never during the call. Loads and reports fail with kErrorNotAuthenticated until the
// player is authenticated; the responder scripts any other failure (authentication error
// kErrorNotSupported is the device without Game Center). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServiceError.h"
#include "ServiceResponder.h"
#include "ServiceScreen.h"

struct GameCenterAchievement {
    std::string identifier;
    // 0 to 100.
    double percentComplete = 0;
};

struct GameCenterAchievementDescription {
    std::string identifier;
    std::string title;
    int maximumPoints = 0;
};

class GameCenterService {
public:
    static constexpr int kErrorNotAuthenticated = 6;
    static constexpr int kErrorNotSupported = 16;
    static constexpr const char* kStateFile = "gamecenter.plist";

    using Completion = std::function<void(const std::optional<ServiceError>&)>;
    using AchievementsCompletion =
        std::function<void(const std::vector<GameCenterAchievement>&, const std::optional<ServiceError>&)>;
    using DescriptionsCompletion =
        std::function<void(const std::vector<GameCenterAchievementDescription>&, const std::optional<ServiceError>&)>;

    // The service keeping the player's progress in the file at statePath.
    explicit GameCenterService(std::string statePath);

    // Made on first use with its file in the documents folder.
    static GameCenterService& sharedService();
    static void purgeSharedService();

    ServiceResponder& responder() { return responder_; }

    // Whether the service exists on this device (the local player's class is there).
    bool available() const { return available_; }
    void setAvailable(bool available) { available_ = available; }

    bool isAuthenticated() const { return authenticated_; }
    // Called on the main run loop after each change of the authentication state; empty: none.
    void setAuthenticationObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    void authenticate(Completion completion);
    void loadAchievements(AchievementsCompletion completion);
    void loadAchievementDescriptions(DescriptionsCompletion completion);
    // Raises the stored progress to the achievement's (a lower value changes nothing).
    void reportAchievement(const GameCenterAchievement& achievement, Completion completion);
    // Forgets every achievement of the player.
    void resetAchievements(Completion completion);

    // The screens: false when the screen cannot be made (scripted failure of the call);
    // otherwise it is shown and didFinish is called once the player closes it.
    bool presentAchievementView(std::function<void()> didFinish);
    bool presentLeaderboardView(std::function<void()> didFinish);
    // Who shows the screens (ServiceScreen).
    void setViewPresenter(ServiceScreenPresenter presenter) { presenter_ = std::move(presenter); }

    // The game's achievements as registered with the service.
    static const std::vector<GameCenterAchievementDescription>& registeredAchievements();
    // The stored progress of the player, by identifier.
    const std::map<std::string, double>& progress() const { return progress_; }

private:
    void load();
    void save() const;
    // The scripted error of the call, else the not-authenticated error when that applies.
    std::optional<ServiceError> answer(const std::string& call, const std::string& argument, bool needsPlayer);
    bool present(const std::string& call, const std::string& title, std::vector<std::string> lines,
                 std::function<void()> didFinish);

    std::string statePath_;
    ServiceResponder responder_;
    bool available_ = true;
    bool authenticated_ = false;
    std::function<void()> observer_;
    std::map<std::string, double> progress_;
    ServiceScreenPresenter presenter_;
};
