/*
 * Covers the banner in two parts. vantorXMLParser reads the banner feed; BannerHandler fetches the
 * feed and pictures from a fake server, caches the picture in the documents folder, stores the
 * version in user defaults and slides the banner view in and out. The feed tests check which
 * blocks count, how values are cleaned and merged, the hundred-block limit and malformed input.
 * The handler tests check slide positions over time, taps, reuse of a cached picture for a known
 * version, recovery from a damaged cache, refreshes, an offline start and retina pictures.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "game/online/BannerHandler.h"
#include "game/online/MakerServer.h"
#include "game/online/vantorXMLParser.h"
#include "platform/AlertView.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/ReadFile.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/support/DamagedFileAlerts.h"
#include "tests/support/LogCapture.h"

namespace {

// Parses a whole document for the given game and returns the parser so tests can read its results.
KxRef<vantorXMLParser> parsedBanner(const std::string& document, const std::string& game = "Quorbit")
{
    KxRef<vantorXMLParser> parser = kxMake<vantorXMLParser>();
    parser->setupForGame(game);
    parser->parseXMLfromData({reinterpret_cast<const uint8_t*>(document.data()), document.size()});
    return parser;
}

// Wraps values in a banner element tagged with a game name, using the element spelling the parser
// expects.
std::string block(const std::string& game, const std::string& values)
{
    return "<baner game=\"" + game + "\">" + values + "</baner>";
}

TEST(BannerFeedTest, ValuesOfThisGamesBlocksCleanedAndMergedInOrder)
{
    // The lowercase "quorbit" block does not count, so its version 9 is ignored, and the url
    // outside any block is ignored too. Values are trimmed and inner spaces removed, and the later
    // block's version 4 replaces the earlier 3.
    const auto parser = parsedBanner("<feed>" + block("quorbit", "<ver>9</ver><url>x</url>") +
                                     block("Quorbit", "<enabled> YES </enabled><ver>\n 3 \n</ver>"
                                                      "<url> http://h/a b.png </url><appLink>http://h/app</appLink>") +
                                     "<url>http://h/outside.png</url>" +
                                     block("Quorbit", "<urlRetina>http://h/hd.png</urlRetina><ver>4</ver>") + "</feed>");
    EXPECT_TRUE(parser->bannerEnabled());
    EXPECT_EQ(parser->bannerVersion(), 4);
    EXPECT_EQ(parser->bannerURL(), "http://h/ab.png");
    EXPECT_EQ(parser->bannerURLRetina(), "http://h/hd.png");
    EXPECT_EQ(parser->appURL(), "http://h/app");
    // 3 matches the number of banner blocks in the document, the other game's block included.
    EXPECT_EQ(parser->parsedObjects(), 3);
}

TEST(BannerFeedTest, AfterAHundredBlocksNothingMoreIsRead)
{
    std::string document = "<feed>";
    for (int i = 0; i < 100; ++i)
        document += block("Other", "");
    // A 101st block is not read, so its version stays 0, and stopping early does not mark the
    // document as malformed.
    const auto late = parsedBanner(document + block("Quorbit", "<ver>5</ver>") + "</feed>");
    EXPECT_EQ(late->bannerVersion(), 0);
    EXPECT_FALSE(late->malformed());

    // The same hundred blocks placed after the matching one leave its version 5 in place;
    // substr(6) drops the leading "<feed>".
    const auto early = parsedBanner("<feed>" + block("Quorbit", "<ver>5</ver>") + document.substr(6) + "</feed>");
    EXPECT_EQ(early->bannerVersion(), 5);

    LogCapture log;
    // An unclosed document is flagged as malformed and logs an error.
    EXPECT_TRUE(parsedBanner("<feed><baner game=\"Quorbit\"><ver>5</ver>")->malformed());
    EXPECT_TRUE(log.hasError("not well-formed"));
}

class BannerTest : public OnlineTest {
protected:
    // The scale is passed on to the online fixture; the retina subclass passes 2.
    explicit BannerTest(float scale = 1) : OnlineTest(scale) {}
    void SetUp() override
    {
        OnlineTest::SetUp();
        BannerHandler::purgeSingleton();
        // Two test pictures: 320 by 60, and at double size 640 by 120.
        server_.respond("/ads/sd.png", 200, png(320, 60, 30, 90, 200));
        server_.respond("/ads/hd.png", 200, png(640, 120, 200, 90, 30));
    }
    void TearDown() override
    {
        // Banner work runs on detached threads; joining them first keeps them from touching a
        // purged handler.
        platform::Thread::waitForDetachedThreads();
        BannerHandler::purgeSingleton();
        OnlineTest::TearDown();
    }
    void serve(int version, const std::string& enabled = "1")
    {
        server_.respond(MakerServer::kBannerFeedPath, 200,
                        "<linker>" +
                            block("Quorbit", "<enabled>" + enabled + "</enabled><ver>" + std::to_string(version) +
                                                 "</ver><url>" + server_.url("/ads/sd.png") + "</url><urlRetina>" +
                                                 server_.url("/ads/hd.png") +
                                                 "</urlRetina><appLink>http://example.com/app</appLink>") +
                            "</linker>");
    }
    // Starts the banner and lets the creation thread finish; the slide in is posted.
    void start()
    {
        handler()->initBannerForWindow(nullptr, "Quorbit", true);
        settle();
    }
    static BannerHandler* handler() { return BannerHandler::getSingleton(); }
    std::string cacheFile() const { return platform::documentsFolder() + "/" + BannerView::kCacheFile; }
    static int storedVersion()
    {
        return int(platform::UserDefaults::standardUserDefaults().integerForKey(BannerHandler::kVersionKey));
    }
};

TEST_F(BannerTest, SlidesInOnTheMenuAndBackToItsTabThenATabBringsItIn)
{
    serve(2);
    start();
    BannerView* banner = handler()->myBanner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(storedVersion(), 2);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(BannerHandler::kStoredKey));
    EXPECT_TRUE(platform::readFile(cacheFile()));
    // The height is the picture's 60 plus two 40-point tabs, one above and one below.
    EXPECT_EQ(banner->contentSize(), (KxSize{320, 60 + 2 * 40}));

    // In from the top edge of the landscape screen: the bottom tab first, then all but the top tab.
    frame();
    EXPECT_TRUE(banner->visible());
    // At first only the 40-point bottom tab is inside the 320 edge. After 0.4 s the origin is 320
    // + 40 - 140 = 220, so all of the 140-point banner except its top tab is inside.
    EXPECT_EQ(handler()->bannerOrigin(), (KxPoint{320 - 40, 80}));
    wait(0.4f);
    EXPECT_EQ(handler()->bannerOrigin(), (KxPoint{320 + 40 - 140, 80}));
    EXPECT_TRUE(handler()->isFromTop());

    // 1.4 s after the show it slides back until the bottom tab alone shows at the top edge.
    wait(1.4f);
    EXPECT_EQ(handler()->bannerOrigin(), (KxPoint{320 - 40, 80}));
    // Once the slide back has ended, animations are permitted again, so a tap may start a new
    // slide.
    EXPECT_TRUE(handler()->animationPermited());

    // That tab (the banner's bottom tab) brings it in again from the top.
    EXPECT_TRUE(tapOverlay({240, 315}));
    wait(0.4f);
    EXPECT_EQ(handler()->bannerOrigin(), (KxPoint{320 + 40 - 140, 80}));

    // The picture opens the link.
    EXPECT_TRUE(tapOverlay({200, 290}));
    EXPECT_EQ(platform::UrlOpener::shared().recorded(), std::vector<std::string>{"http://example.com/app"});
}

TEST_F(BannerTest, SlideRequestedWhileAnotherRunsIsIgnored)
{
    serve(2);
    start();
    frame();
    // Waits just past the hide delay so the slide back is still under way when the show is
    // requested.
    wait(BannerHandler::kHideDelay + 0.1f);
    ASSERT_FALSE(handler()->animationPermited()) << "the slide back runs";
    handler()->showBannerFromBottom();
    wait(0.4f);
    EXPECT_TRUE(handler()->isFromTop());
    // The request was ignored: the banner is still marked from the top and sits back at the
    // tab-only position.
    EXPECT_EQ(handler()->bannerOrigin(), (KxPoint{320 - 40, 80}));
}

TEST_F(BannerTest, KnownVersionWithItsCacheDownloadsNoPicture)
{
    serve(2);
    start();
    // One picture download sets the baseline; the second start reuses the cached picture and the
    // stored version 2.
    ASSERT_EQ(requestsFor("/ads/sd.png"), 1u);
    BannerHandler::purgeSingleton();
    start();
    EXPECT_TRUE(handler()->myBanner());
    EXPECT_EQ(requestsFor("/ads/sd.png"), 1u);
}

TEST_F(BannerTest, KnownVersionWithADamagedCacheKeepsItAsideAndDownloadsThePictureAgain)
{
    DamagedFileAlerts alerts;
    serve(2);
    start();
    // Overwrites the cache with bytes that are not an image.
    ASSERT_TRUE(platform::writeFileAtomically(cacheFile(), std::vector<uint8_t>{'n', 'o', 'n', 'e'}));
    BannerHandler::purgeSingleton();
    start();
    ASSERT_TRUE(handler()->myBanner());
    EXPECT_EQ(handler()->myBanner()->contentSize(), (KxSize{320, 60 + 2 * 40}));
    EXPECT_EQ(requestsFor("/ads/sd.png"), 2u);
    // The damaged file is moved aside with its bytes intact, a fresh picture is downloaded and
    // cached, and one alert with the file title is shown.
    EXPECT_EQ(platform::readFile(cacheFile() + ".corrupt"), (std::vector<uint8_t>{'n', 'o', 'n', 'e'}));
    EXPECT_FALSE(platform::Image::decode(platform::readFile(cacheFile()).value_or(std::vector<uint8_t>{})).isNull());
    const auto shown = platform::AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title(), PlayerFileAlert::kFileTitle);
}

TEST_F(BannerTest, RefreshReplacesANewPictureHidesAnOffBannerAndIgnoresABrokenFeed)
{
    serve(2);
    start();
    ASSERT_TRUE(handler()->myBanner());

    serve(3);
    handler()->spawnBannerRefresh();
    settle();
    EXPECT_EQ(storedVersion(), 3);
    // The new version 3 causes a second download of the picture.
    EXPECT_EQ(requestsFor("/ads/sd.png"), 2u);
    ASSERT_TRUE(handler()->myBanner()->appBanner());

    // A version of 0 keeps what was known; a feed turned off hides the banner.
    serve(0);
    handler()->spawnBannerRefresh();
    settle();
    EXPECT_EQ(handler()->bannerVersion(), 3);
    serve(3, "0");
    handler()->spawnBannerRefresh();
    settle();
    EXPECT_FALSE(handler()->myBanner()->visible());

    LogCapture log;
    // A truncated feed logs an error and reports the banner as disabled, yet keeps version 3.
    server_.respond(MakerServer::kBannerFeedPath, 200, "<linker><baner game=\"Quorbit\"><enabled>1</enabled>");
    handler()->spawnBannerRefresh();
    settle();
    EXPECT_TRUE(log.hasError("not well-formed"));
    EXPECT_FALSE(handler()->bannerEnabled());
    EXPECT_EQ(handler()->bannerVersion(), 3);
}

TEST_F(BannerTest, OfflineOrWithoutAUsableFeedNoBannerIsMade)
{
    // Offline, starting makes no feed request at all.
    platform::Reachability::overrideFlags(0);
    serve(2);
    start();
    EXPECT_EQ(requestsFor(MakerServer::kBannerFeedPath), 0u);
    platform::Reachability::overrideFlags(platform::Reachability::kReachable);

    // When the picture request returns 404 no banner is made, and the same holds for a feed that
    // is turned off.
    server_.respond("/ads/sd.png", 404, "");
    start();
    EXPECT_FALSE(handler()->myBanner());
    serve(2, "0");
    start();
    EXPECT_FALSE(handler()->myBanner());
}

class RetinaBannerTest : public BannerTest {
protected:
    RetinaBannerTest() : BannerTest(2) {}
};

TEST_F(RetinaBannerTest, HighResolutionPictureAtHalfItsPixels)
{
    // The screen scale is 2 only while the banner starts, so the handler picks the urlRetina
    // picture; the scale is restored afterwards.
    platform::Screen::mainScreen().setScale(2);
    serve(2);
    start();
    platform::Screen::mainScreen().setScale(1);
    ASSERT_TRUE(handler()->myBanner());
    EXPECT_EQ(requestsFor("/ads/hd.png"), 1u);
    // The 640 by 120 picture is shown at 320 by 60 points.
    EXPECT_EQ(handler()->myBanner()->appBanner()->boundingBox().size, (KxSize{320, 60}));
}

} // namespace
