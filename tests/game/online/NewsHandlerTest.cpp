/*
 * Tests NewsHandler against a loopback server. A refresh fetches the XML feed on a thread,
 * compares its version with the stored one, downloads or reads the cached picture, and shows
 * either the full panel, which pauses the director, or only the tab. serve() builds a feed with
 * this game's block and another bundle's. refresh() and refreshClicked() start the automatic and
 * user-style refreshes, and settle() waits for them. Each test then checks what is visible, the
 * director's pause, the stored version and dictionary, request counts and the cache file.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "game/online/MakerServer.h"
#include "game/online/NewsHandler.h"
#include "game/online/NewsTriggerView.h"
#include "game/online/NewsView.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Reachability.h"
#include "platform/ReadFile.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/support/DamagedFileAlerts.h"
#include "tests/support/LogCapture.h"

namespace {

class NewsHandlerTest : public OnlineTest {
protected:
    // The feed with a block for this application (and one for another) of that version.
    void serve(int version, const std::string& type = "IMG", const std::string& extra = "",
               const std::string& enabled = "YES")
    {
        server_.respond(MakerServer::kNewsFeedPath, 200,
                        "<?xml version=\"1.0\"?>\n<feeds>\n  <news bundle=\"Other\"><enabled>0</enabled></news>\n"
                        "  <news bundle=\"Quorbit\" game=\"Quorbit\">\n    <enabled>" +
                            enabled + "</enabled>\n    <version>" + std::to_string(version) +
                            "</version>\n    <type>" + type + "</type>\n    <graphicSD>" +
                            server_.url("/news/sd.png") + "</graphicSD>\n    <graphicHD>" +
                            server_.url("/news/hd.png") + "</graphicHD>\n    <url>http://example.com/game</url>\n" +
                            extra + "  </news>\n</feeds>\n");
    }
    void refresh()
    {
        handler()->launchThreadedRefresh();
        settle();
    }
    void refreshClicked()
    {
        handler()->launchThreadedRefreshClicked();
        settle();
    }
    static NewsHandler* handler() { return NewsHandler::getSingleton(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // Each view counts as shown only when it exists and is visible.
    bool panelShown() const { return handler()->nView() && handler()->nView()->visible(); }
    bool tabShown() const { return handler()->tView() && handler()->tView()->visible(); }
    std::string cacheFile() const { return platform::documentsFolder() + "/" + NewsHandler::kCacheFile; }
    // nullopt when the cache file does not exist.
    std::optional<std::vector<uint8_t>> cached() const { return platform::readFile(cacheFile()); }

    // A 160×100 PNG, the size the tests expect on the loaded picture.
    const std::string picture_ = png(160, 100, 200, 40, 40);
};

TEST_F(NewsHandlerTest, NewNewsOpensThePanelOverAPausedGameAndKnownNewsOnlyTheTab)
{
    server_.respond("/news/sd.png", 200, picture_);
    serve(3);
    // Version 3 with nothing stored is new: the panel opens over a paused director, the version
    // and the feed's dictionary are stored, and the picture is written to the cache file.
    refresh();

    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(tabShown());
    EXPECT_TRUE(handler()->newsDisplayed());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(defaults().integerForKey(NewsHandler::kVersionKey), 3);
    EXPECT_EQ(defaults().objectForKey(NewsHandler::kDictionaryKey)["type"].stringValue(), "IMG");
    ASSERT_TRUE(handler()->mainImage());
    EXPECT_EQ(handler()->mainImage()->contentSize(), (KxSize{160, 100}));
    EXPECT_EQ(handler()->nView()->mainGraphic(), handler()->mainImage());
    const auto file = cached();
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(file->begin(), file->end()), picture_);

    // The same version again: the picture comes from the cache file, the panel stays up.
    refresh();
    EXPECT_EQ(requestsFor("/news/sd.png"), 1u);
    EXPECT_TRUE(panelShown());
    ASSERT_TRUE(handler()->mainImage());
    EXPECT_EQ(handler()->mainImage()->contentSize(), (KxSize{160, 100}));

    // Once closed, known news brings back only the tab.
    handler()->hideAll();
    EXPECT_FALSE(director_->isPaused());
    refresh();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(tabShown());
    EXPECT_FALSE(director_->isPaused());
}

TEST_F(NewsHandlerTest, KnownNewsWithADamagedPictureCacheKeepsItAsideAndDownloadsThePictureAgain)
{
    DamagedFileAlerts alerts;
    server_.respond("/news/sd.png", 200, picture_);
    serve(3);
    refresh();
    handler()->hideAll();
    const std::vector<uint8_t> damaged = {'n', 'o', 'n', 'e'};
    // Overwrites the good cache with four bytes that are not a picture.
    ASSERT_TRUE(platform::writeFileAtomically(cacheFile(), damaged));
    refresh();
    // The damaged file is kept as .corrupt, the picture is downloaded a second time and cached
    // again, and one damaged-file alert is shown.
    EXPECT_EQ(requestsFor("/news/sd.png"), 2u);
    ASSERT_TRUE(handler()->mainImage());
    EXPECT_EQ(handler()->mainImage()->contentSize(), (KxSize{160, 100}));
    EXPECT_EQ(platform::readFile(cacheFile() + ".corrupt"), damaged);
    EXPECT_EQ(cached(), std::vector<uint8_t>(picture_.begin(), picture_.end()));
    const auto shown = platform::AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title(), PlayerFileAlert::kFileTitle);
}

TEST_F(NewsHandlerTest, AnyDifferenceOfVersionCountsAsNew)
{
    struct Case {
        const char* name;
        std::optional<int> stored;
        int feed;
        bool fresh;
    };
    // Any stored version that differs from the feed's counts as new; with none stored, version 0
    // is not new and version 1 is.
    const Case cases[] = {
        {"lower version", 5, 4, true},
        {"higher version", 4, 5, true},
        {"same version", 4, 4, false},
        {"first start, version 0", std::nullopt, 0, false},
        {"first start, version 1", std::nullopt, 1, true},
    };
    for (const Case& c : cases) {
        defaults().removeObjectForKey(NewsHandler::kVersionKey);
        if (c.stored)
            defaults().setInteger(*c.stored, NewsHandler::kVersionKey);
        KxValue result = KxValue::Dictionary{};
        // The version arrives as a string, as it would be parsed from the feed.
        result.set("version", std::to_string(c.feed));
        EXPECT_EQ(handler()->newsAreFresh(result), c.fresh) << c.name;
    }
}

TEST_F(NewsHandlerTest, NewsOffUnreachableOrMissingHidesEverythingAndKeepsTheStoredVersion)
{
    // News switched off, a 404, and a feed without this game's block.
    const std::function<void()> failures[] = {
        [&] { serve(9, "IMG", "", "NO"); },
        [&] { server_.respond(MakerServer::kNewsFeedPath, 404, "gone"); },
        [&] { server_.respond(MakerServer::kNewsFeedPath, 200, "<feeds><news bundle=\"Other\"/></feeds>"); },
    };
    for (const auto& fail : failures) {
        serve(2, "TXT", "<msg>Hello</msg>");
        // A user-style refresh, so from the second pass on the already known version 2 still opens
        // the panel.
        refreshClicked();
        ASSERT_TRUE(panelShown());
        ASSERT_TRUE(director_->isPaused());
        fail();
        refresh();
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(tabShown());
        EXPECT_FALSE(director_->isPaused());
        EXPECT_FALSE(handler()->newsEnabled());
        // The stored version stays 2 even though version 9 was served in the first case, since no
        // news was accepted.
        EXPECT_EQ(defaults().integerForKey(NewsHandler::kVersionKey), 2);
        // Off news shows no tab on the menu either.
        handler()->showNewsTrigger();
        EXPECT_FALSE(tabShown());
    }
}

TEST_F(NewsHandlerTest, MalformedFeedIsLoggedAndChangesNothing)
{
    serve(2, "TXT", "<msg>Hello</msg>");
    refresh();
    ASSERT_TRUE(panelShown());
    const KxValue results = handler()->results();

    // Three bodies that do not parse: a cut-off document, an empty body, and one that is not XML.
    for (const char* body : {"<feeds><news bundle=\"Quorbit\"><enabled>0</enabled>", "", "\x89PNG junk"}) {
        LogCapture log;
        server_.respond(MakerServer::kNewsFeedPath, 200, body);
        refresh();
        EXPECT_TRUE(log.hasError("not well-formed")) << body;
        EXPECT_TRUE(panelShown());
        EXPECT_TRUE(director_->isPaused());
        EXPECT_TRUE(handler()->newsEnabled());
        // The earlier results are kept whole, compared value for value.
        EXPECT_EQ(handler()->results(), results);
        EXPECT_EQ(defaults().integerForKey(NewsHandler::kVersionKey), 2);
    }
}

TEST_F(NewsHandlerTest, PictureThatCannotBeHadLeavesTheCacheAndShowsThePanelWithoutIt)
{
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    ASSERT_TRUE(platform::writeFileAtomically(cacheFile(), old));
    // A 404, and a 200 whose body is not a picture; serve(status) uses the status as the version,
    // so each pass is new news.
    for (const auto& [status, body] : {std::pair{404, std::string("missing")}, {200, std::string("not a picture")}}) {
        server_.respond("/news/sd.png", status, body);
        serve(status);
        refresh();
        EXPECT_TRUE(panelShown());
        ASSERT_TRUE(handler()->mainImage());
        // The panel gets an empty 0×0 image rather than none, and the old cache bytes stay.
        EXPECT_EQ(handler()->mainImage()->contentSize(), (KxSize{0, 0}));
        EXPECT_EQ(cached(), old);
        handler()->hideAll();
    }
}

TEST_F(NewsHandlerTest, TextNewsMakesNoPictureAndShowsItsMessage)
{
    serve(4, "TXT", "<msg>Three new packs!</msg>");
    refresh();
    // TXT news asks for no picture, writes no cache and makes no image; its message label sits on
    // the banner view.
    EXPECT_EQ(requestsFor("/news/sd.png"), 0u);
    EXPECT_FALSE(cached());
    EXPECT_FALSE(handler()->mainImage());
    ASSERT_TRUE(handler()->nView()->textLabel());
    EXPECT_EQ(handler()->nView()->textLabel()->string(), "Three new packs!");
    EXPECT_EQ(handler()->nView()->textLabel()->parent(), handler()->nView()->bannerView());
}

TEST_F(NewsHandlerTest, UserStyleRefreshShowsKnownNewsAndAskedTwiceSaysItIsOnItsWay)
{
    server_.respond("/news/sd.png", 200, picture_);
    serve(3);
    refresh();
    handler()->hideAll();

    // The first click starts a download; the second, while creationInProgress() holds, only shows
    // the Info alert.
    handler()->launchThreadedRefreshClicked();
    EXPECT_TRUE(handler()->creationInProgress());
    handler()->launchThreadedRefreshClicked();
    ASSERT_TRUE(platform::AlertView::topAlert());
    EXPECT_EQ(platform::AlertView::topAlert()->title(), "Info");
    EXPECT_EQ(platform::AlertView::topAlert()->message(),
              "News are being downloaded in the background, they will be shown automatically.");
    EXPECT_EQ(platform::AlertView::topAlert()->buttonTitleAtIndex(0), "OK");
    platform::AlertView::topAlert()->clickButton(0);
    settle();

    EXPECT_FALSE(handler()->creationInProgress());
    // Two feed requests: the first refresh and the first click; the second click started none.
    EXPECT_EQ(requestsFor(MakerServer::kNewsFeedPath), 2u);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_FALSE(platform::AlertView::topAlert());
}

TEST_F(NewsHandlerTest, RefreshWithoutAThreadIsLoggedFetchesNothingAndCanBeAskedAgain)
{
    LogCapture log;
    server_.respond("/news/sd.png", 200, picture_);
    serve(3);
    // Thread creation fails only for this click and is restored at once, so later refreshes run
    // normally.
    platform::Thread::setCreationFailsForTesting(true);
    handler()->launchThreadedRefreshClicked();
    platform::Thread::setCreationFailsForTesting(false);
    // The failed start does not leave creationInProgress() set.
    EXPECT_FALSE(handler()->creationInProgress());
    EXPECT_TRUE(log.hasError("the news stay as they were"));
    settle();
    EXPECT_EQ(requestsFor(MakerServer::kNewsFeedPath), 0u);
    EXPECT_FALSE(panelShown());

    // Not taken for a download still on its way.
    handler()->launchThreadedRefreshClicked();
    EXPECT_FALSE(platform::AlertView::topAlert());
    settle();
    EXPECT_EQ(requestsFor(MakerServer::kNewsFeedPath), 1u);
    EXPECT_TRUE(panelShown());
}

TEST_F(NewsHandlerTest, ActivationsAndNotificationsStartOneRefreshASecondLater)
{
    platform::Application application(platform::Options{});
    serve(3, "TXT");
    defaults().setInteger(3, NewsHandler::kVersionKey);
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();

    // A badge: a user-style refresh, which shows known news; the badge is cleared.
    application.setApplicationIconBadgeNumber(2);
    // A launch with a badge clears it and schedules a user-style refresh kRefreshDelay later: 0.01
    // s before the delay none has started, and at the delay one has.
    handler()->handleAppLaunch(&application);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    loop.runFor(NewsHandler::kRefreshDelay - 0.01);
    EXPECT_FALSE(handler()->creationInProgress());
    loop.runFor(0.01);
    EXPECT_TRUE(handler()->creationInProgress());
    settle();
    // Version 3 is already stored, yet the user-style refresh opens the panel.
    EXPECT_TRUE(panelShown());

    // A notification while the game runs; the activation that follows starts nothing more.
    handler()->hideAll();
    // The notification spawns the refresh, and the activation right after clears threadSpawned()
    // instead of starting another, so only one more feed request follows (2 in all).
    handler()->handleAppNotification();
    EXPECT_TRUE(handler()->threadSpawned());
    application.setApplicationIconBadgeNumber(1);
    handler()->handleAppLaunch(&application);
    EXPECT_FALSE(handler()->threadSpawned());
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    loop.runFor(NewsHandler::kRefreshDelay);
    settle();
    EXPECT_EQ(requestsFor(MakerServer::kNewsFeedPath), 2u);
    EXPECT_TRUE(panelShown());

    // Offline, a notification starts nothing; a plain activation shows only the tab.
    handler()->hideAll();
    platform::Reachability::overrideFlags(0);
    // While unreachable, the notification spawns nothing. The activation after it, with the badge
    // at 0, runs an automatic refresh, so the known version 3 shows only the tab.
    handler()->handleAppNotification();
    EXPECT_FALSE(handler()->threadSpawned());
    platform::Reachability::overrideFlags(platform::Reachability::kReachable);
    handler()->handleAppLaunch(&application);
    loop.runFor(NewsHandler::kRefreshDelay);
    settle();
    EXPECT_EQ(requestsFor(MakerServer::kNewsFeedPath), 3u);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(tabShown());
}

TEST_F(NewsHandlerTest, TabOnlyOnTheMenuOnlineAndWithoutThePanel)
{
    // Version 0 with none stored is not new, so only the tab shows.
    serve(0, "TXT");
    refresh();
    ASSERT_TRUE(tabShown());

    // Another screen hides it; the menu brings it back when entered.
    director_->replaceScene(data()->gameScene());
    frame();
    EXPECT_FALSE(tabShown());
    // On the game scene the tab stays hidden even when asked for.
    handler()->showNewsTrigger();
    EXPECT_FALSE(tabShown());
    director_->replaceScene(data()->menuScene());
    frame();
    EXPECT_TRUE(tabShown());

    handler()->hideAll();
    platform::Reachability::overrideFlags(0);
    // Unreachable: no tab.
    handler()->showNewsTrigger();
    EXPECT_FALSE(tabShown());
    platform::Reachability::overrideFlags(platform::Reachability::kReachable);
    handler()->showNews();
    // The panel is up, so the tab is refused.
    handler()->showNewsTrigger();
    EXPECT_FALSE(tabShown());
    EXPECT_FALSE(director_->isPaused()) << "showing the tab always resumes the director";
    handler()->hideAll();
    handler()->showNewsTrigger();
    EXPECT_TRUE(tabShown());
}

TEST_F(NewsHandlerTest, PanelButtonsCloseItAndThePictureOpensTheLink)
{
    server_.respond("/news/sd.png", 200, picture_);
    serve(5, "IMG", "<optionalButton>1</optionalButton><optButtonType>PAID</optButtonType>");
    refresh();
    NewsView* panel = handler()->nView();
    ASSERT_TRUE(panelShown());

    // Layout points of the content layer on the landscape game space.
    const auto gl = [](KxPoint layout) { return KxPoint{layout.x + 80, 400 - layout.y}; };

    // Elsewhere on the panel: swallowed, nothing happens.
    EXPECT_TRUE(tapOverlay({10, 10}));
    EXPECT_TRUE(panelShown());

    // Cancel closes the panel, brings the tab back, resumes the director and opens no link.
    EXPECT_TRUE(tapOverlay(gl(panel->layoutCenter(panel->buttonCancel()))));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(tabShown());
    EXPECT_FALSE(director_->isPaused());
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());

    // The tab asks again (user-style): the known news opens.
    EXPECT_TRUE(tapOverlay({240, 310}));
    settle();
    ASSERT_TRUE(panelShown());
    // A tap on the picture closes the panel and opens the feed's url.
    EXPECT_TRUE(tapOverlay(gl(panel->layoutCenter(panel->mainGraphic()))));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(platform::UrlOpener::shared().recorded(), std::vector<std::string>{"http://example.com/game"});

    handler()->showNews();
    // The download button, there because the feed set optionalButton, also closes the panel and
    // opens a link.
    EXPECT_TRUE(tapOverlay(gl(panel->layoutCenter(panel->buttonDownload()))));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(platform::UrlOpener::shared().recorded().size(), 2u);

    // Hidden views let touches through to the game.
    handler()->hideAll();
    // With nothing shown, the overlay claims no touch.
    EXPECT_FALSE(tapOverlay({240, 310}));
}

TEST_F(NewsHandlerTest, TextNewsIgnoresTouchesOnTheText)
{
    serve(5, "TXT", "<msg>Hello</msg>");
    refresh();
    NewsView* panel = handler()->nView();
    ASSERT_TRUE(panelShown());
    const KxPoint text = panel->layoutCenter(panel->textLabel());
    // The text's centre is mapped with the same +80 and 400 - y as in the previous test; the tap
    // is swallowed and opens nothing.
    EXPECT_TRUE(tapOverlay({text.x + 80, 400 - text.y}));
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
}

} // namespace
