// SocialGamingService: the local stand-in of the social-gaming service's client library. It is
// started once with the product key and secret (settings of the game, never in the code), the
// display name, the presentation settings and the delegates; then it unlocks achievements by
// their numeric identifiers, keeps high scores per leaderboard, opens its dashboard over the
// game and lets its delegate filter its notifications. The player's state (approval, unlocked
// achievements, high scores) is kept on disk ("socialgaming.plist" in the documents folder; a
// damaged one is kept aside, platform/DamagedFile, and the state starts empty).
//
// At start, a player who has not answered the approval question is asked on the client's own
// screen unless the delegate shows a custom one; closing that screen approves. An approved
// player is then logged in (the delegate hears userLoggedIn). An unlock of an achievement not
// yet unlocked shows a notification, which the delegate may refuse. Failures (scripted through
// the responder) are the client's business: logged, never retried.
//
// Callbacks arrive on the main run loop, never during the call that caused them, except the
// dashboard's "will appear", which comes before the dashboard shows. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Lifetime.h"
#include "ServiceResponder.h"
#include "ServiceScreen.h"

namespace platform {
class Window;
}

struct SocialGamingSettings {
    int dashboardOrientation = 0;
    std::string shortDisplayName;
    bool enablePushNotifications = false;
    bool disableUserGeneratedContent = false;
    bool alwaysAskForApprovalInDebug = false;
    platform::Window* presentationWindow = nullptr;
};

struct SocialGamingNotification {
    std::string category;
    std::string text;
};

// What the client tells its delegates; every operation has a default.
class SocialGamingDelegate {
public:
    virtual ~SocialGamingDelegate() = default;
    virtual void userLoggedIn(const std::string&) {}
    virtual void dashboardWillAppear() {}
    virtual void dashboardDidAppear() {}
    virtual void dashboardWillDisappear() {}
    virtual void dashboardDidDisappear() {}
    virtual bool isOpenFeintNotificationAllowed(const SocialGamingNotification&) { return true; }
    virtual void notificationWillShow(const SocialGamingNotification&) {}
    virtual void handleDisallowedNotification(const SocialGamingNotification&) {}
    virtual bool showCustomOpenFeintApprovalScreen() { return false; }
};

// The delegates are not retained: each must be removed (removeDelegate) before it ends.
struct SocialGamingDelegates {
    SocialGamingDelegate* provider = nullptr;
    SocialGamingDelegate* challengeDelegate = nullptr;
    SocialGamingDelegate* notificationDelegate = nullptr;
};

class SocialGamingService {
public:
    static constexpr const char* kStateFile = "socialgaming.plist";
    // The identifier the local player logs in with.
    static constexpr const char* kLocalPlayerId = "1";

    // The service keeping the player's state in the file at statePath.
    explicit SocialGamingService(std::string statePath);

    // Made on first use with its file in the documents folder.
    static SocialGamingService& sharedService();
    static void purgeSharedService();

    ServiceResponder& responder() { return responder_; }
    void setScreenPresenter(ServiceScreenPresenter presenter) { presenter_ = std::move(presenter); }

    // Starts the client; refused (logged, false) without a key or a secret, or when started already.
    bool initialize(const std::string& productKey, const std::string& productSecret,
                    const std::string& displayName, const SocialGamingSettings& settings,
                    const SocialGamingDelegates& delegates);
    bool started() const { return started_; }
    const SocialGamingSettings& settings() const { return settings_; }
    const std::string& displayName() const { return displayName_; }
    // Forgets the delegate wherever it is set.
    void removeDelegate(SocialGamingDelegate* delegate);

    void unlockAchievement(const std::string& identifier);
    void setHighScore(const std::string& leaderboard, int64_t score, std::function<void()> onSuccess,
                      std::function<void()> onFailure);

    // The dashboard: whole, on the list of leaderboards, or on one leaderboard's high scores.
    void openDashboard();
    void openDashboardOnLeaderboards();
    void openDashboardOnHighScores(const std::string& leaderboard);

    bool hasUserSetFeintAccess() const { return answered_; }
    bool hasUserApprovedFeint() const { return approved_; }

    const std::set<std::string>& unlockedAchievements() const { return unlocked_; }
    const std::map<std::string, int64_t>& highScores() const { return highScores_; }

private:
    void load();
    void save() const;
    void answerApproval(bool approved);
    void logIn();
    void showNotification(const SocialGamingNotification& notification);
    void showDashboard(const std::string& title, const std::vector<std::string>& lines);
    void later(std::function<void()> work);

    std::string statePath_;
    ServiceResponder responder_;
    ServiceScreenPresenter presenter_;
    bool started_ = false;
    std::string displayName_;
    SocialGamingSettings settings_;
    SocialGamingDelegates delegates_;
    bool answered_ = false;
    bool approved_ = false;
    std::set<std::string> unlocked_;
    std::map<std::string, int64_t> highScores_;
    Lifetime lifetime_;
};
