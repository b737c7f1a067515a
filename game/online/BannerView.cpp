/*
 * Builds the banner node: a picture sprite between the "news_top" and "news_bottom" tab images,
 * with a content height of picture plus two tab heights. Its static helpers run on the handler's
 * worker threads. They choose between the cached file and a download and write the cache only with
 * bytes that decode. On the main thread, touches that end on a tab call the handler to slide in
 * from the opposite side, and touches on the picture open the handler's app link.
 */
#include "BannerView.h"

#include "BannerHandler.h"
#include "FeedDownload.h"
#include "FlurryHandler.h"
#include "HostViewPlacement.h"
#include "NewsHandler.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxContentScale.h"
#include "platform/AtomicFile.h"
#include "platform/KxLog.h"
#include "platform/DamagedFile.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

KxRef<BannerView> BannerView::bannerWithPicture(const platform::Image& picture, const std::string& appLink)
{
    // A null picture yields no banner, so the handler keeps whatever it shows.
    if (picture.isNull())
        return nullptr;
    KxRef<BannerView> banner = kxMake<BannerView>();
    banner->appBanner_ = pictureView(picture);
    banner->topTrigger_ = hostview::imageView("news_top", false);
    banner->bottomTrigger_ = hostview::imageView("news_bottom", false);
    const KxSize p = banner->appBanner_->boundingBox().size;
    const float th = banner->topTabHeight();
    // Both tabs are counted with the top tab's height. For example, a 320x100 picture with a tab
    // of 20 gives 320x140.
    banner->setContentSize({p.width, p.height + 2 * th});
    banner->layOut({p.width / 2, (p.height + 2 * th) / 2});
    banner->addChild(banner->appBanner_);
    banner->addChild(banner->topTrigger_);
    banner->addChild(banner->bottomTrigger_);
    banner->appURL_ = appLink;
    return banner;
}

KxRef<KxSprite> BannerView::pictureView(const platform::Image& picture)
{
    KxRef<KxTexture2D> texture = kxMake<KxTexture2D>();
    // A texture that fails gives an empty sprite rather than a null, so the banner is still built.
    if (!texture->initWithImage(picture))
        return KxSprite::sprite();
    KxRef<KxSprite> view = KxSprite::spriteWithTexture(texture);
    // A picture for high-resolution phones shows at half its pixel size, others at their own.
    view->setScale((BannerHandler::getSingleton()->retina() ? 0.5f : 1.0f) * kxContentScaleFactor);
    return view;
}

void BannerView::layOut(KxPoint pictureCenter)
{
    const float pw = contentSize().width;
    hostview::setCenter(appBanner_, this, pictureCenter);
    hostview::setCenter(topTrigger_, this, {pw / 2, topTabHeight() / 2});
    const float bh = bottomTrigger_->contentSize().height;
    // The bottom tab's centre at ph + 1.5·bh falls just below the picture when both tabs are bh
    // high. For example, ph 100 and bh 20 give 130, so the tab spans 120 to 140.
    hostview::setCenter(bottomTrigger_, this, {pw / 2, pictureHeight() + 1.5f * bh});
}

float BannerView::topTabHeight() const
{
    return topTrigger_->contentSize().height;
}

float BannerView::pictureHeight() const
{
    // This can be 0 after refreshImage receives a null picture.
    return appBanner_ ? appBanner_->boundingBox().size.height : 0;
}

platform::Image BannerView::obtainPicture(const std::string& url, int version, const std::string& cachePath)
{
    // The cache counts only when the file exists and the stored version matches. For example,
    // stored 3 with feed 4 writes 4 and downloads. A cached file that fails to decode also falls
    // through to the download.
    if (NewsHandler::theFileExistsAtPath(cachePath)) {
        if (platform::UserDefaults::standardUserDefaults().integerForKey(BannerHandler::kVersionKey) == version) {
            platform::Image picture = makePictureLocally(cachePath);
            if (!picture.isNull())
                return picture;
        } else {
            BannerHandler::writeBannerInformation(version);
        }
    }
    return makePictureFromURL(url, cachePath);
}

platform::Image BannerView::makePictureFromURL(const std::string& url, const std::string& cachePath)
{
    KXLOG("BannerHandler : creating picture from URL...");
    const auto bytes = fetchFeed(url, "BannerHandler: the banner picture");
    // When no bytes come back, a null image is returned and the cache is left untouched.
    if (!bytes)
        return {};
    // Decoded first: bytes that are no picture must not replace a good cached one.
    platform::Image picture = platform::Image::decode(*bytes);
    if (picture.isNull())
        return {};
    platform::writeFileAtomically(cachePath, *bytes);
    KXLOG("BannerHandler : creating picture from URL...DONE");
    return picture;
}

platform::Image BannerView::makePictureLocally(const std::string& cachePath)
{
    KXLOG("BannerHandler : creating picture from DISK...");
    platform::Image picture;
    // The callback's result tells the reader whether the bytes were usable. Bytes that do not
    // decode leave picture null.
    platform::readPlayerFile(cachePath, platform::DamagedFileKind::Other, [&picture](std::span<const uint8_t> bytes) {
        picture = platform::Image::decode(bytes);
        return !picture.isNull();
    });
    KXLOG("BannerHandler : creating picture from DISK...DONE");
    return picture;
}

void BannerView::refreshImage(const platform::Image& picture)
{
    KXLOG("REFRESHING IMAGE...");
    // The old picture's centre is kept, with GL y turned into layout y (height minus y). Without
    // an old picture the node's middle is used.
    const KxPoint center = appBanner_ ? KxPoint{appBanner_->position().x, contentSize().height - appBanner_->position().y}
                                      : KxPoint{contentSize().width / 2, contentSize().height / 2};
    if (appBanner_) {
        appBanner_->removeFromParentAndCleanup(true);
        appBanner_ = nullptr;
    }
    if (!picture.isNull()) {
        appBanner_ = pictureView(picture);
        hostview::setCenter(appBanner_, this, center);
        addChild(appBanner_);
        // A new picture is shown again, but only over the menu.
        BannerHandler::getSingleton()->showBannerFromTopConditionally();
    }
    KXLOG("REFRESHING IMAGE...COMPLETE");
}

void BannerView::showTest()
{
    BannerHandler::getSingleton()->showBannerFromTop();
}

bool BannerView::claimsTouch(KxPoint glPoint)
{
    // Hits are tested against the node's own rectangle in layout points, which grow downward from
    // the top tab.
    return KxRectContainsPoint({{0, 0}, contentSize()}, hostview::layoutPoint(this, glPoint));
}

void BannerView::touch(platform::TouchPhase phase, KxPoint glPoint)
{
    // Only the end of a touch acts, so a drag that ends on the banner still counts.
    if (phase == platform::TouchPhase::Ended)
        touchesEnded(glPoint);
}

void BannerView::touchesEnded(KxPoint glPoint)
{
    BannerHandler* handler = BannerHandler::getSingleton();
    const KxPoint p = hostview::layoutPoint(this, glPoint);
    KXLOG("(%.1f,%.1f)\n", double(p.x), double(p.y));
    const float tw = topTrigger_->contentSize().width;
    const float th = topTabHeight();
    const float ph = pictureHeight();
    // The tab band is centred at x 160 in portrait or 240 in landscape and is widened by 30 on
    // each side. For example, a tab 60 wide in portrait gives 100 < x < 220.
    const float c = handler->isInPortrait() ? 160 : 240;
    bool pictureTouched = false;
    if (p.x > c - tw / 2 - 30 && p.x < c + tw / 2 + 30) {
        // Inside the band, the top tab slides the banner in from the bottom and the area below the
        // picture slides it in from the top. Outside the band, only the picture's rows count.
        if (p.y < th) {
            KXLOG("TOP trigger touched!");
            handler->showBannerFromBottom();
        } else if (p.y > ph + th) {
            KXLOG("BOTTOM trigger touched!");
            handler->showBannerFromTop();
        } else {
            pictureTouched = true;
        }
    } else {
        pictureTouched = p.y > th && p.y < ph + th;
    }
    if (!pictureTouched)
        return;
    KXLOG("BANNER touched!");
    // A view with no link ignores the click. The URL that is opened is read from the handler, not
    // from the view.
    if (appURL_.empty())
        return;
    FlurryHandler::getSingleton()->registerEvent("BANNER Clicked");
    const std::string link = handler->appURL();
    KXLOG("LAUNCHING URL : %s\n", link.c_str());
    platform::UrlOpener::shared().openURL(link);
}
