/*
 * Tests ConnectionManager's reachability checks, URL escaping, push-token upload, server address
 * choice, hashing, random MAC strings and the recommendation mail, against the loopback HTTP
 * server held in server_ by NetTest. Every push-token send goes through registerToken: it starts
 * the send, waits for detached worker threads and then runs the main run loop once, so the reply
 * callback has run before anything is checked. A test sets its server responses before sending.
 * Setting MakerServer::kBaseSetting in UserDefaults points requests at a dead port or at a server
 * that never answers. Console and log checks come from the fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/online/ConnectionManager.h"
#include "game/online/MakerServer.h"
#include "game/services/AnalyticsService.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/Thread.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "tests/game/online/NetFixture.h"

using platform::Reachability;

namespace {

struct ConnectionManagerTest : NetTest {
    ConnectionManager* manager() { return ConnectionManager::getSingleton(); }
    // Registers the token and waits for the answer to come back to the main run loop.
    ConnectionManager::Reply registerToken(const std::string& token, bool development)
    {
        // Stays empty unless the callback runs; it captures heard by reference, so the callback
        // must run before this function returns.
        std::optional<ConnectionManager::Reply> heard;
        manager()->sendMyPushToken(token, development, [&heard](ConnectionManager::Reply reply) { heard = reply; });
        // The worker thread has to finish and post its answer before runOnce drains the main loop;
        // in the other order runOnce could find nothing queued.
        platform::Thread::waitForDetachedThreads();
        platform::RunLoop::mainRunLoop().runOnce();
        EXPECT_TRUE(heard) << "the answer reaches the main run loop";
        // Reply can itself be empty, so a callback that never ran gives the same empty Reply as a
        // failed request.
        return heard.value_or(std::nullopt);
    }
};

TEST_F(ConnectionManagerTest, ReachabilityFlagsGiveTheNetworkState)
{
    struct Case {
        std::optional<uint32_t> flags;
        int carrier;
    };
    // carrier is the expected isCarrierNetworkAvailable value: kReachable alone gives 2, adding
    // kTransientConnection gives 1, and any case with kIsDirect gives 0 even though it is
    // reachable.
    const Case cases[] = {
        {std::nullopt, 0},
        {0u, 0},
        {Reachability::kReachable, 2},
        {Reachability::kReachable | Reachability::kTransientConnection, 1},
        {Reachability::kReachable | Reachability::kIsDirect, 0},
        {Reachability::kReachable | Reachability::kTransientConnection | Reachability::kIsDirect, 0},
    };
    for (const Case& c : cases) {
        Reachability::overrideFlags(c.flags);
        // 999 only labels the failure message for the case with no flags at all.
        EXPECT_EQ(manager()->isCarrierNetworkAvailable(), c.carrier) << c.flags.value_or(999);
        // Internet counts as available exactly when the carrier value is non-zero.
        EXPECT_EQ(manager()->isInternetAvailable(), c.carrier != 0);
        // 12345 is a marker: with no flags, isNetworkAvailableFlags must leave the out value
        // untouched, which the next check but one confirms.
        uint32_t flags = 12345;
        EXPECT_EQ(manager()->isNetworkAvailableFlags(&flags), c.flags.has_value());
        EXPECT_EQ(flags, c.flags.value_or(12345));
        // A null out pointer is accepted and gives the same answer.
        EXPECT_EQ(manager()->isNetworkAvailableFlags(nullptr), c.flags.has_value());
    }
}

TEST_F(ConnectionManagerTest, UrlEncodingEscapesEverythingThatWouldChangeTheValue)
{
    // Letters, digits, '.', '-', '_' and '~' pass through, while every other byte becomes an
    // upper-case %XX.
    EXPECT_EQ(ConnectionManager::urlEncodeValue("Quorbit"), "Quorbit");
    // '&', '+', '=' and '?' would split or change a form value, so each is escaped.
    EXPECT_EQ(ConnectionManager::urlEncodeValue("a&b+c=d?e"), "a%26b%2Bc%3Dd%3Fe");
    // '%' becomes %25, so existing escapes are not read twice, and a space becomes %20 rather than
    // '+'.
    EXPECT_EQ(ConnectionManager::urlEncodeValue("50% #1 <x> \"q\""), "50%25%20%231%20%3Cx%3E%20%22q%22");
    // Each byte of a multi-byte sequence is escaped on its own, and the newline becomes %0A.
    EXPECT_EQ(ConnectionManager::urlEncodeValue("caf\xc3\xa9\n"), "caf%C3%A9%0A");
    EXPECT_EQ(ConnectionManager::urlEncodeValue("4.2.1-x_y~z"), "4.2.1-x_y~z");
}

TEST_F(ConnectionManagerTest, PushTokenReachesTheServerAsAnEscapedForm)
{
    // The token path answers with status 200 and the body "stored", which comes back as the
    // reply's bytes.
    server_.respond(MakerServer::kPushTokenPath, 200, "stored");
    ConnectionManager::Reply reply = registerToken("ab12&+ cd", false);
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::string(reply->begin(), reply->end()), "stored");
    ASSERT_EQ(server_.requestCount(), 1u);
    const LoopbackHttpServer::Request request = server_.requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The target is compared with a literal, so the production-mode token path has to resolve to
    // /pehap/token.
    EXPECT_EQ(request.target, "/pehap/token");
    const std::string udid = platform::Device::currentDevice().uniqueIdentifier();
    // The fields come in a fixed order; only tok needs escaping here, and udid is read from the
    // device when the test runs.
    EXPECT_EQ(request.body, "tok=ab12%26%2B%20cd&udid=" + udid + "&app=Quorbit&model=Desktop&os=4.2.1&ver=1.0");
    std::set<std::string> headers;
    for (const auto& [name, value] : request.headers)
        headers.insert(name);
    // Only header names are compared: host and content-length must be the only ones, so no content
    // type or custom header is added.
    EXPECT_EQ(headers, (std::set<std::string>{"host", "content-length"})) << "no header of the game's own";
    // Three lines in order: the start, the ping result, and DONE once the answer has been handled.
    EXPECT_EQ(consoleLines(), (std::vector<std::string>{"ConnectionManager::sendMyPushToken:useDevelopmentMode", "ping OK",
                                                        "ConnectionManager::sendMyPushToken:useDevelopmentMode ... DONE"}));
}

TEST_F(ConnectionManagerTest, DevelopmentModeUsesItsOwnPath)
{
    // No response is set for the DEV path, yet the request is still recorded.
    registerToken("00ff", true);
    ASSERT_EQ(server_.requestCount(), 1u);
    EXPECT_EQ(server_.requests()[0].path, "/pehap/tokenDEV");
}

TEST_F(ConnectionManagerTest, UnreachableServerLogsPingFailAndGivesNothing)
{
    // The test relies on nothing listening on port 1 of the loopback address, so the connection
    // fails at once.
    platform::UserDefaults::standardUserDefaults().setObject(std::string("http://127.0.0.1:1"), MakerServer::kBaseSetting);
    // A failed send still calls back, with an empty reply.
    EXPECT_FALSE(registerToken("00ff", false));
    EXPECT_TRUE(logged("ping FAIL"));
    EXPECT_TRUE(logged("ConnectionManager::sendMyPushToken:useDevelopmentMode ... DONE"));
}

TEST_F(ConnectionManagerTest, ASilentServerNeverHoldsUpTheMainThread)
{
    auto silent = std::make_unique<LoopbackHttpServer>();
    LoopbackHttpServer::Response never;
    // hang makes the server accept the request and never answer it.
    never.hang = true;
    silent->respond(MakerServer::kPushTokenPath, never);
    platform::UserDefaults::standardUserDefaults().setObject(silent->baseUrl(), MakerServer::kBaseSetting);
    auto clock = std::make_shared<platform::FakeClock>();
    // The main loop is given a FakeClock, and runFor below counts its second on that clock.
    platform::RunLoop::mainRunLoop().setClock(clock);
    int frames = 0;
    // A repeating 60 Hz timer stands in for frames; if the send blocked the main thread, fewer
    // than 59 of them would fire in one second.
    KxRef<platform::Timer> frameTimer =
        platform::RunLoop::mainRunLoop().scheduleTimer(1.0 / 60, true, [&frames](platform::Timer&) { ++frames; });

    bool answered = false;
    manager()->sendMyPushToken("00ff", false, [&answered](ConnectionManager::Reply) { answered = true; });
    // Waiting for the request makes sure the send is in flight while the loop runs.
    silent->waitForRequests(1);
    platform::RunLoop::mainRunLoop().runFor(1);
    EXPECT_GE(frames, 59) << "the frame timer kept firing while the server said nothing";
    EXPECT_FALSE(answered);
    // A hanging server is not yet a failure: nothing gives up within that second.
    EXPECT_FALSE(logged("ping FAIL"));

    // The server goes away: the request fails in the background and the failure comes back.
    frameTimer->invalidate();
    // Destroying the server closes the connection it held open, which makes the pending request
    // fail on its worker thread.
    silent.reset();
    platform::Thread::waitForDetachedThreads();
    platform::RunLoop::mainRunLoop().runOnce();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(logged("ping FAIL"));
    // Drops the main loop, with its FakeClock and timer, so they do not carry over into later
    // tests.
    platform::RunLoop::purgeMainRunLoop();
}

TEST_F(ConnectionManagerTest, ServerAddressComesFromTheSettingOrTheLoopbackDefault)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The trailing slash is not doubled when the path is joined, as the next line's expected URL
    // shows.
    defaults.setObject(std::string("https://maker.example.org/"), MakerServer::kBaseSetting);
    EXPECT_EQ(MakerServer::urlForPath(MakerServer::kNewsFeedPath), "https://maker.example.org/banners/news.xml");
    // A scheme that is not http, a missing scheme and a query string each fall back to
    // kDefaultBase.
    for (const char* bad : {"file:///tmp", "maker.example.org", "http://host/?x=1"}) {
        defaults.setObject(std::string(bad), MakerServer::kBaseSetting);
        EXPECT_EQ(MakerServer::baseURL(), MakerServer::kDefaultBase) << bad;
    }
    // A rejected setting logs an error that names the setting's key.
    EXPECT_TRUE(log_->hasError(MakerServer::kBaseSetting));
    defaults.removeObjectForKey(MakerServer::kBaseSetting);
    // With no setting, the default is the loopback address on port 8642.
    EXPECT_EQ(MakerServer::baseURL(), "http://127.0.0.1:8642");
}

TEST_F(ConnectionManagerTest, Md5IsUpperCaseHexOfTheUtf8Bytes)
{
    EXPECT_EQ(manager()->md5("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
    // For this name and value the result is expected to equal the hash of the empty string.
    EXPECT_EQ(manager()->makeLocalCRCwithName("name", 12.5f), manager()->md5(""));
}

// Thirty samples are enough to show which positions vary: at each of the 40 positions at most one
// distinct letter may appear, so letters come from a fixed template and only digits are written at
// random.
TEST_F(ConnectionManagerTest, RandomMacChangesOnlySomePositionsOfTheTemplateToDigits)
{
    std::vector<std::string> macs;
    for (int i = 0; i < 30; ++i)
        macs.push_back(manager()->makeNewRandomMac());
    for (size_t position = 0; position < 40; ++position) {
        std::set<char> letters;
        for (const std::string& mac : macs) {
            ASSERT_EQ(mac.size(), 40u);
            ASSERT_TRUE(std::isdigit(uint8_t(mac[position])) || (mac[position] >= 'a' && mac[position] <= 'f')) << mac;
            if (!std::isdigit(uint8_t(mac[position])))
                letters.insert(mac[position]);
        }
        // A letter can only be the template's own.
        EXPECT_LE(letters.size(), 1u) << position;
    }
    // At least one position must differ between two calls.
    EXPECT_NE(macs[0], macs[1]);
}

TEST_F(ConnectionManagerTest, RecommendationMailOfflineShowsTheInfoAlert)
{
    // A started session is what lets the "Recommended" event queue; it is recorded even though the
    // mail is refused offline.
    AnalyticsService::sharedService().startSession("KEY");
    setOnline(false);
    manager()->sendMail();
    EXPECT_EQ(AnalyticsService::sharedService().queuedEvents(), (std::vector<std::string>{"Recommended"}));
    platform::AlertView* alert = platform::AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Info");
    EXPECT_EQ(alert->message(), "An internet connection is required in order to perform this action");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    // Dismissing the alert must not open anything.
    alert->clickButton(0);
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
}

TEST_F(ConnectionManagerTest, RecommendationMailOnlineOpensAnEscapedMailtoAddress)
{
    manager()->sendMail();
    ASSERT_EQ(platform::UrlOpener::shared().recorded().size(), 1u);
    const std::string url = platform::UrlOpener::shared().recorded()[0];
    // rfind from position 0 is a prefix test.
    EXPECT_EQ(url.rfind("mailto:?subject=Great%20music%20memory%20game%20Tunefold%20Gildra!&body=Hey%20I'm", 0), 0u) << url;
    // ':' and '/' in the link stay as they are, while '?', the newline, '<', '=' and '"' are
    // escaped.
    EXPECT_NE(url.find("Have%20you%20seen%20it%3F%0A%3Ca%20href%3D%22https://apps.example.com/"), std::string::npos) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
    // Online, the mail opens directly and no alert appears.
    EXPECT_EQ(platform::AlertView::topAlert(), nullptr);
}

} // namespace
