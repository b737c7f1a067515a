// GameCenterHandler: the game's one way to Game Center (game/services/GameCenterService). It
// decides whether Game Center can be used, authenticates the local player, keeps the player's
// achievements and the achievement descriptions once loaded, reports achievement progress as a
// percentage, and shows the achievement banner (GameCenterLayer) when a report completes one.
//
// Reports that cannot be delivered wait in the pending queue, which is kept in the user
// defaults under "pending achievements" (identifier -> {"identifier", "percentage"}), at most
// one entry per achievement, the larger percentage winning; the queue is sent again after
// authentication. A stored queue is read before the first addition of a run, so an earlier
// run's entries are never overwritten. Entries that do not have that shape are logged and
// left out.
//
// The cached progress of an achievement is raised only when its report succeeded, so a report
// that failed is sent again from the queue in the same run.
//
// One shared instance. Main thread only; the service's answers arrive on the main run loop.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/GameCenterService.h"
#include "game/services/Lifetime.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class GameCenterLayer;
class GameCenterController;

class GameCenterHandler : public KxObject {
public:
    static constexpr const char* kPendingAchievementsKey = "pending achievements";
    static constexpr const char* kPackAchievements[] = {
        "com.vantor.quorbitGildra.a.pack1finished",  "com.vantor.quorbitGildra.a.pack2finished",
        "com.vantor.quorbitGildra.a.pack3finished",  "com.vantor.quorbitGildra.a.pack4finished",
        "com.vantor.quorbitGildra.a.pack5finished",  "com.vantor.quorbitGildra.a.pack6finished",
        "com.vantor.quorbitGildra.a.extra1finished", "com.vantor.quorbitGildra.a.extra2finished",
        "com.vantor.quorbitGildra.a.extra3finished",
    };
    static constexpr const char* kReviewAchievement = "com.vantor.quorbitGildra.a.review";
    static constexpr const char* kEmailAchievement = "com.vantor.quorbitGildra.a.email";
    // Delays of the resend after a report-triggered cache load and of a banner's retry.
    static constexpr double kPendingResendDelay = 2.0;
    static constexpr double kBannerRetryDelay = 3.0;

    // Makes the banner (the frame "infoWindow.png" and the font must be loaded).
    GameCenterHandler();
    ~GameCenterHandler() override;

    static GameCenterHandler* getSingleton();
    static void purgeSingleton();

    // Game Center exists here and the system is 4.1 or later.
    bool gameCenterAvailabile();

    // Start-up: alerts when Game Center is not available, else observes the authentication
    // state and authenticates.
    void initAuthentication();
    void authenticateLocalPlayer();
    void authenticationChanged();
    // Foreground and menu: sends the queue of an authenticated player, else authenticates.
    void handleAuthentication();

    // One-time loads of the two caches.
    void getAchievementsCache();
    void getAchievementsDescriptions();

    // Reports progress (0 to 100) when it is higher than what Game Center holds.
    void submitAchievement(const std::string& identifier, float withPercent);

    // The pending queue.
    void addAchievementToPendingAchievements(const GameCenterAchievement& achievement);
    // In memory only; the next save writes the removal.
    void removeAchievementFromPending(const std::string& identifier);
    void handlePendingAchievements();
    void savePendingAchievementData();
    void clearPendingAchievements();
    // The queue held in memory (identifier -> percentage); none until read or needed.
    const std::optional<std::map<std::string, float>>& pendingAchievements() const { return pendingAchievements_; }

    // Shows the banner for a completed achievement; true when it was started. A busy banner
    // retries every 3.0 s.
    bool displayAchievementForIdentifier(const std::string& identifier);

    // Pack percentages in pack order: elements 1 to 9 report the pack achievements.
    void handlePackPercentage(const std::vector<float>& percentages);
    // The same with every pack's completion from its progress file.
    void handlePackPercentageAuto();

    void resetAchievements();
    // An alert with one button "OK".
    void showAlertWithTitle(const std::string& title, const std::string& message);

    // The banner and the Game Center screens.
    void showAchievementFromTop();
    void showAchievementFromBottom();
    void showAchievements();
    void showLeaderboards();
    void removeViewController();

    // The caches; none until loaded.
    const std::optional<std::map<std::string, GameCenterAchievement>>& earnedAchievementCache() const
    {
        return earnedAchievementCache_;
    }
    const std::optional<std::map<std::string, GameCenterAchievementDescription>>& achievementDescriptionCache() const
    {
        return achievementDescriptionCache_;
    }

    GameCenterLayer* gcLayer() const { return gcLayer_.get(); }
    void setGcLayer(GameCenterLayer* layer);
    GameCenterController* gcViewController() const { return gcViewController_.get(); }
    void setGcViewController(GameCenterController* controller);
    bool gameCenterSupported() const { return gameCenterSupported_; }
    void setGameCenterSupported(bool supported) { gameCenterSupported_ = supported; }
    bool achievementCachingInProgress() const { return achievementCachingInProgress_; }
    void setAchievementCachingInProgress(bool inProgress) { achievementCachingInProgress_ = inProgress; }
    bool playerAuthenticated() const { return playerAuthenticated_; }
    void setPlayerAuthenticated(bool authenticated) { playerAuthenticated_ = authenticated; }

private:
    static std::map<std::string, GameCenterAchievement> byIdentifier(const std::vector<GameCenterAchievement>& list);
    void reportAchievement(const GameCenterAchievement& achievement);
    // Holds the stored queue (its usable entries); false when nothing is stored.
    bool readStoredPendingAchievements();
    // Attaches the banner and starts its showing, unless it is still showing.
    void showBanner(void (GameCenterLayer::*animate)());
    // The held controller, made when there is none.
    GameCenterController* heldController();

    Lifetime lifetime_;

    KxRef<GameCenterLayer> gcLayer_;
    KxRef<GameCenterController> gcViewController_;
    std::optional<std::map<std::string, GameCenterAchievement>> earnedAchievementCache_;
    std::optional<std::map<std::string, GameCenterAchievementDescription>> achievementDescriptionCache_;
    std::optional<std::map<std::string, float>> pendingAchievements_;
    bool gameCenterSupported_ = false;
    bool achievementCachingInProgress_ = false;
    bool playerAuthenticated_ = false;
};
