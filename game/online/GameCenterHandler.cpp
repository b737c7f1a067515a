/*
 * Wraps the Game Center service. Availability needs the service and a system version of at least
 * 4.1. A successful authentication starts the one-time loads of the earned-progress and
 * description caches and resends the pending queue. submitAchievement checks progress against the
 * earned cache, first loading that cache when it is absent and queueing while the load runs.
 * reportAchievement queues a failed report, and on success raises the cache and shows the banner.
 * Every service callback goes through lifetime_.guard, and the destructor detaches the observer
 * and cancels delayed run-loop calls.
 */
#include "GameCenterHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "GameCenterController.h"
#include "GameCenterLayer.h"
#include "game/levels/FileReader.h"
#include "platform/AlertView.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

// The two keys of each stored pending entry; kFullPercent is the percentage that counts as
// completed.
constexpr const char* kIdentifierKey = "identifier";
constexpr const char* kPercentageKey = "percentage";
constexpr double kFullPercent = 100.0;

GameCenterService& service()
{
    return GameCenterService::sharedService();
}

// Numeric comparison of dotted versions ("4.2.1" against "4.1"): below zero when a is lower.
int compareVersions(const std::string& a, const std::string& b)
{
    // Reads one dot-separated number from each side at a time, and a side that runs out counts as
    // 0. For example, "4.2.1" against "4.1" compares 4 with 4, then 2 with 1, and returns 1, while
    // "4.1" against "4.1.0" returns 0.
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        long x = 0;
        long y = 0;
        while (i < a.size() && a[i] != '.')
            x = x * 10 + (std::isdigit(static_cast<unsigned char>(a[i])) ? a[i] - '0' : 0), ++i;
        while (j < b.size() && b[j] != '.')
            y = y * 10 + (std::isdigit(static_cast<unsigned char>(b[j])) ? b[j] - '0' : 0), ++j;
        if (x != y)
            return x < y ? -1 : 1;
        // Steps past the dot. At the end of a string this index goes past the size, which the loop
        // tests treat as an exhausted side.
        ++i;
        ++j;
    }
    return 0;
}

} // namespace

GameCenterHandler::GameCenterHandler()
{
    // The banner layer is made once and reused for every achievement shown.
    gcLayer_ = GameCenterLayer::node();
}

GameCenterHandler::~GameCenterHandler()
{
    // Stops the service from calling a destroyed handler, and drops any delayed resend or banner
    // retry still scheduled for it.
    service().setAuthenticationObserver(nullptr);
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
}

GameCenterHandler* GameCenterHandler::getSingleton()
{
    return KxSingleton<GameCenterHandler>::shared();
}

void GameCenterHandler::purgeSingleton()
{
    KxSingleton<GameCenterHandler>::purge();
}

void GameCenterHandler::setGcLayer(GameCenterLayer* layer)
{
    gcLayer_ = layer;
}

void GameCenterHandler::setGcViewController(GameCenterController* controller)
{
    gcViewController_ = controller;
}

bool GameCenterHandler::gameCenterAvailabile()
{
    // For example, a system version of "4.0.2" compares below "4.1" and fails the check.
    return service().available() && compareVersions(platform::Device::currentDevice().systemVersion(), "4.1") >= 0;
}

void GameCenterHandler::initAuthentication()
{
    if (!gameCenterAvailabile()) {
        showAlertWithTitle("Game Center Not Available!", "The current device does not support Game Center.");
        return;
    }
    // Set before authenticating. Only a not-supported error in the answer clears it again.
    gameCenterSupported_ = true;
    // Each change of the service's authentication state refreshes playerAuthenticated_.
    service().setAuthenticationObserver(lifetime_.guard([this] { authenticationChanged(); }));
    authenticateLocalPlayer();
}

void GameCenterHandler::authenticateLocalPlayer()
{
    if (!gameCenterSupported_)
        return;
    service().authenticate(lifetime_.guard([this](const std::optional<ServiceError>& error) {
        if (error) {
            KXLOG("AUTHENTICATION FAILED! error code %s", error->description.c_str());
            // Other errors leave Game Center enabled, so a later handleAuthentication tries again.
            if (error->code == GameCenterService::kErrorNotSupported) {
                KXLOG("4.1 on not supported device! DISABLING!");
                gameCenterSupported_ = false;
            }
            return;
        }
        gameCenterSupported_ = true;
        // Both cache loads are only started here, so the resend that follows still finds no earned
        // cache. Its first entry starts its own load, and the rest wait in the queue until that
        // load's delayed resend.
        getAchievementsCache();
        getAchievementsDescriptions();
        handlePendingAchievements();
    }));
}

void GameCenterHandler::authenticationChanged()
{
    // Copies the service's state, which handleAuthentication later uses to choose between
    // resending and authenticating.
    playerAuthenticated_ = service().isAuthenticated();
}

void GameCenterHandler::handleAuthentication()
{
    if (!gameCenterAvailabile())
        return;
    if (playerAuthenticated_) {
        // A failed load in submitAchievement leaves this flag set, and this is where it is
        // cleared, so the resend can start a new load.
        achievementCachingInProgress_ = false;
        handlePendingAchievements();
    } else {
        authenticateLocalPlayer();
    }
}

std::map<std::string, GameCenterAchievement> GameCenterHandler::byIdentifier(
    const std::vector<GameCenterAchievement>& list)
{
    std::map<std::string, GameCenterAchievement> cache;
    // When an identifier appears twice in the list, the later entry wins.
    for (const GameCenterAchievement& achievement : list)
        cache[achievement.identifier] = achievement;
    return cache;
}

void GameCenterHandler::getAchievementsCache()
{
    if (!gameCenterSupported_)
        return;
    // The cache is loaded once per run, or again after resetAchievements clears it.
    if (earnedAchievementCache_) {
        KXLOG("\tACHIEVEMENT CACHE ALREADY PRESENT!");
        return;
    }
    service().loadAchievements(lifetime_.guard(
        [this](const std::vector<GameCenterAchievement>& achievements, const std::optional<ServiceError>& error) {
            if (error) {
                KXLOG("\tERROR CACHING ACHIEVEMENTS!");
                KXLOG("REASON : %s\n", error->description.c_str());
                return;
            }
            earnedAchievementCache_ = byIdentifier(achievements);
        }));
}

void GameCenterHandler::getAchievementsDescriptions()
{
    if (!gameCenterSupported_)
        return;
    // Descriptions are loaded once and are never cleared.
    if (achievementDescriptionCache_) {
        KXLOG("\tACHIEVEMENT DESCRIPTIONS ALREADY PRESENT!");
        return;
    }
    service().loadAchievementDescriptions(lifetime_.guard([this](const std::vector<GameCenterAchievementDescription>& list,
                                                            const std::optional<ServiceError>& error) {
        if (error) {
            KXLOG("ERROR GETING ACHIEVEMENT DESCRIPTIONS!");
            KXLOG("REASON : %s\n", error->description.c_str());
            return;
        }
        std::map<std::string, GameCenterAchievementDescription> cache;
        for (const GameCenterAchievementDescription& description : list)
            cache[description.identifier] = description;
        achievementDescriptionCache_ = std::move(cache);
    }));
}

void GameCenterHandler::submitAchievement(const std::string& identifier, float withPercent)
{
    if (!gameCenterSupported_) {
        KXLOG("GAME CENTER NOT SUPPORTED, returning!");
        return;
    }
    const GameCenterAchievement achievement{identifier, double(withPercent)};
    // Progress already in the cache is final for this check. For example, with 50 cached, a report
    // of 50 is dropped and a report of 75 is sent. An identifier missing from the cache is always
    // sent.
    if (earnedAchievementCache_) {
        const auto found = earnedAchievementCache_->find(identifier);
        if (found != earnedAchievementCache_->end()) {
            // The entry leaves the queue in memory only, whether it is sent or not; the next save
            // writes the removal.
            removeAchievementFromPending(identifier);
            const double cached = found->second.percentComplete;
            if (cached >= kFullPercent || achievement.percentComplete <= cached)
                return;
        }
        reportAchievement(achievement);
        return;
    }
    // While a load is running, the report waits in the queue and goes out with the delayed resend.
    if (achievementCachingInProgress_) {
        addAchievementToPendingAchievements(achievement);
        return;
    }
    achievementCachingInProgress_ = true;
    service().loadAchievements(lifetime_.guard(
        [this, achievement](const std::vector<GameCenterAchievement>& loaded, const std::optional<ServiceError>& error) {
            // On failure the report is queued and achievementCachingInProgress_ stays set, so
            // later submissions keep queueing until handleAuthentication clears it.
            if (error) {
                addAchievementToPendingAchievements(achievement);
                return;
            }
            earnedAchievementCache_ = byIdentifier(loaded);
            achievementCachingInProgress_ = false;
            // The cache now exists, so this call takes the comparison path above.
            submitAchievement(achievement.identifier, float(achievement.percentComplete));
            // The whole queue is resent after kPendingResendDelay (2 s), under a name that the
            // destructor's cancel covers.
            platform::RunLoop::mainRunLoop().performSelector(
                this, "handlePendingAchievements", [this] { handlePendingAchievements(); }, kPendingResendDelay);
        }));
}

void GameCenterHandler::reportAchievement(const GameCenterAchievement& achievement)
{
    service().reportAchievement(achievement, lifetime_.guard([this, achievement](const std::optional<ServiceError>& error) {
        if (error) {
            // The cache is left unchanged, so a resend of this entry is not dropped as already
            // reported.
            addAchievementToPendingAchievements(achievement);
            return;
        }
        if (earnedAchievementCache_) {
            // operator[] creates the cache entry when the identifier was not there, and max keeps
            // the higher of the stored and reported progress.
            GameCenterAchievement& cached = (*earnedAchievementCache_)[achievement.identifier];
            cached.identifier = achievement.identifier;
            cached.percentComplete = std::max(cached.percentComplete, achievement.percentComplete);
        }
        if (achievement.percentComplete >= kFullPercent) {
            // The entry leaves the queue only when the banner started; a busy or undescribed
            // banner leaves it for the next resend, which drops it against the 100 now cached.
            if (displayAchievementForIdentifier(achievement.identifier))
                removeAchievementFromPending(achievement.identifier);
        } else {
            KXLOG("\tACHIEVEMENT NOT COMPLETE YET, COMPLETION : %.0f%%\n", achievement.percentComplete);
        }
    }));
}

bool GameCenterHandler::readStoredPendingAchievements()
{
    const KxValue stored = platform::UserDefaults::standardUserDefaults().objectForKey(kPendingAchievementsKey);
    // When nothing is stored, pendingAchievements_ is left unset and false is returned.
    if (stored.isNull())
        return false;
    std::map<std::string, float> queue;
    if (!stored.isDictionary())
        KXLOGERROR("game center: the stored \"%s\" is not a dictionary; dropped", kPendingAchievementsKey);
    for (const auto& [key, entry] : stored.dictionaryValue()) {
        const KxValue& identifier = entry[kIdentifierKey];
        const KxValue& percentage = entry[kPercentageKey];
        // A missing or non-numeric percentage reads as NaN, which fails the range test below
        // because comparisons with NaN are false.
        const double percent = percentage.doubleValue(NAN);
        if (!identifier.isString() || identifier.stringValue().empty() || !percentage.isNumber() ||
            !(percent >= 0 && percent <= kFullPercent)) {
            KXLOGERROR("game center: the pending entry \"%s\" is not an identifier with a percentage from 0 to 100; "
                       "dropped",
                       key.c_str());
            continue;
        }
        // Entries naming the same identifier under different keys merge, keeping the larger
        // percentage; a new slot starts at 0, which any valid percent at least equals.
        float& queued = queue[identifier.stringValue()];
        queued = std::max(queued, float(percent));
    }
    // True even when every entry was dropped; the queue is then an empty map.
    pendingAchievements_ = std::move(queue);
    return true;
}

void GameCenterHandler::addAchievementToPendingAchievements(const GameCenterAchievement& achievement)
{
    // The first addition of a run reads the store first, so entries from an earlier run are kept;
    // with nothing stored, the queue starts empty.
    if (!pendingAchievements_ && !readStoredPendingAchievements())
        pendingAchievements_.emplace();
    const auto found = pendingAchievements_->find(achievement.identifier);
    if (found != pendingAchievements_->end()) {
        // A queued percentage that is equal or higher wins and nothing is saved. For example, with
        // 80 queued, 60 is ignored and 90 replaces it.
        if (!(double(found->second) < achievement.percentComplete))
            return;
        found->second = float(achievement.percentComplete);
    } else {
        pendingAchievements_->emplace(achievement.identifier, float(achievement.percentComplete));
    }
    // Every change is written through at once, including removals made earlier in memory.
    savePendingAchievementData();
}

void GameCenterHandler::removeAchievementFromPending(const std::string& identifier)
{
    if (pendingAchievements_)
        pendingAchievements_->erase(identifier);
}

void GameCenterHandler::savePendingAchievementData()
{
    if (!pendingAchievements_) {
        KXLOG("\tpendingAchievements is nil!!!!");
        return;
    }
    // Stored as a dictionary keyed by identifier, each value holding the identifier and its
    // percentage again.
    KxValue queue = KxValue::Dictionary{};
    for (const auto& [identifier, percentage] : *pendingAchievements_) {
        KxValue entry = KxValue::Dictionary{};
        entry.set(kIdentifierKey, identifier);
        entry.set(kPercentageKey, percentage);
        queue.set(identifier, std::move(entry));
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(std::move(queue), kPendingAchievementsKey);
    // Flushes the defaults, so the queue outlives a crash or kill.
    defaults.synchronize();
}

void GameCenterHandler::clearPendingAchievements()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kPendingAchievementsKey);
    defaults.synchronize();
    // With the memory copy gone and the key removed, the next addition starts from an empty queue.
    pendingAchievements_.reset();
}

void GameCenterHandler::handlePendingAchievements()
{
    if (!pendingAchievements_)
        readStoredPendingAchievements();
    if (!pendingAchievements_ || pendingAchievements_->empty()) {
        KXLOG("pendingAchievements dict is empty, returning!");
        return;
    }
    // Iterates over a copy, because submitAchievement can remove or add queue entries during the
    // loop.
    const std::map<std::string, float> snapshot = *pendingAchievements_;
    for (const auto& [identifier, percentage] : snapshot)
        submitAchievement(identifier, percentage);
}

bool GameCenterHandler::displayAchievementForIdentifier(const std::string& identifier)
{
    // Returns false when there is no description to show: Game Center is unsupported, descriptions
    // have not loaded, or the identifier is unknown.
    if (!gameCenterSupported_ || !achievementDescriptionCache_)
        return false;
    const auto found = achievementDescriptionCache_->find(identifier);
    if (found == achievementDescriptionCache_->end())
        return false;
    // A banner still attached means the last one is still showing, so this identifier is retried
    // after kBannerRetryDelay (3 s). The retry's result is not used.
    if (gcLayer_->parent()) {
        KXLOG("\tdisplay delayed due to animation still working...");
        platform::RunLoop::mainRunLoop().performSelector(
            this, "displayAchievementForIdentifier", [this, identifier] { displayAchievementForIdentifier(identifier); },
            kBannerRetryDelay);
        return false;
    }
    char points[16];
    // Sixteen bytes hold any int as decimal text.
    std::snprintf(points, sizeof points, "%d", found->second.maximumPoints);
    if (KxLabelBMFont* label = gcLayer_->infoPoints())
        label->setString(points);
    if (KxLabelBMFont* label = gcLayer_->infoText())
        label->setString(found->second.title);
    // The layer chooses the side from which the banner slides in.
    if (gcLayer_->popupOnTop())
        showAchievementFromTop();
    else
        showAchievementFromBottom();
    return true;
}

void GameCenterHandler::handlePackPercentage(const std::vector<float>& percentages)
{
    constexpr size_t kPacks = std::size(kPackAchievements);
    // Positions are counted from 1. Beyond the nine pack achievements, values are logged and
    // skipped; for example, of ten percentages the tenth is not reported.
    for (size_t position = 1; position <= percentages.size(); ++position) {
        const float percentage = percentages[position - 1];
        KXLOG("%g", double(percentage));
        if (position > kPacks) {
            KXLOG("default.. wtf?");
            continue;
        }
        submitAchievement(kPackAchievements[position - 1], percentage);
    }
}

void GameCenterHandler::handlePackPercentageAuto()
{
    KXLOG("handlePack start");
    std::vector<float> percentages;
    int pack = 0;
    // Pack numbers are counted up from 0 over the plist resources whose file names start with
    // "pack", in the order the bundle lists them.
    for (const std::string& path : platform::Bundle::mainBundle().pathsForResourcesOfType("plist"))
        if (std::filesystem::path(path).filename().string().starts_with("pack"))
            percentages.push_back(FileReader::getSingleton()->fetchCompletionPercentForPack(pack++));
    handlePackPercentage(percentages);
    KXLOG("handlePack stop");
}

void GameCenterHandler::resetAchievements()
{
    if (!gameCenterSupported_)
        return;
    // The cache and the queue are cleared first, so nothing old is resent, and the next submission
    // reloads progress from Game Center.
    earnedAchievementCache_.reset();
    clearPendingAchievements();
    service().resetAchievements(lifetime_.guard([this](const std::optional<ServiceError>& error) {
        if (error)
            showAlertWithTitle("Achievement Reset Failed!", "Reason: " + error->description);
        else
            showAlertWithTitle("Achievement Status", "Achievement Reset Succesfull");
    }));
}

void GameCenterHandler::showAlertWithTitle(const std::string& title, const std::string& message)
{
    // No delegate is set, so pressing the button only dismisses the alert.
    platform::AlertView::alertWithTitle(title, message, nullptr, "OK")->show();
}

void GameCenterHandler::showBanner(void (GameCenterLayer::*animate)())
{
    if (!gameCenterSupported_) {
        KXLOG("GAME CENTER NOT SUPPORTED, returning!");
        return;
    }
    // A banner still attached is left to finish, and this request is dropped.
    if (gcLayer_->parent()) {
        KXLOG("RETURNING, ANIMATION NOT DONE!");
        return;
    }
    // The layer is attached first; the chosen animation is then started through the member
    // pointer.
    gcLayer_->addOnTopOfRunningScene();
    (gcLayer_.get()->*animate)();
}

void GameCenterHandler::showAchievementFromTop()
{
    showBanner(&GameCenterLayer::animateFromTop);
}

void GameCenterHandler::showAchievementFromBottom()
{
    showBanner(&GameCenterLayer::animateFromBottom);
}

GameCenterController* GameCenterHandler::heldController()
{
    // An existing controller is reused (and logged) instead of making a second one.
    if (gcViewController_)
        KXLOG("WHAT?!?! GameCenterController exists?");
    else
        gcViewController_ = kxMake<GameCenterController>();
    return gcViewController_.get();
}

void GameCenterHandler::showAchievements()
{
    if (!gameCenterSupported_) {
        KXLOG("GAME CENTER NOT SUPPORTED, returning!");
        return;
    }
    // The controller releases itself through removeViewController when its screen closes.
    heldController()->presentAchievementView();
}

void GameCenterHandler::showLeaderboards()
{
    if (!gameCenterSupported_) {
        KXLOG("GAME CENTER NOT SUPPORTED, returning!");
        return;
    }
    heldController()->presentLeaderboardsView();
}

void GameCenterHandler::removeViewController()
{
    // Drops the handler's reference; the controller's own local reference keeps it alive until it
    // finishes.
    gcViewController_ = nullptr;
}
