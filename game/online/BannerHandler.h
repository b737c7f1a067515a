// BannerHandler: the cross-promotion banner fed by the maker's server ("/linker/add/news.xml",
// read by vantorXMLParser). It downloads the feed and the picture on background threads,
// keeps the picture in "banner.ban" with its version in the user defaults, and slides the
// banner (BannerView) over the game: in from the top edge on the main menu, back 1.4 s later
// until only a tab shows, in again when a tab is touched. Nothing in the game calls
// initBannerForWindow, so the banner is never shown.
//
// A feed that is not well-formed XML is logged and changes nothing. The threads touch no
// field: they post what they found to the main run loop, where every field and view changes.
// One shared instance.
#pragma once

#include <string>
#include <utility>

#include "BannerView.h"
#include "platform/KxObject.h"

namespace platform {
class Window;
}

class OverlayHostView;

class BannerHandler : public KxObject {
public:
    static constexpr const char* kVersionKey = "banner version";
    static constexpr const char* kStoredKey = "banner data stored";
    static constexpr float kSlideDuration = 0.35f;
    static constexpr float kHideDelay = 1.4f;

    static BannerHandler* getSingleton();
    // Drops the handler, so that tests start clean.
    static void purgeSingleton();

    // Online: remembers the game name the feed's blocks must carry and starts the creation
    // thread. The window is not used.
    void initBannerForWindow(platform::Window* window, const std::string& gameName, bool useLandscape);
    // Reads the feed again: a new version replaces the picture, a feed turned off hides the banner.
    void spawnBannerRefresh();
    void checkForRetina();

    // Writes the banner version and "banner data stored" and synchronises (any thread).
    static void writeBannerInformation(int version);
    void storeBannerInformation();

    void hideBanner();
    void lockAnimations();
    void unlockAnimations();
    // On the main menu, slides the banner in from the top (or bottom) on the next turn.
    void showBannerFromTopConditionally();
    void showBannerFromBottomConditionally();
    void showTest();
    void showTest2();
    void showBannerFromTop();
    void showBannerFromBottom();
    // Slides back until one tab shows / out of the screen, away from the side it came in by.
    void hideBannerAnimated();
    void hideWholeBannerAnimated();
    void scheduleHideAfter(float seconds);
    void scheduleTotalHideAfter(float seconds);
    void cleanup();

    BannerView* myBanner() const { return myBanner_.get(); }
    bool isFromTop() const { return isFromTop_; }
    bool isInPortrait() const { return isInPortrait_; }
    bool animationPermited() const { return animationPermited_; }
    bool bannerEnabled() const { return bannerEnabled_; }
    bool retina() const { return retina_; }
    int bannerVersion() const { return bannerVersion_; }
    const std::string& bannerURL() const { return bannerURL_; }
    void setBannerURL(std::string url) { bannerURL_ = std::move(url); }
    const std::string& appURL() const { return appURL_; }
    void setAppURL(std::string url) { appURL_ = std::move(url); }
    const std::string& theGameName() const { return theGameName_; }
    void setTheGameName(std::string name) { theGameName_ = std::move(name); }
    // The banner's frame origin in the host's portrait points.
    KxPoint bannerOrigin() const;

private:
    // Shows the banner through show on the next turn of the run loop, only over the menu.
    void showBannerConditionally(const char* side, void (BannerHandler::*show)());
    // What the feed decides of the handler's fields.
    struct FeedState {
        bool enabled = false;
        int version = 0;
        std::string bannerURL;
        std::string appURL;
    };
    // The values the feed read by the parser gives, from those before it.
    static FeedState parseBannerData(FeedState previous, const class vantorXMLParser& parser, bool retina);
    FeedState feedState() const;
    void applyFeedState(const FeedState& state);

    void spawnBannerCreation();
    void createBanner(const platform::Image& picture);
    void applyRefresh(const FeedState& state, int storedVersion, const platform::Image& picture);
    OverlayHostView* host();
    // The banner frame's size in the host (turned in landscape).
    KxSize frameSize() const;
    void slide(KxPoint from, KxPoint to, bool setStart);
    void placeAt(KxPoint origin);

    KxRef<BannerView> myBanner_;
    bool isFromTop_ = false;
    bool isInPortrait_ = true;
    bool animationPermited_ = true;
    bool bannerEnabled_ = false;
    bool retina_ = false;
    int bannerVersion_ = 0;
    std::string bannerURL_;
    std::string appURL_;
    std::string theGameName_;
    KxRef<OverlayHostView> hostView_;
};
