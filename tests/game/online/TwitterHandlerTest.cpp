#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/KxDirector.h"
#include "game/online/TwitterHandler.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Field = TwitterInputView::Field;
const std::string kUser = "player";
const std::string kPassword = "s3cret pass";

class TwitterTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::setDocumentsFolder(documents.path());
        platform::setConfigFolder(config.path());
        purge();
        platform::RunLoop::mainRunLoop().setClock(clock);
        platform::UserDefaults::standardUserDefaults().setObject(server.baseUrl(), TwitterClient::kBaseSetting);
        server.respond("/account/verify_credentials.json", 200, R"({"screen_name":"player","id":7})");
        server.respond("/statuses/update.json", 200, R"({"id":8,"text":"posted"})");
    }
    void TearDown() override
    {
        platform::Thread::waitForDetachedThreads();
        purge();
        platform::setDocumentsFolder("");
        platform::setConfigFolder("");
    }
    static void purge()
    {
        TwitterHandler::purgeSingleton();
        KxDirector::purgeSharedDirector();
        platform::UserDefaults::resetStandardUserDefaults();
        platform::RunLoop::purgeMainRunLoop();
    }
    static TwitterHandler* handler() { return TwitterHandler::getSingleton(); }
    static TwitterInputView* view() { return handler()->myView(); }
    // The player types into the field and presses return.
    static void type(Field field, const std::string& text)
    {
        view()->textFieldShouldBeginEditing(field);
        view()->field(field).text = text;
        view()->textFieldShouldReturn(field);
    }
    // The client's answers arrive.
    static void answers()
    {
        platform::Thread::waitForDetachedThreads();
        platform::RunLoop::mainRunLoop().runFor(0);
    }
    static void wait(double seconds) { platform::RunLoop::mainRunLoop().runFor(seconds); }
    static bool paused() { return KxDirector::sharedDirector()->isPaused(); }
    static std::string stored(const char* key)
    {
        return platform::UserDefaults::standardUserDefaults().objectForKey(key).isNull() ? "none" : "set";
    }

    TempDir documents;
    TempDir config;
    LoopbackHttpServer server;
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
};

TEST_F(TwitterTest, ValidCredentialsPostTheStatusAndThePanelCloses)
{
    LogCapture log;
    handler()->tweetScore(12);
    EXPECT_FALSE(view()->hidden());
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(view()->presentationScale(), 0.001f);
    for (float scale : {1.2f, 0.9f, 1.0f}) {
        wait(scale == 1.2f ? TwitterHandler::kGrowTime : TwitterHandler::kBounceTime);
        EXPECT_FLOAT_EQ(view()->presentationScale(), scale);
    }

    view()->textFieldShouldBeginEditing(Field::name);
    EXPECT_FLOAT_EQ(view()->frame().origin.x, TwitterInputView::kKeyboardShift) << "out of the keyboard's way";
    view()->field(Field::name).text = kUser;
    view()->textFieldShouldReturn(Field::name);
    EXPECT_FLOAT_EQ(view()->frame().origin.x, 0);
    type(Field::pass, kPassword);
    view()->onSubmit();
    EXPECT_TRUE(view()->spinning());
    answers();
    EXPECT_TRUE(handler()->credentialsAreGood());
    answers();
    wait(TwitterHandler::kHideTime);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/account/verify_credentials.json");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Basic cGxheWVyOnMzY3JldCBwYXNz");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/statuses/update.json");
    EXPECT_EQ(requests[1].body,
              "status=%23vantor%20Having%20fun%20playing%20Quorbit%20%21%20Check%20it%20out%20%40%20"
              "http%3A%2F%2Fwww.vantor.example%2Fquorbit%20Follow%20the%20devs%20%40vantor_games");
    EXPECT_TRUE(view()->hidden());
    EXPECT_FALSE(view()->spinning());
    EXPECT_FALSE(paused());
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(TwitterHandler::kLoginKey), kUser);
    EXPECT_EQ(stored(TwitterHandler::kPassKey), "none") << "the toggle was off";
    for (const auto& lines : {log.infos(), log.errors()})
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(TwitterTest, InvalidCredentialsShowTheMessageAndKeepThePanelOpen)
{
    server.respond("/account/verify_credentials.json", 401, R"({"error":"Could not authenticate you."})");
    handler()->tweetScore(0);
    wait(1);
    type(Field::name, kUser);
    type(Field::pass, "wrong");
    view()->onSubmit();
    answers();
    EXPECT_FALSE(handler()->credentialsAreGood());
    EXPECT_FALSE(view()->element("invalid").hidden);
    EXPECT_FALSE(view()->spinning());
    EXPECT_FALSE(view()->hidden());
    EXPECT_TRUE(paused());

    // Another try hides the message while it checks.
    server.respond("/account/verify_credentials.json", 200, R"({"screen_name":"player"})");
    view()->onSubmit();
    EXPECT_TRUE(view()->element("invalid").hidden);
    answers();
    EXPECT_TRUE(handler()->credentialsAreGood());
}

TEST_F(TwitterTest, ARememberedPasswordIsStoredSealedAndComesBack)
{
    handler()->tweetScore(0);
    const KxPoint toggle = KxPointMake(302, 0.76f * 320);
    view()->touchesEnded(toggle);
    EXPECT_TRUE(handler()->rememberPass());
    EXPECT_FALSE(view()->element("toggleYes").hidden);
    EXPECT_TRUE(view()->element("toggleNo").hidden);
    type(Field::name, kUser);
    type(Field::pass, kPassword);
    view()->onSubmit();

    const KxValue sealed = platform::UserDefaults::standardUserDefaults().objectForKey(TwitterHandler::kPassKey);
    ASSERT_TRUE(sealed.isData());
    const auto& bytes = sealed.dataValue();
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kPassword.begin(), kPassword.end()), bytes.end());
    answers();
    answers();
    wait(1);

    // The next start reads them back into the fields.
    platform::Thread::waitForDetachedThreads();
    TwitterHandler::purgeSingleton();
    platform::UserDefaults::resetStandardUserDefaults();
    handler()->readCredentials();
    EXPECT_EQ(handler()->twitterPassword(), kPassword);
    EXPECT_TRUE(handler()->rememberPass());
    EXPECT_EQ(view()->field(Field::name).text, kUser);
    EXPECT_EQ(view()->field(Field::pass).text, kPassword);

    // Twice on the toggle returns it to where it was.
    view()->touchesEnded(toggle);
    view()->touchesEnded(toggle);
    EXPECT_TRUE(handler()->rememberPass());
    view()->touchesEnded(KxPointMake(10, 10));
    EXPECT_TRUE(handler()->rememberPass()) << "a touch elsewhere changes nothing";
}

TEST_F(TwitterTest, HidingWithTheToggleOffForgetsThePasswordButNotTheUser)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(kUser, TwitterHandler::kLoginKey);
    defaults.setObject(KxValue::Data{1, 2, 3}, TwitterHandler::kPassKey);
    defaults.setBool(false, TwitterHandler::kSaveCredentialsKey);
    handler()->tweetScore(0);
    type(Field::pass, kPassword);
    view()->onBack();
    wait(TwitterHandler::kHideTime);
    EXPECT_TRUE(view()->hidden());
    EXPECT_FALSE(paused());
    EXPECT_EQ(stored(TwitterHandler::kPassKey), "none");
    EXPECT_EQ(stored(TwitterHandler::kSaveCredentialsKey), "none");
    EXPECT_EQ(stored(TwitterHandler::kLoginKey), "set");
    EXPECT_TRUE(view()->field(Field::pass).text.empty());
    EXPECT_EQ(handler()->twitterPassword(), kPassword) << "the handler keeps what it was handed";
}

TEST_F(TwitterTest, FieldsStopAtAHundredCharactersAndSubmitUsesWhatWasHandedOver)
{
    TwitterInputView* panel = view();
    panel->field(Field::name).text = std::string(99, 'a');
    EXPECT_TRUE(panel->textFieldShouldChangeCharacters(Field::name, 0, "b"));
    panel->field(Field::name).text = std::string(100, 'a');
    EXPECT_FALSE(panel->textFieldShouldChangeCharacters(Field::name, 0, "b"));
    EXPECT_TRUE(panel->textFieldShouldChangeCharacters(Field::name, 1, ""));

    LogCapture log;
    panel->textFieldShouldBeginEditing(Field::name);
    panel->field(Field::name).text = kUser;
    panel->onSubmit();
    EXPECT_EQ(log.infos(), std::vector<std::string>{"ELEMENTS STILL MISSING.."}) << "nothing handed over yet";
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace

namespace {

struct RecordingDelegate : TwitterClientDelegate {
    void userInfoReceived(const KxValue&, const std::string& request) override { answered.push_back(request); }
    void requestFailed(const std::string& request, const ServiceError& error) override
    {
        failed.push_back(request);
        codes.push_back(error.code);
    }
    std::vector<std::string> answered;
    std::vector<std::string> failed;
    std::vector<int> codes;
};

TEST_F(TwitterTest, CredentialsGoOnlyOverHttpsOrToThisMachine)
{
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string base;
        bool sent;
    };
    const Case cases[] = {
        {server.baseUrl(), true},
        {"http://localhost:" + port, true},
        {"http://twitter.example.com", false},
        {"HTTP://127.0.0.1.twitter.example.com", false},
        {"http://127.0.0.1@twitter.example.com:" + port, false},
    };
    for (const Case& c : cases) {
        RecordingDelegate delegate;
        TwitterClient client(&delegate, c.base);
        client.setUsernamePassword(kUser, kPassword);
        const size_t before = server.requestCount();
        const std::string request = client.checkUserCredentials();
        answers();
        EXPECT_EQ(server.requestCount() - before, c.sent ? 1u : 0u) << c.base;
        EXPECT_EQ(delegate.answered.size(), c.sent ? 1u : 0u) << c.base;
        EXPECT_EQ(delegate.failed, c.sent ? std::vector<std::string>{} : std::vector<std::string>{request}) << c.base;
    }
}

} // namespace
