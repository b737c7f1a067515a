/*
 * Tests FacebookHandler's publish flow on top of FacebookService, whose dialogs go to a screen
 * presenter that records each title in screens and keeps its close callback in close, so
 * closeDialog plays the player finishing that dialog. fresh drops the handler, service, overlay
 * and user defaults, deletes the saved state file and writes the API key, secret and server base,
 * which gives a first start. loggedIn logs in (and grants, when asked) once, then rebuilds the
 * handler and service without touching defaults or the state file, so initSession resumes that
 * session. wait runs the main loop for a given time, then once more for zero time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/core/gData.h"
#include "game/online/FacebookHandler.h"
#include "game/online/MakerServer.h"
#include "game/services/FacebookService.h"
#include "game/widgets/ButtonContainer.h"
#include "platform/AlertView.h"
#include "platform/Folders.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"
#include "tests/support/TempDir.h"

namespace {

class FacebookTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The sound recorder is built after GameTest::SetUp and reset before GameTest::TearDown,
        // so it lives only within the test.
        sound.emplace();
        // Documents and config go to temporary folders; TearDown sets them back to "".
        platform::setDocumentsFolder(documents.path());
        platform::setConfigFolder(config.path());
        fresh();
    }
    void TearDown() override
    {
        purge();
        sound.reset();
        platform::setDocumentsFolder("");
        platform::setConfigFolder("");
        GameTest::TearDown();
    }
    static void purge()
    {
        FacebookHandler::purgeSingleton();
        FacebookService::purgeSharedService();
        platform::Overlay::purgeShared();
        platform::UserDefaults::resetStandardUserDefaults();
    }
    // A first start with the settings in place.
    void fresh()
    {
        purge();
        // Without the state file, no session from an earlier case resumes.
        std::filesystem::remove(documents.file(FacebookService::kStateFile));
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject("0123456789abcdef0123456789abcdef", FacebookHandler::kApiKeySetting);
        defaults.setObject("fedcba9876543210fedcba9876543210", FacebookHandler::kSecretSetting);
        defaults.setObject("http://server.test", MakerServer::kBaseSetting);
        // After the purge the shared service is new, so the presenter has to be set again.
        presentScreens();
    }
    void presentScreens()
    {
        client().setScreenPresenter(
            [this](const std::string& title, const std::vector<std::string>&, std::function<void()> closed) {
                screens.push_back(title);
                close = std::move(closed);
            });
    }
    static FacebookService& client() { return FacebookService::sharedService(); }
    static FacebookHandler* handler() { return FacebookHandler::getSingleton(); }
    void wait(double seconds)
    {
        platform::RunLoop::mainRunLoop().runFor(seconds);
        // The zero-length pass runs what became ready at the end of the timed interval.
        platform::RunLoop::mainRunLoop().runFor(0);
    }
    // The player closes the dialog on screen (logs in, grants, posts).
    void closeDialog()
    {
        ASSERT_TRUE(close);
        // close is cleared before it is called, so a dialog opened by the callback can set close
        // again, and a second closeDialog with no new dialog fails the assertion.
        std::exchange(close, nullptr)();
        wait(0);
    }
    // A player who logged in before and, when granted, allowed posting: the session resumes.
    void loggedIn(bool granted)
    {
        handler()->initSession();
        handler()->launchFBLogin();
        closeDialog();
        if (granted) {
            handler()->askForPermission();
            closeDialog();
        }
        // Only the handler and service are dropped; the defaults and state file stay, as on a
        // relaunch.
        FacebookHandler::purgeSingleton();
        FacebookService::purgeSharedService();
        presentScreens();
        // Screens shown while setting up are cleared, so tests count only their own.
        screens.clear();
        handler()->initSession();
        wait(0);
        ASSERT_NE(handler()->myUserID(), FacebookHandler::kNoUser);
        ASSERT_EQ(handler()->userHasPermission(), granted);
    }

    std::optional<RecordedSound> sound;
    TempDir documents;
    TempDir config;
    std::vector<std::string> screens;
    std::function<void()> close;
};

TEST_F(FacebookTest, WithThePermissionGrantedAPublishOpensTheStoryOneSecondLater)
{
    loggedIn(true);
    // With current pack 2 the story is expected to name pack 4.
    gData::getSingleton()->setCurrPack(2);
    handler()->publishToFBWithScore(2);
    // Nothing at 0.99 s, and the dialog at 1.0 s: the story opens exactly one second after the
    // request.
    wait(0.99);
    EXPECT_TRUE(screens.empty());
    wait(0.01);
    EXPECT_EQ(screens, std::vector<std::string>{"Publish this story?"});
    // Once the publish dialog is showing, the attempt no longer counts as under way.
    EXPECT_FALSE(handler()->actionsAlreadyTakingPlace());
    closeDialog();
    ASSERT_EQ(client().posts().size(), 1u);
    const FacebookService::Post& post = client().posts()[0];
    EXPECT_EQ(post.userMessagePrompt, "Write about anything you like");
    EXPECT_EQ(post.attachment,
              "{\"name\":\"Get Quorbit for iPhone\",\"href\":\"http://www.vantor.example/quorbit\","
              "\"caption\":\"NEW PACK UNLOCKED!\",\"description\":\"I've just unlocked pack 4 ! Think you can beat me?\","
              "\"media\":[{\"type\":\"image\",\"src\":\"http://server.test/FB_assets/logo_Quorbit75.png\","
              "\"href\":\"http://www.vantor.example/quorbit\"}],"
              "\"properties\":{\"follow the devs on of this game on twitter\":{\"text\":\"@vantor_games\","
              "\"href\":\"http://twitter.com/vantor_games\"}}}");
    EXPECT_EQ(post.actionLinks,
              "[{\"text\":\"Become a Fan of Vantor\", \"href\":\"http://www.facebook.com/vantorgames\"}]");

    // attachmentForPack(6) is expected to give the special-pack text and a differently worded
    // property key.
    const std::string special = FacebookHandler::attachmentForPack(4 + 2);
    EXPECT_NE(special.find("\"description\":\"I've unlocked the SPECIAL pack in Quorbit!\""), std::string::npos);
    EXPECT_NE(special.find("\"follow the devs of this game on twitter\""), std::string::npos);
}

TEST_F(FacebookTest, LoggedOutEachTickTakesOneStepFromTheLogInToTheStory)
{
    // Logged out, each one-second tick takes a single step: log-in dialog, permission dialog, then
    // the story.
    handler()->initSession();
    handler()->publishToFBWithScore(0);
    wait(1);
    EXPECT_EQ(screens, std::vector<std::string>{"Log in to Facebook"});
    wait(1);
    // No new screen appears while the log-in dialog stays open.
    EXPECT_EQ(screens.size(), 1u) << "waits while the log-in dialog is open";
    closeDialog();
    // Closing the log-in sends the permission query for the local user id.
    EXPECT_EQ(client().responder().calls().back(),
              "request select status_update from permissions where uid == " +
                  std::to_string(FacebookService::kLocalUserId));
    wait(1);
    EXPECT_EQ(screens.back(), "Request for Permission");
    closeDialog();
    EXPECT_TRUE(handler()->userHasPermission());
    wait(1);
    EXPECT_EQ(screens.back(), "Publish this story?");
    EXPECT_FALSE(handler()->actionsAlreadyTakingPlace());
}

TEST_F(FacebookTest, AnAttemptEndsWhenThePlayerSaysNoOrTheAnswerNeverComes)
{
    struct Case {
        const char* name;
        std::function<void()> refuse;
    };
    const Case cases[] = {
        {"log-in dialog closed",
         [this] {
             // failNext makes the next call of that name fail with the given code and message.
             client().responder().failNext("login", {1, "closed"});
             wait(1);
             closeDialog();
         }},
        {"permission refused",
         [this] {
             handler()->launchFBLogin();
             closeDialog();
             client().responder().failNext("permissionDialog", {1, "cancelled"});
             wait(1);
             closeDialog();
         }},
        {"permission query failed",
         [this] {
             // Set before the log-in, so the permission query sent as the log-in closes is the
             // call that fails.
             client().responder().failNext("request", {-1001, "timed out"});
             handler()->launchFBLogin();
             closeDialog();
         }},
        {"permission query cancelled",
         [this] {
             client().responder().failNext("request", {FacebookService::kRequestCancelled, "cancelled"});
             handler()->launchFBLogin();
             closeDialog();
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a first start, logged out.
        fresh();
        handler()->initSession();
        handler()->publishToFBWithScore(0);
        c.refuse();
        // One more tick lets the handler notice the failure and end the attempt.
        wait(1);
        EXPECT_FALSE(handler()->actionsAlreadyTakingPlace()) << c.name;
        EXPECT_TRUE(client().posts().empty()) << c.name;
        // The next request starts a new attempt.
        handler()->publishToFBWithScore(0);
        EXPECT_TRUE(handler()->actionsAlreadyTakingPlace()) << c.name;
    }
}

TEST_F(FacebookTest, ARequestDuringAnAttemptIsDropped)
{
    loggedIn(true);
    handler()->publishToFBWithScore(0);
    // The second request, at 0.5 s, falls within the first attempt.
    wait(0.5);
    handler()->publishToFBWithScore(0);
    wait(0.5);
    EXPECT_EQ(screens.size(), 1u);
    // Even after three seconds in all, the dropped request shows nothing of its own.
    wait(2);
    EXPECT_EQ(screens.size(), 1u) << "one story for the two requests";
    // The first story's dialog is already showing, which ended that attempt, so this request
    // starts a new one.
    handler()->publishToFBWithScore(0);
    wait(1);
    EXPECT_EQ(screens.size(), 2u);
}

TEST_F(FacebookTest, TheOptionsButtonsFollowTheSessionAndLogOutForgetsTheUser)
{
    loggedIn(true);
    // With no buttons made yet, setCorrectButton leaves loginButton null.
    handler()->setCorrectButton();
    EXPECT_FALSE(handler()->loginButton()) << "nothing until the options screen made them";
    handler()->turnButtonShowingOn();
    handler()->setCorrectButton();
    EXPECT_FALSE(handler()->loginButton()) << "showing switched on, still nothing to show";

    KxRef<KxSpriteBatchNode> sheet = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    KxRef<ButtonContainer> container = ButtonContainer::container();
    // Logged in, the log-in button is hidden and the log-out button shown, at the y passed here.
    handler()->initFBButtonsForManager(sheet.get(), container.get(), KxPointMake(240, 70.4f));
    ASSERT_TRUE(handler()->loginButton());
    EXPECT_TRUE(handler()->loginButton()->hidden());
    EXPECT_FALSE(handler()->logoutButton()->hidden());
    EXPECT_FALSE(handler()->logoutButton()->allowsThemeRefresh());
    EXPECT_FLOAT_EQ(handler()->logoutButton()->myPic()->position().y, 70.4f);

    // Pressed while logged in, the button logs out: the user id goes back to kNoUser and the
    // permission is cleared.
    handler()->handleFBButtonPressed();
    EXPECT_FALSE(handler()->loginButton()->hidden());
    EXPECT_TRUE(handler()->logoutButton()->hidden());
    EXPECT_EQ(handler()->myUserID(), FacebookHandler::kNoUser);
    EXPECT_FALSE(handler()->userHasPermission());

    // Offline, the log-in button only tells what is needed.
    handler()->handleFBButtonPressed();
    ASSERT_TRUE(platform::AlertView::topAlert());
    EXPECT_EQ(platform::AlertView::topAlert()->title(), "Info");
    EXPECT_EQ(platform::AlertView::topAlert()->message(), "An Internet connection is required to connect to Facebook");
    EXPECT_TRUE(screens.empty());
    // Removes the buttons so the container holds none of them after the test.
    container->removeAllButtons();
}

} // namespace
