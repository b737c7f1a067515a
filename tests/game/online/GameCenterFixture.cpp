/*
 * Sets up and tears down the Game Center fixture. Each test gets fresh folders, a recording sound
 * whose fake clock drives the main run loop, and freshly purged online singletons, since
 * purgeOnline() runs at both ends. answers(), wait(), startAuthenticated() and restart() move the
 * run loop and the service through their steps. storeProgress() and storedQueue() write and read
 * the files as the program would find them.
 */
#include "GameCenterFixture.h"

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "game/levels/FileReader.h"
#include "game/theme/TextureLoader.h"
#include "platform/Folders.h"
#include "platform/KxValue.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

void purgeOnline()
{
    GameCenterHandler::purgeSingleton();
    GameCenterService::purgeSharedService();
    FileReader::purgeSingleton();
    KxDirector::purgeSharedDirector();
    KxTouchDispatcher::purgeSharedDispatcher();
    platform::Overlay::purgeShared();
    platform::UserDefaults::resetStandardUserDefaults();
}

} // namespace

void GameCenterTest::SetUp()
{
    GameTest::SetUp();
    sound_.emplace();
    clock_ = sound_->clock();
    // The folders are set before the purge, so singletons rebuilt afterwards read and write the
    // test's fresh folders.
    platform::setDocumentsFolder(documents_.path());
    platform::setConfigFolder(config_.path());
    purgeOnline();
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
}

void GameCenterTest::TearDown()
{
    KxDirector* director = KxDirector::sharedDirector();
    if (director->runningScene())
        director->end();
    purgeOnline();
    sound_.reset();
    platform::setDocumentsFolder("");
    platform::setConfigFolder("");
    GameTest::TearDown();
}

void GameCenterTest::answers()
{
    // Zero-length runs do what is due now without moving the clock; eight passes let answers that
    // post further work run up to eight steps deep.
    for (int i = 0; i < 8; ++i)
        platform::RunLoop::mainRunLoop().runFor(0);
}

void GameCenterTest::wait(double seconds)
{
    platform::RunLoop::mainRunLoop().runFor(seconds);
    answers();
}

void GameCenterTest::storeProgress(const std::string& identifier, double percent)
{
    const std::string path = documents_.file(GameCenterService::kStateFile);
    KxValue state = KxValue::fromPropertyListFile(path);
    if (!state.isDictionary())
        state = KxValue::Dictionary{{"achievements", KxValue::Dictionary{}}};
    KxValue achievements = state["achievements"];
    achievements.set(identifier, percent);
    state.set("achievements", achievements);
    ASSERT_TRUE(state.writeToFile(path));
}

void GameCenterTest::startAuthenticated()
{
    handler()->initAuthentication();
    answers();
    ASSERT_TRUE(handler()->earnedAchievementCache());
    ASSERT_TRUE(handler()->achievementDescriptionCache());
    responder().clearCalls();
}

void GameCenterTest::restart()
{
    GameCenterHandler::purgeSingleton();
    GameCenterService::purgeSharedService();
    platform::UserDefaults::resetStandardUserDefaults();
    platform::RunLoop::purgeMainRunLoop();
    // The new main run loop gets the same fake clock, so wait() keeps moving the time that the
    // restarted program sees.
    platform::RunLoop::mainRunLoop().setClock(clock_);
}

std::map<std::string, float> GameCenterTest::storedQueue() const
{
    // Reads the file rather than the live defaults, so only what was saved shows; if two entries
    // share an identifier, the one read later wins.
    platform::UserDefaults stored(config_.file(platform::UserDefaults::kFileName));
    std::map<std::string, float> queue;
    for (const auto& [key, entry] : stored.dictionaryForKey(GameCenterHandler::kPendingAchievementsKey))
        queue[entry["identifier"].stringValue()] = entry["percentage"].floatValue();
    return queue;
}
