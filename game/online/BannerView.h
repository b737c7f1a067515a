// BannerView: the cross-promotion banner: a picture with a small tab above ("news_top.png")
// and below ("news_bottom.png"), laid out as a view of the portrait host (see
// HostViewPlacement) and moved by BannerHandler. Touching a tab slides the banner in from the
// other edge; touching the picture opens the banner's link. The picture comes from the
// server or from the cache file "banner.ban" in the documents folder. Main thread only, but
// for the picture helpers, which any thread may call.
#pragma once

#include <string>

#include "OverlayHostView.h"
#include "engine/graphics/KxSprite.h"
#include "platform/Image.h"

class BannerView : public OverlayNode {
public:
    static constexpr const char* kCacheFile = "banner.ban";

    // The banner of a picture, or null when there is none; the link may be empty (the
    // picture then opens nothing).
    static KxRef<BannerView> bannerWithPicture(const platform::Image& picture, const std::string& appLink);

    // The picture for a version: from the cache file when it exists and the stored "banner
    // version" is that version, else from the server (the stored version is written first
    // when it differs).
    static platform::Image obtainPicture(const std::string& url, int version, const std::string& cachePath);
    // The URL's picture; its bytes replace the cache file. Null when none came or they are no
    // picture (the file then stays as it was).
    static platform::Image makePictureFromURL(const std::string& url, const std::string& cachePath);
    // The cache file's picture; null when there is none (a cache that is no picture is kept
    // aside: platform/DamagedFile).
    static platform::Image makePictureLocally(const std::string& cachePath);

    // Puts a new picture where the old one was (none: the banner stays without one) and slides
    // the banner in on the main menu.
    void refreshImage(const platform::Image& picture);
    // Asks the handler to slide the banner in from the top.
    void showTest();

    // The touches on the banner; the first that ends acts.
    bool claimsTouch(KxPoint glPoint) override;
    void touch(platform::TouchPhase phase, KxPoint glPoint) override;
    void touchesEnded(KxPoint glPoint);

    KxSprite* appBanner() const { return appBanner_.get(); }
    void setAppBanner(KxSprite* banner) { appBanner_ = banner; }
    KxSprite* topTrigger() const { return topTrigger_.get(); }
    void setTopTrigger(KxSprite* trigger) { topTrigger_ = trigger; }
    KxSprite* bottomTrigger() const { return bottomTrigger_.get(); }
    void setBottomTrigger(KxSprite* trigger) { bottomTrigger_ = trigger; }
    const std::string& appURL() const { return appURL_; }

    // Heights in points of the top tab and of the picture.
    float topTabHeight() const;
    float pictureHeight() const;

private:
    static KxRef<KxSprite> pictureView(const platform::Image& picture);
    void layOut(KxPoint pictureCenter);

    KxRef<KxSprite> appBanner_;
    KxRef<KxSprite> topTrigger_;
    KxRef<KxSprite> bottomTrigger_;
    std::string appURL_;
};
