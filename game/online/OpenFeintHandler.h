// OpenFeintHandler: the game's link to the social-gaming service (game/services/
// SocialGamingService). It starts the client at launch with the game's settings and the
// product key and secret from the user defaults ("socialgaming.productKey",
// "socialgaming.productSecret"; never in the code), unlocks the service's achievements for the
// game's events, pauses the director while the dashboard covers the game and lets every
// notification through. It keeps no state and remembers nothing: every occasion sends its
// achievement again. One shared instance. Main thread only.
#pragma once

#include <string>

#include "game/services/SocialGamingService.h"
#include "platform/KxObject.h"

namespace platform {
class Window;
}

class OpenFeintHandler : public KxObject, public SocialGamingDelegate {
public:
    static constexpr const char* kProductKeySetting = "socialgaming.productKey";
    static constexpr const char* kProductSecretSetting = "socialgaming.productSecret";
    static constexpr const char* kDisplayName = "Quorbit Gildra";
    static constexpr const char* kShortDisplayName = "QBGildra";
    // Landscape with the home button on the right, the game's orientation.
    static constexpr int kDashboardOrientation = 3;

    // Event codes of the results box: the current pack completed, at least half completed.
    static constexpr int kPackCompletedCode = 111;
    static constexpr int kPackHalfCompletedCode = 112;

    // The service's achievement identifiers for the game.
    static constexpr const char* kPackCompleted[] = {"1186172", "1186182", "1186192",
                                                     "1186202", "1186212", "1186222"};
    static constexpr const char* kPackHalfCompleted[] = {"1186232", "1186242", "1186252", "1186262"};
    static constexpr const char* kStartupAchievement = "1186162";
    static constexpr const char* kReviewAchievement = "1186272";
    static constexpr const char* kMailAchievement = "1186282";

    ~OpenFeintHandler() override;

    static OpenFeintHandler* getSingleton();
    static void purgeSingleton();

    // Starts the client, presenting over the window.
    void initOpenfeintWithWindow(platform::Window* window);
    // The client's dashboard over the game; while the client is off (no product key or
    // secret), an alert that says the service is not set up.
    static constexpr const char* kNotSetUpTitle = "OpenFeint";
    static constexpr const char* kNotSetUpMessage =
        "OpenFeint is not set up: its product key and secret are missing from the settings.";
    void openDashboard();
    // Unlocks the pack achievement of the event for gData's current pack (codes 111 and 112).
    void checkAchievementsFor(int code);
    // Prints "SENDING ACHIEVEMENT : <identifier>" and unlocks the achievement.
    void sendAchievement(const std::string& achievement);

    // Client callbacks.
    void userLoggedIn(const std::string& userId) override;
    void dashboardWillAppear() override;
    void dashboardDidAppear() override;
    void dashboardWillDisappear() override;
    void dashboardDidDisappear() override;
    bool isOpenFeintNotificationAllowed(const SocialGamingNotification& notification) override;
    void notificationWillShow(const SocialGamingNotification&) override {}
    void handleDisallowedNotification(const SocialGamingNotification&) override {}
    bool showCustomOpenFeintApprovalScreen() override { return false; }

    // Nothing in the game calls these.
    void showLeaderBoards();
    void showLeaderBoardsForBoard(const std::string& leaderboard);
    void submitOpenFeintHighscores(float score, const std::string& forLeaderboard);
    void performStartupAccessCheck();
    // Does nothing: the handler holds nothing that needs letting go before the program ends.
    void cleanup() {}
};
