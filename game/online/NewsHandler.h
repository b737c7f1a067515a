// NewsHandler: the news from the maker's server shown over the game. The feed ("/banners/news.xml",
// read by NewsParser) is downloaded on a background thread 1 s after each activation and after
// a remote notification; its "version" says whether the news is new (any difference from the
// stored "news version"). New news opens the full-screen panel (NewsView) at once over any
// scene, pausing the director; known news shows only the tab (NewsTriggerView) on the main
// menu, except for a user-style refresh (the tab touched, a notification, an activation with a
// badge), which opens the panel again. The news picture is kept in "news.im" in the documents
// folder and downloaded again only when the version changed.
//
// A feed that cannot be fetched, or has no block for this application, counts as news off:
// everything is hidden. A feed that is not well-formed XML is logged and changes nothing.
//
// The download thread touches no view and no field: it posts one outcome to the main run loop.
// Everything else runs on the main thread. One shared instance.
#pragma once

#include <string>
#include <utility>

#include "engine/graphics/KxSprite.h"
#include "platform/Image.h"
#include "platform/KxObject.h"
#include "platform/KxValue.h"

namespace platform {
class Application;
class Window;
} // namespace platform

class NewsTriggerView;
class NewsView;
class OverlayHostView;

class NewsHandler : public KxObject {
public:
    static constexpr const char* kCacheFile = "news.im";
    static constexpr const char* kVersionKey = "news version";
    static constexpr const char* kDictionaryKey = "news information dictionary";
    // Delay between an activation or a notification and the refresh it starts.
    static constexpr double kRefreshDelay = 1.0;

    NewsHandler();
    ~NewsHandler() override;

    static NewsHandler* getSingleton();
    // Drops the controller, so that tests start clean.
    static void purgeSingleton();
    // Runs cleanup on the existing controller.
    static void instanceCleanup();

    // Keeps the host (not retained) and the flags; checks the screen's scale.
    void initWithVC(platform::Window* mainVC, bool useIpad, bool useLandscape, bool useTop);

    // Each activation: a refresh 1 s later, user-style when the application shows a badge
    // (which is cleared); none right after a notification started one.
    void handleAppLaunch(platform::Application* application);
    // A remote notification: a user-style refresh 1 s later when the internet is reachable.
    void handleAppNotification();

    // A user-style refresh (shows the news even when known); while one runs, an "Info" alert
    // instead.
    void launchThreadedRefreshClicked();
    // A plain refresh (known news shows only the tab).
    void launchThreadedRefresh();
    // A refresh that builds the views when missing, then shows the news when new or the tab.
    void launchThreadedCreation();

    // Resumes the director; shows the tab when online, the news is on, the main menu runs and
    // the panel is not shown.
    void showNewsTrigger();
    // Hides the panel and the tab and resumes the director.
    void hideAll();
    // With news on: pauses the director, hides the tab and shows the panel.
    void showNews();
    void hideNews();
    void hideNewsTrigger();
    bool canShowTrigger();

    bool newsAreFresh(const KxValue& result);
    void storeVersionAndResultDictionary(const KxValue& result);
    void refreshNewsWithDict(const KxValue& result, bool ignoreOldVersions);

    void createNewsView();
    void addNewsView();
    void createTriggerView();
    void addTriggerView();

    static std::string getPathForFile(const std::string& name);
    static bool theFileExistsAtPath(const std::string& path);
    void checkForRetina();
    KxPoint convertToGL(KxPoint point) const;

    // Orientation of a host that follows an upside-down device; the game never calls them.
    void iPhoneNormalPosition();
    void iPhoneUpsideDownPosition();
    void repositionNews();

    // Takes the views out of the host and drops them.
    void cleanup();

    // The setters of the flags, the views and the result below are plain stores: the panel and
    // the tab on show do not change with them.
    bool useLandscape() const { return useLandscape_; }
    void setUseLandscape(bool value) { useLandscape_ = value; }
    bool useRetina() const { return useRetina_; }
    void setUseRetina(bool value) { useRetina_ = value; }
    bool useTopSpace() const { return useTopSpace_; }
    void setUseTopSpace(bool value) { useTopSpace_ = value; }
    bool newsDisplayed() const { return newsDisplayed_; }
    void setNewsDisplayed(bool value) { newsDisplayed_ = value; }
    bool deviceUpsideDown() const { return deviceUpsideDown_; }
    void setDeviceUpsideDown(bool value) { deviceUpsideDown_ = value; }
    bool newsEnabled() const { return newsEnabled_; }
    void setNewsEnabled(bool value) { newsEnabled_ = value; }
    bool useIpad() const { return useIpad_; }
    void setUseIpad(bool value) { useIpad_ = value; }
    bool creationInProgress() const { return creationInProgress_; }
    void setCreationInProgress(bool value) { creationInProgress_ = value; }
    bool threadSpawned() const { return threadSpawned_; }
    void setThreadSpawned(bool spawned) { threadSpawned_ = spawned; }
    NewsView* nView() const { return nView_.get(); }
    void setNView(NewsView* view);
    NewsTriggerView* tView() const { return tView_.get(); }
    void setTView(NewsTriggerView* view);
    // The last feed result: a dictionary of strings.
    const KxValue& results() const { return results_; }
    void setResults(KxValue results) { results_ = std::move(results); }
    platform::Window* mainVC() const { return mainVC_; }
    // The news picture view; the panel shows it without owning it.
    KxSprite* mainImage() const { return mainImage_.get(); }
    // The view the panel and the tab are shown in, over the game; null before the first.
    OverlayHostView* hostView() const { return hostView_.get(); }

private:
    enum class Finish { Plain, Clicked, Creation };
    // What a download thread hands back.
    struct Outcome {
        // False when the feed was not well-formed: nothing changes.
        bool readable = true;
        KxValue result = KxValue::Dictionary{};
        bool enabled = false;
        platform::Image picture;
    };
    struct DownloadSettings {
        std::string feedURL;
        std::string cachePath;
        bool wantsHD = false;
    };

    // Says that a user-style refresh is already on its way.
    static void showBusyAlert();
    // False when no thread could be started (logged): nothing is fetched.
    bool startDownload(Finish finish);
    static Outcome download(const DownloadSettings& settings, const char* startLog, const char* endLog);
    static platform::Image obtainPicture(const DownloadSettings& settings, const KxValue& result);
    void handleOutcome(Outcome outcome, Finish finish);
    void finish(Finish finish);
    OverlayHostView* host();

    bool useLandscape_ = true;
    bool useRetina_ = false;
    bool useTopSpace_ = false;
    bool newsDisplayed_ = false;
    bool deviceUpsideDown_ = false;
    bool newsEnabled_ = false;
    bool useIpad_ = false;
    bool creationInProgress_ = false;
    bool threadSpawned_ = false;
    KxRef<NewsView> nView_;
    KxRef<NewsTriggerView> tView_;
    KxValue results_ = KxValue::Dictionary{};
    platform::Window* mainVC_ = nullptr;
    KxRef<KxSprite> mainImage_;
    KxRef<OverlayHostView> hostView_;
};
