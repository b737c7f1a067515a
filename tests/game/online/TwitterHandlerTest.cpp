#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/KxDirector.h"
#include "game/online/TwitterHandler.h"
#include "game/screens/PopupLayer.h"
#include "platform/Keyboard.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"
#include "platform/Utf8.h"
#include "tests/game/online/OnlineFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using Field = TwitterInputView::Field;

SDL_Event text(const std::string& typed)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    typed.copy(event.text.text, sizeof event.text.text - 1);
    return event;
}

SDL_Event key(SDL_Keycode code)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

// A key or text event as the window hands it on.
void press(const SDL_Event& event)
{
    platform::Keyboard::shared().handle(event);
}
const std::string kUser = "player";
const std::string kPassword = "s3cret pass";

class TwitterTest : public OnlineTest {
protected:
    explicit TwitterTest(float scale = 1) : OnlineTest(scale) {}
    void SetUp() override
    {
        OnlineTest::SetUp();
        TwitterHandler::purgeSingleton();
        platform::UserDefaults::standardUserDefaults().setObject(server_.baseUrl(), TwitterClient::kBaseSetting);
        server_.respond("/account/verify_credentials.json", 200, R"({"screen_name":"player","id":7})");
        server_.respond("/statuses/update.json", 200, R"({"id":8,"text":"posted"})");
    }
    void TearDown() override
    {
        platform::Thread::waitForDetachedThreads();
        TwitterHandler::purgeSingleton();
        OnlineTest::TearDown();
    }
    static TwitterHandler* handler() { return TwitterHandler::getSingleton(); }
    static TwitterInputView* view() { return handler()->myView(); }
    static TextField* field(Field which) { return view()->field(which); }
    // The player picks the field, types the text and presses Return.
    static void type(Field which, const std::string& text)
    {
        field(which)->becomeFirstResponder();
        field(which)->setText(text);
        field(which)->returnKey();
    }
    // The client's answers arrive.
    static void answers()
    {
        platform::Thread::waitForDetachedThreads();
        platform::RunLoop::mainRunLoop().runFor(0);
    }
    static void wait(double seconds) { platform::RunLoop::mainRunLoop().runFor(seconds); }
    static bool paused() { return KxDirector::sharedDirector()->isPaused(); }
    static bool shown(const char* element) { return view()->element(element)->visible(); }
    static std::string stored(const char* key)
    {
        return platform::UserDefaults::standardUserDefaults().objectForKey(key).isNull() ? "none" : "set";
    }
};

TEST_F(TwitterTest, ValidCredentialsPostTheStatusAndThePanelCloses)
{
    LogCapture log;
    handler()->tweetScore(12);
    EXPECT_FALSE(view()->hidden());
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(view()->presentationScale(), 0.001f);
    // Grows past its size, shrinks below it, then settles: each stage from where the last ended.
    struct Stage {
        double time;
        float end;
    };
    float from = 0.001f;
    for (const Stage& stage : {Stage{TwitterHandler::kGrowTime, 1.2f}, Stage{TwitterHandler::kBounceTime, 0.9f},
                               Stage{TwitterHandler::kBounceTime, 1.0f}}) {
        wait(stage.time / 2);
        EXPECT_NEAR(view()->presentationScale(), (from + stage.end) / 2, 0.06) << "half way to " << stage.end;
        wait(stage.time / 2 + 0.001);
        EXPECT_NEAR(view()->presentationScale(), stage.end, 0.03);
        from = stage.end;
    }
    wait(1);
    EXPECT_FLOAT_EQ(view()->presentationScale(), 1.0f);

    field(Field::name)->becomeFirstResponder();
    EXPECT_TRUE(field(Field::name)->isEditing());
    wait(TwitterInputView::kKeyboardTime / 2);
    EXPECT_NEAR(view()->keyboardShift(), TwitterInputView::kKeyboardShift / 2, 8) << "on its way up";
    wait(TwitterInputView::kKeyboardTime);
    EXPECT_FLOAT_EQ(view()->keyboardShift(), TwitterInputView::kKeyboardShift) << "out of the keyboard's way";
    field(Field::name)->setText(kUser);
    field(Field::name)->returnKey();
    EXPECT_FALSE(field(Field::name)->isEditing());
    wait(TwitterInputView::kKeyboardTime + 0.02);
    EXPECT_FLOAT_EQ(view()->keyboardShift(), 0);
    type(Field::pass, kPassword);
    view()->onSubmit();
    EXPECT_TRUE(view()->spinning());
    answers();
    EXPECT_TRUE(handler()->credentialsAreGood());
    answers();
    wait(TwitterHandler::kHideTime + 0.02);

    const auto requests = server_.requests();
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
    server_.respond("/account/verify_credentials.json", 401, R"({"error":"Could not authenticate you."})");
    handler()->tweetScore(0);
    wait(1);
    type(Field::name, kUser);
    type(Field::pass, "wrong");
    view()->onSubmit();
    answers();
    EXPECT_FALSE(handler()->credentialsAreGood());
    EXPECT_TRUE(shown("invalid"));
    EXPECT_FALSE(view()->spinning());
    EXPECT_FALSE(view()->hidden());
    EXPECT_TRUE(paused());

    // Another try hides the message while it checks.
    server_.respond("/account/verify_credentials.json", 200, R"({"screen_name":"player"})");
    view()->onSubmit();
    EXPECT_FALSE(shown("invalid"));
    answers();
    EXPECT_TRUE(handler()->credentialsAreGood());
}

TEST_F(TwitterTest, ARememberedPasswordIsStoredSealedAndComesBack)
{
    handler()->tweetScore(0);
    const KxPoint toggle = KxPointMake(302, 0.76f * 320);
    view()->touchesEnded(toggle);
    EXPECT_TRUE(handler()->rememberPass());
    EXPECT_TRUE(shown("toggleYes"));
    EXPECT_FALSE(shown("toggleNo"));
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
    EXPECT_EQ(field(Field::name)->text(), kUser);
    EXPECT_EQ(field(Field::pass)->text(), kPassword);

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
    wait(TwitterHandler::kHideTime + 0.02);
    EXPECT_TRUE(view()->hidden());
    EXPECT_FALSE(paused());
    EXPECT_EQ(stored(TwitterHandler::kPassKey), "none");
    EXPECT_EQ(stored(TwitterHandler::kSaveCredentialsKey), "none");
    EXPECT_EQ(stored(TwitterHandler::kLoginKey), "set");
    EXPECT_TRUE(field(Field::pass)->text().empty());
    EXPECT_EQ(handler()->twitterPassword(), kPassword) << "the handler keeps what it was handed";
}

TEST_F(TwitterTest, KeysTypedGoIntoTheTappedFieldUpToAHundredCharacters)
{
    handler()->tweetScore(0);
    wait(1);
    // The user-name field's centre on the landscape screen, then the password field's.
    EXPECT_TRUE(tapOverlay({240, 320 - 156.5f}));
    ASSERT_TRUE(field(Field::name)->isEditing());
    for (const char* keys : {"pla", "yer", "!"})
        press(text(keys));
    press(key(SDLK_BACKSPACE));
    EXPECT_EQ(field(Field::name)->text(), "player");
    EXPECT_TRUE(handler()->twitterUsername().empty()) << "nothing handed over while it is edited";
    press(key(SDLK_RETURN));
    EXPECT_FALSE(field(Field::name)->isEditing());
    EXPECT_EQ(handler()->twitterUsername(), "player");
    EXPECT_FALSE(platform::Keyboard::shared().handle(text("z"))) << "no field takes keys now";

    wait(TwitterInputView::kKeyboardTime + 0.02);
    EXPECT_TRUE(tapOverlay({240, 320 - 207.7f}));
    ASSERT_TRUE(field(Field::pass)->isEditing());
    for (int i = 0; i < 105; ++i)
        press(text("\xc3\xa9"));
    EXPECT_EQ(field(Field::pass)->length(), TwitterInputView::kMaxFieldLength) << "typing stops at 100";
    press(key(SDLK_BACKSPACE));
    EXPECT_EQ(field(Field::pass)->length(), TwitterInputView::kMaxFieldLength - 1) << "deleting is allowed";
    // Tapping the other field (the panel lifted by now) hands this one's text over as its
    // editing ends.
    wait(TwitterInputView::kKeyboardTime + 0.02);
    EXPECT_TRUE(tapOverlay({240, 320 - 156.5f + TwitterInputView::kKeyboardShift}));
    EXPECT_TRUE(field(Field::name)->isEditing());
    EXPECT_EQ(platform::decodeUtf8(handler()->twitterPassword()).size(), 99u);
}

TEST_F(TwitterTest, SubmitUsesWhatTheFieldsHandedOver)
{
    handler()->tweetScore(0);
    LogCapture log;
    field(Field::name)->becomeFirstResponder();
    field(Field::name)->setText(kUser);
    view()->onSubmit();
    EXPECT_EQ(log.infos(), std::vector<std::string>{"ELEMENTS STILL MISSING.."}) << "nothing handed over yet";
    EXPECT_EQ(server_.requestCount(), 0u);
}

// The user-name field's clear button on the lifted panel (its right end, inside the field).
const KxPoint kNameClearButton{327.5f - TextField::kInset - 9.5f, 320 - 156.5f + TwitterInputView::kKeyboardShift};

TEST_F(TwitterTest, TheClearButtonEmptiesTheEditedFieldWhichKeepsTheKeyboard)
{
    handler()->tweetScore(0);
    wait(1);
    TextField* name = field(Field::name);
    EXPECT_FALSE(name->clearButtonShown());
    ASSERT_TRUE(tapOverlay({240, 320 - 156.5f}));
    ASSERT_TRUE(name->isEditing());
    EXPECT_FALSE(name->clearButtonShown()) << "nothing to clear yet";
    press(text("player"));
    EXPECT_TRUE(name->clearButtonShown());
    wait(TwitterInputView::kKeyboardTime + 0.02);

    EXPECT_TRUE(tapOverlay(kNameClearButton));
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(name->isEditing()) << "the field keeps the keyboard";
    EXPECT_FALSE(name->clearButtonShown());
    EXPECT_TRUE(handler()->twitterUsername().empty()) << "nothing handed over";
    press(text("gamer"));
    press(key(SDLK_RETURN));
    EXPECT_EQ(handler()->twitterUsername(), "gamer");
    EXPECT_FALSE(name->clearButtonShown()) << "only while editing";

    // A field that is not being edited has no clear button to tap: the tap starts editing it.
    wait(TwitterInputView::kKeyboardTime + 0.02);
    EXPECT_TRUE(tapOverlay({kNameClearButton.x, 320 - 156.5f}));
    EXPECT_TRUE(name->isEditing());
    EXPECT_EQ(name->text(), "gamer");
}

TEST_F(TwitterTest, TheGameUsernameGoesIntoTheTextFieldWhenThereIsOne)
{
    platform::UserDefaults::standardUserDefaults().setObject(std::string("gamer"), TwitterHandler::kGameUsernameKey);
    handler()->loadUsername();
    EXPECT_EQ(handler()->gameUsername(), "gamer");
    KxRef<TextField> box = TextField::fieldWithSize({100, 20}, 12);
    handler()->setTwitterTextField(box.get());
    handler()->loadUsername();
    EXPECT_EQ(box->text(), "gamer");
    handler()->setGameUsername("other");
    handler()->insertUsernameIntoTextBox();
    EXPECT_EQ(box->text(), "other");
}

TEST_F(TwitterTest, AnswersOfOtherKindsAreOnlyLogged)
{
    handler()->tweetScore(0);
    view()->startSpinner();
    LogCapture log;
    handler()->miscInfoReceived(KxValue::Dictionary{}, "7");
    handler()->directMessagesReceived(KxValue::Array{}, "8");
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"twitter: misc info received for request 7",
                                                     "twitter: direct messages received for request 8"}));
    EXPECT_TRUE(view()->spinning());
    EXPECT_FALSE(view()->hidden());
}

TEST_F(TwitterTest, AfterCleanupThePanelHasNoFieldsAndStillOpensAndCloses)
{
    handler()->tweetScore(0);
    wait(1);
    type(Field::name, kUser);
    field(Field::pass)->becomeFirstResponder();
    view()->cleanup();
    EXPECT_EQ(field(Field::name), nullptr);
    EXPECT_EQ(field(Field::pass), nullptr);
    EXPECT_EQ(platform::Keyboard::shared().responder(), nullptr);
    wait(TwitterInputView::kKeyboardTime + 0.02);
    tapOverlay({240, 320 - 207.7f + TwitterInputView::kKeyboardShift});
    EXPECT_EQ(platform::Keyboard::shared().responder(), nullptr) << "no field takes the keyboard";
    view()->onBack();
    wait(TwitterHandler::kHideTime + 0.02);
    EXPECT_TRUE(view()->hidden());
    handler()->readCredentials();
    handler()->tweetScore(0);
    EXPECT_FALSE(view()->hidden());
}

TEST_F(TwitterTest, ANewPanelTakesTheShownOnesPlaceOverTheGame)
{
    handler()->tweetScore(0);
    KxRef<OverlayHostView> oldHost(handler()->hostView());
    auto panel = TwitterInputView::viewWithFrame(KxRectMake(0, 0, TwitterInputView::kWidth, TwitterInputView::kHeight));
    handler()->setMyView(panel.get());
    EXPECT_FALSE(oldHost->isInOverlay()) << "the old panel stays over the game no more";
    handler()->tweetScore(0);
    EXPECT_EQ(view(), panel.get());
    EXPECT_FALSE(panel->hidden());
    ASSERT_TRUE(handler()->hostView());
    EXPECT_TRUE(handler()->hostView()->isInOverlay());
    EXPECT_EQ(panel->parent(), handler()->hostView()->rootNode());
}

class TwitterDrawingTest : public TwitterTest, public testing::WithParamInterface<float> {
protected:
    TwitterDrawingTest() : TwitterTest(GetParam()) {}
};

TEST_P(TwitterDrawingTest, ThePanelWithTypedCredentialsAndTheToggleOn)
{
    data()->popupLayer()->onTwitter();
    wait(1);
    tapOverlay({240, 320 - 156.5f});
    press(text("player"));
    press(key(SDLK_RETURN));
    wait(1);
    tapOverlay({240, 320 - 207.7f});
    press(text("s3cret"));
    press(key(SDLK_RETURN));
    wait(1);
    tapOverlay({302, 320 - 243.2f});
    wait(1);
    ASSERT_TRUE(handler()->rememberPass());
    gl->surface().bind();
    glClearColor(0.3f, 0.6f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(matchesGolden("game/twitter_panel_scale" + std::to_string(int(GetParam())), screenWithOverlay()));

    // Editing the user name again: the panel lifted, the field with its caret and clear button.
    tapOverlay({240, 320 - 156.5f});
    wait(1);
    ASSERT_TRUE(field(Field::name)->clearButtonShown());
    gl->surface().bind();
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(
        matchesGolden("game/twitter_panel_editing_scale" + std::to_string(int(GetParam())), screenWithOverlay()));
}

INSTANTIATE_TEST_SUITE_P(Scales, TwitterDrawingTest, testing::Values(1.0f, 2.0f),
                         [](const testing::TestParamInfo<float>& info) { return "scale" + std::to_string(int(info.param)); });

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
    const std::string port = std::to_string(server_.port());
    struct Case {
        std::string base;
        bool sent;
    };
    const Case cases[] = {
        {server_.baseUrl(), true},
        {"http://localhost:" + port, true},
        {"http://twitter.example.com", false},
        {"HTTP://127.0.0.1.twitter.example.com", false},
        {"http://127.0.0.1@twitter.example.com:" + port, false},
    };
    for (const Case& c : cases) {
        RecordingDelegate delegate;
        TwitterClient client(&delegate, c.base);
        client.setUsernamePassword(kUser, kPassword);
        const size_t before = server_.requestCount();
        const std::string request = client.checkUserCredentials();
        answers();
        EXPECT_EQ(server_.requestCount() - before, c.sent ? 1u : 0u) << c.base;
        EXPECT_EQ(delegate.answered.size(), c.sent ? 1u : 0u) << c.base;
        EXPECT_EQ(delegate.failed, c.sent ? std::vector<std::string>{} : std::vector<std::string>{request}) << c.base;
    }
}

} // namespace
