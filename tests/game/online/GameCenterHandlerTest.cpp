#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameCenterFixture.h"
#include "engine/core/KxDirector.h"
#include "platform/AlertView.h"
#include "platform/UserDefaults.h"
#include "tests/support/LogCapture.h"

namespace {

using Queue = std::map<std::string, float>;
// Stands for a failed network call; failNext hands it to the next call of the named kind.
const ServiceError kOffline{-1009, "The Internet connection appears to be offline."};

TEST_F(GameCenterTest, ReportsGoOutOnlyWhenTheyRaiseTheCachedProgress)
{
    storeProgress(kPack1, 40);
    startAuthenticated();
    struct Case {
        float percent;
        bool sent;
    };
    // With 40 cached, 40 and 30 send nothing; only 40.5 goes out, and it raises the cache to 40.5.
    for (const Case& c : {Case{40, false}, Case{30, false}, Case{40.5f, true}}) {
        responder().clearCalls();
        handler()->submitAchievement(kPack1, c.percent);
        answers();
        EXPECT_EQ(responder().calls().size(), c.sent ? 1u : 0u) << c.percent;
    }
    // The calls were cleared on each pass, so only the last pass's report is left.
    EXPECT_EQ(responder().calls(), std::vector<std::string>{std::string("reportAchievement ") + kPack1 + " 40.5"});
    EXPECT_DOUBLE_EQ(service().progress().at(kPack1), 40.5);

    // An identifier the cache lacks is made and reported, even at 0 %.
    responder().clearCalls();
    handler()->submitAchievement(kPack2, 0);
    answers();
    EXPECT_EQ(responder().calls(), std::vector<std::string>{std::string("reportAchievement ") + kPack2 + " 0"});
}

TEST_F(GameCenterTest, AReportForACompletedAchievementSendsNothingAndDropsItsPendingEntry)
{
    storeProgress(kPack1, 100);
    startAuthenticated();
    // The pending 70 is dropped because Game Center already holds 100 for this achievement.
    handler()->addAchievementToPendingAchievements({kPack1, 70});
    handler()->submitAchievement(kPack1, 100);
    answers();
    EXPECT_TRUE(responder().calls().empty());
    EXPECT_EQ(*handler()->pendingAchievements(), Queue{});
}

TEST_F(GameCenterTest, WithoutACacheTheFirstReportLoadsItAndTheOthersWaitInTheQueue)
{
    handler()->setGameCenterSupported(true);
    service().authenticate([](const auto&) {});
    answers();
    responder().clearCalls();
    // With no cache yet, the first report starts loadAchievements and waits for it, while the
    // second is queued and saved at once.
    handler()->submitAchievement(kPack1, 50);
    handler()->submitAchievement(kPack2, 60);
    EXPECT_EQ(responder().calls(), std::vector<std::string>{"loadAchievements"});
    EXPECT_EQ(storedQueue(), (Queue{{kPack2, 60}}));

    answers();
    EXPECT_EQ(responder().count(std::string("reportAchievement ") + kPack1 + " 50"), 1u) << "sent at once";
    EXPECT_EQ(responder().count(std::string("reportAchievement ") + kPack2 + " 60"), 0u);
    // The queue goes out 2.0 s after the cache arrives: nothing at 1.9 s, once at 2.0 s.
    wait(1.9);
    EXPECT_EQ(responder().count(std::string("reportAchievement ") + kPack2 + " 60"), 0u);
    wait(0.1);
    EXPECT_EQ(responder().count(std::string("reportAchievement ") + kPack2 + " 60"), 1u) << "the queue 2.0 s later";
    EXPECT_FALSE(handler()->achievementCachingInProgress());
}

TEST_F(GameCenterTest, TheQueueKeepsTheLargerPercentageAndSavesOnlyAChange)
{
    struct Case {
        float first, second, kept;
    };
    // 80 then 60 keeps 80; 60 then 80 raises the entry to 80 and saves; 60 then 60 keeps 60 and
    // saves nothing.
    for (const Case& c : {Case{80, 60, 80}, Case{60, 80, 80}, Case{60, 60, 60}}) {
        handler()->clearPendingAchievements();
        handler()->addAchievementToPendingAchievements({kPack1, c.first});
        // A change made behind the handler's back shows whether the second add saved.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(GameCenterHandler::kPendingAchievementsKey);
        platform::UserDefaults::standardUserDefaults().synchronize();
        handler()->addAchievementToPendingAchievements({kPack1, c.second});
        EXPECT_EQ(handler()->pendingAchievements()->at(kPack1), c.kept) << c.first << " then " << c.second;
        const bool saved = c.second > c.first;
        EXPECT_EQ(storedQueue(), (saved ? Queue{{kPack1, c.kept}} : Queue{})) << c.first << " then " << c.second;
    }
}

TEST_F(GameCenterTest, AFailedReportIsQueuedStoredAndSentAfterTheNextAuthentication)
{
    startAuthenticated();
    responder().failNext("reportAchievement", kOffline);
    handler()->submitAchievement(kPack1, 30);
    answers();
    EXPECT_EQ(storedQueue(), (Queue{{kPack1, 30}}));

    // The same run: the cache was not raised, so the resend goes out.
    handler()->handleAuthentication();
    answers();
    // Two reports of 30 in all: the one that failed and this resend.
    EXPECT_EQ(responder().count(std::string("reportAchievement ") + kPack1 + " 30"), 2u);
    EXPECT_DOUBLE_EQ(service().progress().at(kPack1), 30);
}

TEST_F(GameCenterTest, AStoredQueueSurvivesARunWithoutAuthenticationAndIsSentInTheNext)
{
    handler()->addAchievementToPendingAchievements({kPack1, 50});
    restart();

    // A run in which Game Center never authenticates, and a report fails.
    responder().failNext("authenticate", kOffline);
    handler()->initAuthentication();
    answers();
    handler()->submitAchievement(kPack2, 70);
    answers();
    // Without authentication the second report joins the queue, and saving writes both entries.
    handler()->savePendingAchievementData();
    EXPECT_EQ(storedQueue(), (Queue{{kPack1, 50}, {kPack2, 70}}));
    EXPECT_TRUE(service().progress().empty());

    restart();
    handler()->initAuthentication();
    answers();
    // After the next authentication, both stored entries go out once kPendingResendDelay has
    // passed.
    wait(GameCenterHandler::kPendingResendDelay);
    EXPECT_DOUBLE_EQ(service().progress().at(kPack1), 50);
    EXPECT_DOUBLE_EQ(service().progress().at(kPack2), 70);
    // An entry leaves the queue when a resend finds Game Center holding its value.
    responder().clearCalls();
    handler()->handleAuthentication();
    answers();
    EXPECT_TRUE(responder().calls().empty());
    handler()->savePendingAchievementData();
    EXPECT_EQ(storedQueue(), Queue{});
}

TEST_F(GameCenterTest, BrokenStoredEntriesAreLoggedAndLeftOut)
{
    KxValue queue = KxValue::Dictionary{};
    queue.set("good", KxValue::Dictionary{{"identifier", kPack1}, {"percentage", 20.0}});
    queue.set("no identifier", KxValue::Dictionary{{"percentage", 20.0}});
    queue.set("text", KxValue::Dictionary{{"identifier", kPack2}, {"percentage", "lots"}});
    queue.set("too much", KxValue::Dictionary{{"identifier", kPack2}, {"percentage", 1e9}});
    queue.set("not an entry", 7);
    platform::UserDefaults::standardUserDefaults().setObject(queue, GameCenterHandler::kPendingAchievementsKey);

    // Four bad entries, one error each: no identifier, a text percentage, a percentage too large,
    // and a value that is not a dictionary.
    LogCapture log;
    handler()->handlePendingAchievements();
    EXPECT_EQ(*handler()->pendingAchievements(), (Queue{{kPack1, 20}}));
    EXPECT_EQ(log.errors().size(), 4u);
}

TEST_F(GameCenterTest, WithoutGameCenterNothingIsAskedOfIt)
{
    LogCapture log;
    // With the service unavailable, start-up shows one alert and each later request returns before
    // reaching the service.
    service().setAvailable(false);
    handler()->initAuthentication();
    handler()->submitAchievement(kPack1, 100);
    handler()->handleAuthentication();
    handler()->showAchievements();
    answers();
    EXPECT_TRUE(responder().calls().empty());
    EXPECT_FALSE(handler()->gameCenterSupported());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u) << "the start-up alert, once";
    EXPECT_EQ(platform::AlertView::topAlert()->title(), "Game Center Not Available!");
    EXPECT_EQ(platform::AlertView::topAlert()->message(), "The current device does not support Game Center.");
    EXPECT_EQ(platform::AlertView::topAlert()->buttonTitleAtIndex(0), "OK");
    const auto& lines = log.infos();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GAME CENTER NOT SUPPORTED, returning!"), lines.end());

    // Authentication error 16 switches a supported device off.
    restart();
    responder().failNext("authenticate", {GameCenterService::kErrorNotSupported, "not supported"});
    handler()->initAuthentication();
    answers();
    EXPECT_FALSE(handler()->gameCenterSupported());
}

TEST_F(GameCenterTest, PackPercentagesReportTheNinePackAchievements)
{
    startAuthenticated();
    LogCapture log;
    // Eleven percentages against nine pack achievements: the first nine are reported in order, and
    // the two extra entries each log the line counted below.
    std::vector<float> percentages(11, 10);
    handler()->handlePackPercentage(percentages);
    answers();
    ASSERT_EQ(responder().calls().size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(responder().calls()[i],
                  std::string("reportAchievement ") + GameCenterHandler::kPackAchievements[i] + " 10");
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), "default.. wtf?"), 2);

    // From the progress files: none yet, so every pack is at 0 (the cache is already at 10).
    responder().clearCalls();
    // Each of the nine packs logs its 0, and since 0 does not raise the cached 10, no report goes
    // out.
    handler()->handlePackPercentageAuto();
    answers();
    EXPECT_TRUE(responder().calls().empty());
    EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), "0"), 9);
}

} // namespace

namespace {

TEST_F(GameCenterTest, WithoutAPresenterTheAchievementScreenIsAnAlertClosedByDone)
{
    storeProgress(kPack1, 40.7);
    startAuthenticated();
    // No presenter is set in this fixture, so the screen is an alert listing each achievement with
    // its progress; 40.7 shows as 40%.
    handler()->showAchievements();
    platform::AlertView* screen = platform::AlertView::topAlert();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Achievements");
    EXPECT_EQ(screen->message().substr(0, 36), "Pack 1 Finished: 40%\nPack 2 Finished");
    EXPECT_EQ(screen->buttonTitleAtIndex(0), "Done");
    EXPECT_TRUE(KxDirector::sharedDirector()->isPaused());
    // Done closes the alert, resumes the director and drops the held controller.
    screen->clickButton(0);
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
    EXPECT_FALSE(handler()->gcViewController());
}

} // namespace
