#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxLayer.h"
#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxContentScale.h"
#include "game/app/PlayerFileAlert.h"
#include "game/app/QuorbitPrototypeAppDelegate.h"
#include "game/app/ScriptRunner.h"
#include "game/app/Settings.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/levels/ProgressFile.h"
#include "game/online/FacebookHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/NewsHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/screens/MenuScene.h"
#include "game/services/FacebookService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "game/sound/soundManager.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/LoadingOverlay.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Folders.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/Overlay.h"
#include "platform/ReadFile.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"
#include "tests/game/support/ScopedDebugLevel.h"
#include "tests/support/FileOpenCounter.h"
#include "tests/support/HeldToPermissions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PropertyListFixtures.h"
#include "tests/support/ScopedMaxFileSize.h"
#include "tests/support/TempDir.h"

namespace {

void purgeAll()
{
    // The news download a run started ends before anything it posts to goes.
    platform::Thread::waitForDetachedThreads();
    NewsHandler::purgeSingleton();
    platform::Overlay::purgeShared();
    GameCenterHandler::purgeSingleton();
    GameCenterService::purgeSharedService();
    OpenFeintHandler::purgeSingleton();
    SocialGamingService::purgeSharedService();
    FacebookHandler::purgeSingleton();
    FacebookService::purgeSharedService();
    gData::purgeSingleton();
    soundManager::purgeSingleton();
    AnimationsManager::purgeSingleton();
    TextureLoader::purgeSingleton();
    FileReader::purgeSingleton();
    KxDirector::purgeSharedDirector();
    KxActionManager::purgeSharedManager();
    KxScheduler::purgeSharedScheduler();
    KxTouchDispatcher::purgeSharedDispatcher();
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
    platform::UserDefaults::resetStandardUserDefaults();
    platform::RunLoop::purgeMainRunLoop();
    kxContentScaleFactor = 1;
}

bool sheetsLoaded()
{
    return KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("factory_menu_background.png") &&
           KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("infoWindow.png");
}

size_t indexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// The game started headless on the fake clock, as `quorbit --headless --script` starts it,
// in fresh folders that outlive one run, so that a second run is a restart.
struct StartupTest : testing::Test {
    TempDir documents;
    TempDir config;
    // The settings folder of a run when it is not config.
    std::string configFolder;
    std::string previousResources;
    std::vector<std::pair<double, std::function<void()>>> probes;
    // The delegate of the run in progress.
    QuorbitPrototypeAppDelegate* game = nullptr;

    void SetUp() override
    {
        purgeAll();
        previousResources = platform::Bundle::mainBundle().resourcePath();
        platform::Bundle::mainBundle().setResourcePath(std::string(KX_BINARY_DIR) + "/resources");
    }
    void TearDown() override
    {
        purgeAll();
        platform::Bundle::mainBundle().setResourcePath(previousResources);
        platform::setDocumentsFolder("");
        platform::setConfigFolder("");
        platform::Screen::mainScreen().setScale(1);
    }

    // Runs the game with the script; each probe runs at its time on the game's clock.
    int play(const std::string& text, int scale = 1)
    {
        std::string error;
        std::optional<Script> script = Script::parse(text, "startup.txt", error);
        EXPECT_TRUE(script) << error;
        platform::Options options;
        options.headless = true;
        options.scale = scale;
        options.documentsFolder = documents.path();
        options.configFolder = configFolder.empty() ? config.path() : configFolder;
        QuorbitPrototypeAppDelegate delegate;
        game = &delegate;
        ScriptRunner runner(std::move(*script), delegate);
        platform::Application application(options, std::make_shared<platform::FakeClock>());
        int probe = 0;
        for (auto& [time, check] : probes)
            platform::RunLoop::mainRunLoop().performSelector(&probes, "probe" + std::to_string(probe++), check, time);
        EXPECT_EQ(application.run(runner), 0);
        probes.clear();
        game = nullptr;
        const int status = runner.end();
        purgeAll();
        return status;
    }

    // Starts the game twice: each start reads the settings file without an error, and the
    // settings folder holds that file alone.
    void startTwiceSettingNothingAside()
    {
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            LogCapture log;
            ASSERT_EQ(play("wait 0.5\n"), 0);
            EXPECT_FALSE(log.hasError("Property list"));
            for (const auto& entry : std::filesystem::directory_iterator(config.path()))
                EXPECT_EQ(entry.path().filename(), platform::UserDefaults::kFileName);
        }
    }
};

TEST_F(StartupTest, LoadsInStagesThenRunsTheMenuAndShowsTheFirstScreen)
{
    probes = {
        {0.01,
         [] {
             EXPECT_FALSE(sheetsLoaded());
             ASSERT_TRUE(gData::getSingleton()->currTheme());
             EXPECT_EQ(gData::getSingleton()->currTheme()->themeId(), kThemeIdFactory);
         }},
        {0.06,
         [] {
             EXPECT_TRUE(sheetsLoaded());
             EXPECT_EQ(AnimationsManager::getSingleton()->count(), 0u);
             EXPECT_TRUE(soundManager::getSingleton()->systemSounds().empty());
             EXPECT_FALSE(gData::getSingleton()->gameScene());
             EXPECT_FALSE(gData::getSingleton()->menuScene());
         }},
        {0.15,
         [] {
             gData* data = gData::getSingleton();
             EXPECT_GT(AnimationsManager::getSingleton()->count(), 0u);
             EXPECT_FALSE(soundManager::getSingleton()->systemSounds().empty());
             ASSERT_TRUE(data->loadingOverlay());
             EXPECT_EQ(KxDirector::sharedDirector()->notificationNode(), data->loadingOverlay());
             EXPECT_FALSE(data->loadingOverlay()->visible());
             EXPECT_TRUE(data->gameScene());
             EXPECT_TRUE(data->gameLayer());
             EXPECT_TRUE(data->menuScene());
             EXPECT_TRUE(data->popupLayer());
             EXPECT_EQ(KxDirector::sharedDirector()->runningScene(), data->menuScene());
             EXPECT_EQ(data->currScene(), data->menuScene());
             EXPECT_TRUE(data->tutorialAllowed());
             EXPECT_EQ(data->skipCount(), 4);
         }},
    };
    LogCapture log;
    const std::string shot = documents.file("first.png");
    ASSERT_EQ(play("wait 1\nexpect-scene MenuScene\nshot " + shot + "\n"), 0);

    const std::vector<std::string>& lines = log.infos();
    const std::vector<std::string> order = {
        "APP LOADING...",
        "applicationDidFinishLaunching COMPLETE!",
        "animations",
        "sounds",
        "loading internals...",
        "loading internals...DONE",
        "scenes",
        "Initializing GameScene FINISHED",
        "OPTIONS WERE NOT PREVIOUSLY SAVED! setting default values",
        "APP LOADING...DONE",
        std::string("SENDING ACHIEVEMENT : ") + QuorbitPrototypeAppDelegate::kStartupAchievement,
    };
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_LT(indexOf(lines, order[i]), lines.size()) << order[i];
        if (i > 0) {
            EXPECT_LT(indexOf(lines, order[i - 1]), indexOf(lines, order[i])) << order[i];
        }
    }

    // The menu background of the factory theme fills the first screen.
    const platform::Image first = platform::Image::fromFile(shot);
    ASSERT_EQ(first.width(), 480);
    ASSERT_EQ(first.height(), 320);
    int dark = 0;
    for (int y = 0; y < 320; y += 16)
        for (int x = 0; x < 480; x += 16)
            dark += first.pixel(x, y)[0] + first.pixel(x, y)[1] + first.pixel(x, y)[2] < 10;
    EXPECT_LT(dark, 20);
}

// Before anything loads, the launch picture is drawn at the screen's full size and shown; no
// other frame comes until the first loading stage shows it again.
TEST_F(StartupTest, TheLaunchPictureIsTheFirstFrameAtEitherScale)
{
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const platform::Image picture = platform::Image::fromFile(std::string(KX_BINARY_DIR) + "/resources/" +
                                                                  (scale == 2 ? "Default@2x.png" : "Default.png"));
        ASSERT_FALSE(picture.isNull());
        const auto firstFrame = [&picture] {
            EXPECT_EQ(platform::Application::sharedApplication()->presentedFrames(), 1u);
            const platform::Surface* surface = KxDirector::sharedDirector()->openGLView()->renderer()->surface();
            ASSERT_EQ(surface->width(), picture.width());
            ASSERT_EQ(surface->height(), picture.height());
            const std::vector<uint8_t> shown = surface->readPixels();
            int differing = 0;
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7)
                    for (int c = 0; c < 3; ++c)
                        differing += std::abs(int(shown[(size_t(y) * picture.width() + x) * 4 + c]) -
                                              int(picture.pixel(x, y)[c])) > 8;
            EXPECT_EQ(differing, 0);
        };
        probes = {{0, firstFrame}, {0.049, firstFrame}};
        ASSERT_EQ(play("wait 0.2\n", scale), 0);
    }
}

TEST_F(StartupTest, SettingsSurviveARestart)
{
    ASSERT_EQ(play("wait 0.5\n"), 0);
    {
        platform::UserDefaults defaults(platform::configFolder() + "/" + platform::UserDefaults::kFileName);
        EXPECT_TRUE(defaults.objectForKey(Settings::kSkipCount).isInteger()) << "saved at termination";
        EXPECT_TRUE(defaults.boolForKey(Settings::kTutorialPopupEnabled));
    }

    // The player turns sound off, sets the volume to 0.3 and spends three skips.
    probes = {{0.5, [] {
                   gData::getSingleton()->setOptionsSaved(true);
                   soundManager::getSingleton()->setSoundEnabled(false);
                   soundManager::getSingleton()->setGlobalMusicVolume(0.3f);
                   gData::getSingleton()->setSkipUsed(true);
                   gData::getSingleton()->setSkipCount(1);
               }}};
    ASSERT_EQ(play("wait 1\n"), 0);

    probes = {{0.2, [] {
                   EXPECT_FALSE(soundManager::getSingleton()->soundEnabled());
                   EXPECT_FLOAT_EQ(soundManager::getSingleton()->globalMusicVolume(), 0.3f);
                   EXPECT_EQ(gData::getSingleton()->skipCount(), 1);
                   EXPECT_TRUE(gData::getSingleton()->tutorialAllowed());
               }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

// A settings file of 262,143 elements gains the game's own keys when it is saved at exit, and
// still reads at the next start: nothing is set aside.
TEST_F(StartupTest, ALargeSettingsFileSurvivesTwoStarts)
{
    const std::string file = config.file(platform::UserDefaults::kFileName);
    KxValue settings;
    settings.set("kept", KxValue::Array(262142, true));
    ASSERT_TRUE(settings.writeToFile(file));
    startTwiceSettingNothingAside();
    const KxValue saved = KxValue::fromPropertyListFile(file);
    EXPECT_EQ(saved["kept"].size(), 262142u);
    EXPECT_TRUE(saved[Settings::kSkipCount].isInteger());
}

// The largest file a loader takes, lowered from 256 MiB (above every resource the game loads),
// so that settings past it stay small.
constexpr size_t kLoweredFileLimit = size_t(2) << 20;

// Settings of 60,000 references to one 24-character string, whose XML would pass the largest
// file a loader takes, are saved at exit in binary, and read at the next start: nothing is set
// aside.
TEST_F(StartupTest, SettingsWhoseXmlWouldPassTheFileLimitSurviveTwoStarts)
{
    const std::string file = config.file(platform::UserDefaults::kFileName);
    KxValue settings;
    settings.set("kept", KxValue::Array(60000, std::string(24, 'k')));
    ASSERT_GT(settings.toPropertyList(KxValue::Format::Xml).size(), kLoweredFileLimit);
    ScopedMaxFileSize lowered(kLoweredFileLimit);
    ASSERT_TRUE(settings.writeToFile(file));
    startTwiceSettingNothingAside();
    const std::optional<std::vector<uint8_t>> bytes = platform::readFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 8), "bplist00");
    const KxValue saved = KxValue::fromPropertyList(*bytes);
    EXPECT_EQ(saved["kept"], settings["kept"]);
    EXPECT_TRUE(saved[Settings::kSkipCount].isInteger());
}

// Settings of which no list reads back are not saved: the player's file, 25,000 two-byte
// references to one 100-character string, stays as it was, and each start says once that they
// are too large (the folder could be written). Shared, the references take more memory to read
// than a list of their size may; each written again, the list passes the largest file a loader
// takes, and so would its XML.
TEST_F(StartupTest, SettingsOfWhichNoListReadsBackAreSaidNotSavedAndTheFileKept)
{
    const std::string file = config.file(platform::UserDefaults::kFileName);
    const std::string list =
        fixtures::binaryList({"\xd1" + fixtures::ref(1) + fixtures::ref(3), "\x54kept",
                              "\x5f\x10\x64" + std::string(100, 'k'), fixtures::arrayOfReferences(25000, 2)});
    std::ofstream(file, std::ios::binary) << list;
    ScopedMaxFileSize lowered(kLoweredFileLimit);
    const std::string message = "Your settings are too large to be saved in a form the game can read back. You can "
                                "play on, but changes to them will be lost when the game ends.";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        probes = {{0.8, [&] {
                       const auto alerts = platform::AlertView::visibleAlerts();
                       ASSERT_EQ(alerts.size(), 1u);
                       EXPECT_EQ(alerts[0]->title(), PlayerFileAlert::kSettingsUnsavedTitle);
                       EXPECT_EQ(alerts[0]->message(), message);
                       EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey("kept").size(), 25000u);
                       alerts[0]->clickButton(0);
                   }}};
        LogCapture log;
        ASSERT_EQ(play("wait 1\n"), 0);
        EXPECT_TRUE(log.hasError("no list of it reads back"));
        std::ifstream kept(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), list);
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    }
}

// The alert says why the file could not be read, as the log line that names the file does.
TEST_F(StartupTest, ADamagedSettingsFileIsKeptAsideAndThePlayerToldOnce)
{
    const std::string file = config.file(platform::UserDefaults::kFileName);
    const std::string damage = "<plist><dict><key>theme";
    std::ofstream(file) << damage;
    std::string reason;
    ASSERT_TRUE(KxValue::fromPropertyList(std::span(reinterpret_cast<const uint8_t*>(damage.data()), damage.size()),
                                          reason)
                    .isNull());
    ASSERT_FALSE(reason.empty());
    probes = {{0.3, [&] {
                   platform::AlertView* alert = platform::AlertView::topAlert();
                   ASSERT_NE(alert, nullptr);
                   EXPECT_EQ(alert->title(), "Settings damaged");
                   EXPECT_EQ(alert->message(), "Your settings file defaults.plist in " +
                                                   PlayerFileAlert::shownFolderBesideReason(config.path(), reason) +
                                                   " could not be read: " + reason +
                                                   ". It is kept there as defaults.plist.corrupt, "
                                                   "and the settings start again.");
                   alert->clickButton(0);
               }}};
    LogCapture log;
    ASSERT_EQ(play("wait 0.5\nexpect-scene MenuScene\n"), 0);
    EXPECT_TRUE(log.hasError(file + " is damaged: " + reason + "; kept as " + file + ".corrupt"));
    std::ifstream aside(file + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "<plist><dict><key>theme");

    probes = {{0.3, [] { EXPECT_EQ(platform::AlertView::topAlert(), nullptr); }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

TEST_F(StartupTest, SettingsThatCannotBeSavedAreSaidOnceAndThePlayGoesOn)
{
    const std::pair<const char*, std::function<std::string()>> folders[] = {
        {"read-only",
         [&] {
             std::filesystem::permissions(config.path(), std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
             return config.path();
         }},
        {"a plain file in its place",
         [&] {
             std::ofstream(config.file("plain")) << "not a folder";
             return config.file("plain/quorbit");
         }},
    };
    for (const auto& [what, make] : folders) {
        SCOPED_TRACE(what);
        configFolder = make();
        const std::string message = "Your settings cannot be saved in " + PlayerFileAlert::shownFolder(configFolder) +
                                    ". You can play on, but changes to them will be lost when the game ends.";
        probes = {{0.8,
                   [&] {
                       const auto alerts = platform::AlertView::visibleAlerts();
                       ASSERT_EQ(alerts.size(), 1u);
                       EXPECT_EQ(alerts[0]->title(), PlayerFileAlert::kSettingsUnsavedTitle);
                       EXPECT_EQ(alerts[0]->message(), message);
                       // The player picks a theme: that cannot be saved either, and is not said again.
                       Settings::saveSelectedTheme(platform::UserDefaults::standardUserDefaults(), kThemeIdDoodle);
                   }},
                  {0.9, [] {
                       const auto alerts = platform::AlertView::visibleAlerts();
                       ASSERT_EQ(alerts.size(), 1u);
                       alerts[0]->clickButton(0);
                   }}};
        {
            HeldToPermissions held;
            EXPECT_EQ(play("wait 1\nexpect-scene MenuScene\n"), 0);
        }
        EXPECT_FALSE(std::filesystem::exists(configFolder + "/" + platform::UserDefaults::kFileName));
        std::filesystem::permissions(config.path(), std::filesystem::perms::owner_all);
    }
    configFolder.clear();
}

TEST_F(StartupTest, AnUnknownThemeIdReadsAsFactory)
{
    {
        platform::setConfigFolder(config.path());
        platform::UserDefaults defaults(platform::configFolder() + "/" + platform::UserDefaults::kFileName);
        defaults.setInteger(7, Settings::kSelectedTheme);
        defaults.synchronize();
    }
    probes = {{0.2, [] { EXPECT_EQ(gData::getSingleton()->currTheme()->themeId(), kThemeIdFactory); }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

// A settings file edited by hand to hold only what its editor changed: the options left out
// take their defaults in play, and the game saves them so.
TEST_F(StartupTest, SettingsLeftOutOfAHandEditedFileTakeTheirDefaults)
{
    const std::string file = config.file(platform::UserDefaults::kFileName);
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        << "<key>setting_options_saved</key><true/><key>setting_sound_enabled</key><false/>"
                        << "<key>setting_skip_used</key><true/></dict></plist>\n";
    probes = {{0.2, [] {
                   EXPECT_FALSE(soundManager::getSingleton()->soundEnabled());
                   EXPECT_FLOAT_EQ(soundManager::getSingleton()->globalMusicVolume(), 1.0f);
                   EXPECT_TRUE(gData::getSingleton()->tutorialAllowed());
                   EXPECT_EQ(gData::getSingleton()->skipCount(), 4);
               }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
    const platform::UserDefaults saved(file);
    EXPECT_FALSE(saved.objectForKey(Settings::kSoundEnabled).boolValue());
    EXPECT_EQ(saved.objectForKey(Settings::kMusicVolume).doubleValue(), 1.0);
    EXPECT_EQ(saved.objectForKey(Settings::kTutorialPopupEnabled), KxValue(true));
    EXPECT_EQ(saved.objectForKey(Settings::kSkipCount), KxValue(int64_t(4)));
}

TEST_F(StartupTest, DoubleResolutionScreensDrawAtScaleTwo)
{
    probes = {{0.2, [] {
                   EXPECT_TRUE(gData::getSingleton()->retinaEnabled());
                   EXPECT_EQ(kxContentScaleFactor, 2);
               }}};
    LogCapture log;
    ASSERT_EQ(play("wait 0.5\n", 2), 0);
    EXPECT_LT(indexOf(log.infos(), "Setting scale factor to 2"), log.infos().size());
}

TEST_F(StartupTest, TheLifeCyclePausesSavesAndPassesPushEventsOn)
{
    {
        platform::setConfigFolder(config.path());
        platform::UserDefaults defaults(platform::configFolder() + "/" + platform::UserDefaults::kFileName);
        defaults.setObject("0a1b2c3d4e", platform::Application::kPushTokenKey);
        defaults.synchronize();
    }
    LogCapture log;
    probes = {{0.3, [this, &log] {
                   platform::Application& application = *platform::Application::sharedApplication();
                   log.clear();
                   game->applicationWillResignActive(application);
                   game->applicationWillResignActive(application);
                   EXPECT_TRUE(KxDirector::sharedDirector()->isPaused());
                   EXPECT_EQ(std::count(log.infos().begin(), log.infos().end(), "SAVING CONTINUE VALUES PACK/LEV (0/0)"), 2);
                   game->applicationDidBecomeActive(application);
                   EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
                   game->applicationSignificantTimeChange();
                   EXPECT_TRUE(KxDirector::sharedDirector()->nextDeltaTimeZero());
                   application.receiveRemoteNotification(KxValue::Dictionary{});
                   EXPECT_LT(indexOf(log.infos(), "application:DidReceiveRemoteNotification:"), log.infos().size());
               }}};
    probes.push_back({0.01, [&log] { EXPECT_LT(indexOf(log.infos(), "TOKEN : 0a1b2c3d4e"), log.infos().size()); }});
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

// The play layer lives for the whole run: the clean-up of the game state when the game ends
// releases it.
TEST_F(StartupTest, ThePlayLayerIsReleasedWhenTheGameStateIsCleanedUpAtTheEnd)
{
    ScopedDebugLevel debug(1);
    LogCapture log;
    ASSERT_EQ(play("wait 0.5\n"), 0);
    const std::vector<std::string>& lines = log.infos();
    const size_t cleanup = indexOf(lines, "gD CLEANUP");
    const size_t release = indexOf(lines, "GAME LAYER DEALLOC");
    const size_t released = indexOf(lines, "GAME LAYER DEALLOC ENDED");
    ASSERT_LT(released, lines.size());
    EXPECT_LT(cleanup, release);
    EXPECT_LT(release, released);
    EXPECT_LT(released, indexOf(lines, "gD CLEANUP ENDED"));
}

// The dialog's "no more tutorial" reaches the settings at the next save; the progress-file
// reader's own flag is kept too but start-up does not read it.
TEST_F(StartupTest, TurningTheTutorialOffIsSavedWhenTheGameGoesInactive)
{
    probes = {{0.3, [this] {
                   FileReader::getSingleton()->switchTutorialTo(false);
                   gData::getSingleton()->setTutorialAllowed(false);
                   game->applicationWillResignActive(*platform::Application::sharedApplication());
                   const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
                   EXPECT_FALSE(defaults.boolForKey(Settings::kTutorialPopupEnabled));
                   EXPECT_TRUE(defaults.objectForKey(Settings::kTutorialAllowed).isBool());
                   EXPECT_FALSE(defaults.boolForKey(Settings::kTutorialAllowed));
                   gData::getSingleton()->setTutorialAllowed(true);
                   FileReader::getSingleton()->loadPrefs();
                   EXPECT_FALSE(gData::getSingleton()->tutorialAllowed());
               }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
    // The options were never saved, so the next start takes the default.
    probes = {{0.2, [] { EXPECT_TRUE(gData::getSingleton()->tutorialAllowed()); }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

// The design of a loaded level exports as that level of its pack: same blocks, and the moves
// field's number as the desired moves.
TEST_F(StartupTest, ALoadedLevelExportsAsItsPackEntry)
{
    probes = {{0.3, [] {
                   gData* data = gData::getSingleton();
                   data->setCurrPack(0);
                   data->setCurrLevel(3);
                   data->gameLayer()->loadLevel();
                   FileReader* reader = FileReader::getSingleton();
                   const KxValue packLevel = reader->fetchPack(0)["levels"]["level03"];
                   reader->movesField()->setText(std::to_string(packLevel["desired moves"].intValue()));
                   ASSERT_TRUE(reader->saveCurrentDesignToDesktopForFile("level03", 3));
                   const KxValue exported = KxValue::fromPropertyListFile(reader->getPathForFile("level03.plist"));
                   EXPECT_EQ(exported, reader->makeDictForCurrentDesignWithLevel(3));
                   const KxValue& level = exported["level03"];
                   EXPECT_EQ(level["desired moves"], packLevel["desired moves"]);

                   using Block = std::array<int64_t, 4>;
                   const auto blocks = [](const KxValue& list) {
                       std::vector<Block> result;
                       for (const auto& [key, block] : list.dictionaryValue())
                           result.push_back({block["block type"].integerValue(), block["posX"].integerValue(),
                                             block["posY"].integerValue(), block["myState"].integerValue()});
                       std::sort(result.begin(), result.end());
                       return result;
                   };
                   EXPECT_FALSE(blocks(level["blocks"]).empty());
                   EXPECT_EQ(blocks(level["blocks"]), blocks(packLevel["blocks"]));
               }}};
    ASSERT_EQ(play("wait 0.5\n"), 0);
}

// A folder without its bitmap fonts (the program itself refuses one before it starts): every
// label that cannot be made is left out, and the menu, the lists, a level with its head-up
// display and the achievement banner still come up.
TEST_F(StartupTest, WithoutItsBitmapFontsTheGameLeavesTheLabelsOut)
{
    TempDir partial;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KX_BINARY_DIR) + "/resources"))
        if (entry.path().extension() != ".fnt")
            std::filesystem::create_symlink(entry.path(), partial.file(entry.path().filename().string()));
    platform::Bundle::mainBundle().setResourcePath(partial.path());
    probes = {{2.5, [] { GameCenterHandler::getSingleton()->showAchievementFromTop(); }}};
    ASSERT_EQ(play("wait 1\n"
                   "tap 392 170\nwait 0.3\nexpect-scene PackSelectionScene\n"
                   "tap 240 285\nwait 0.3\nexpect-scene LevelSelectionScene\n"
                   "tap 240 266\nwait 0.3\nexpect-scene GameScene\n"
                   "swipe left\nwait 2\n"),
              0);
}

// A layer on the menu that counts the touches that reach it.
class CountingLayer : public KxLayer {
public:
    int began = 0;
    CountingLayer() { setIsTouchEnabled(true); }
    void kxTouchesBegan(const platform::TouchSet&, const platform::Event&) override { ++began; }
};

TEST_F(StartupTest, TheLoadingOverlayTakesEveryTouchWhileShown)
{
    KxRef<CountingLayer> layer = kxMake<CountingLayer>();
    probes = {{0.3, [&layer] {
                   gData::getSingleton()->menuScene()->addChild(layer.get());
                   gData::getSingleton()->showSpinner();
               }},
              {0.6, [&layer] {
                   EXPECT_EQ(layer->began, 0);
                   gData::getSingleton()->hideSpinner();
               }}};
    const std::string shot = documents.file("loading.png");
    ASSERT_EQ(play("wait 0.4\nshot " + shot + "\ntap 240 160\nwait 0.4\ntap 240 160\n"), 0);
    EXPECT_EQ(layer->began, 1);
    // The loading picture lies over the menu: where it is opaque, it is all there is.
    const platform::Image loading = platform::Image::fromFile(shot);
    const platform::Image picture = platform::Image::fromFile(std::string(KX_BINARY_DIR) + "/resources/Loading.png");
    ASSERT_EQ(loading.width(), picture.width());
    ASSERT_EQ(loading.height(), picture.height());
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y)[3] != 255)
                continue;
            ++opaque;
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(loading.pixel(x, y)[c], picture.pixel(x, y)[c], 8) << x << "," << y;
        }
    EXPECT_GT(opaque, 100);
}

TEST(AppDelegate, PushTokensAreSentAsBareHexadecimalDigits)
{
    EXPECT_EQ(QuorbitPrototypeAppDelegate::dataDescription({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}), "<0a1b2c3d 4e5f>");
    EXPECT_EQ(QuorbitPrototypeAppDelegate::tokenText("<0a1b2c3d 4e5f6071 8293>"), "0a1b2c3d4e5f60718293");
    EXPECT_EQ(QuorbitPrototypeAppDelegate::tokenText(" <<ab cd>> "), "abcd");
    EXPECT_EQ(QuorbitPrototypeAppDelegate::tokenText("<>"), "");
}

TEST(AppDelegate, DoubleResolutionOnTabletsAndScaleTwoScreensOnly)
{
    struct Case {
        const char* model;
        std::optional<float> scale;
        bool retina;
        const char* log;
    };
    const Case cases[] = {
        {"iPad", 1.0f, true, "Running on iPad - but is universal, so no HD"},
        {"Desktop", std::nullopt, false, nullptr},
        {"Desktop", 1.0f, false, "Scale == 1; SD device"},
        {"Desktop", 2.0f, true, "Scale == 2; Retina device"},
        {"Desktop", 3.0f, false, "SCALE NEITHER 1 NOR 2 ???? HOW COME ? It's 3.000000"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(QuorbitPrototypeAppDelegate::checkRetina(c.model, c.scale), c.retina) << c.model;
        EXPECT_EQ(log.infos(), c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{}) << c.model;
    }
}

} // namespace

// Picture news pauses the director, which then draws four frames a second: those frames count
// toward --frames, so a run with a frame limit ends while the game stays paused.
TEST_F(StartupTest, FramesDrawnWhileTheGameIsPausedCountTowardTheFrameLimit)
{
    platform::Options options;
    options.headless = true;
    options.frames = 400;
    options.documentsFolder = documents.path();
    options.configFolder = config.path();
    QuorbitPrototypeAppDelegate delegate;
    const auto clock = std::make_shared<platform::FakeClock>();
    platform::Application application(options, clock);
    platform::RunLoop& loop = platform::RunLoop::mainRunLoop();
    // The launch's news refresh (offline here) resumes the game when it ends: it ends first.
    loop.performSelector(&options, "refreshed", [] { platform::Thread::waitForDetachedThreads(); }, 2.0);
    uint64_t framesBeforePause = 0;
    loop.performSelector(&framesBeforePause, "pause", [&] {
        framesBeforePause = application.presentedFrames();
        KxDirector::sharedDirector()->pause();
    }, 2.5);
    EXPECT_EQ(application.run(delegate), 0);
    EXPECT_EQ(application.presentedFrames(), 400u);
    ASSERT_LT(framesBeforePause, 300u);
    EXPECT_GE(clock->now(), 2.5 + double(400 - framesBeforePause - 1) * 0.25) << "drawn at the paused rate";
}

// A view over the game (here Game Center's achievements) pauses the director, which then draws
// four frames a second: the frame that shows the view is drawn as soon as the click is
// handled, not a quarter second later.
TEST_F(StartupTest, AViewOverThePausedGameShowsInTheFrameAfterTheClick)
{
    std::optional<double> clickedAt;
    std::optional<double> drawnAt;
    probes = {{1.0, [&] {
        GameCenterHandler::getSingleton()->setGameCenterSupported(true);
        GameCenterService::sharedService().setViewPresenter(
            [&](const std::string& title, const std::vector<std::string>&, std::function<void()>) {
                clickedAt = platform::RunLoop::mainRunLoop().now();
                platform::AlertView::alertWithTitle(title, "", nullptr, "Done")->show();
            });
        platform::Application::sharedApplication()->setPresentObserver([&](platform::Surface&) {
            if (clickedAt && !drawnAt && KxDirector::sharedDirector()->isPaused())
                drawnAt = platform::RunLoop::mainRunLoop().now();
        });
    }}};
    ASSERT_EQ(play("wait 2\nexpect-scene MenuScene\ntap 392 70\nwait 1\n"), 0);
    ASSERT_TRUE(clickedAt) << "no achievements view";
    ASSERT_TRUE(drawnAt);
    EXPECT_EQ(*drawnAt, *clickedAt);
}

// A short game (the menu, the pack list, the first level of the first pack won, back to its
// level list) opens each level pack once to read it, beside the check of the resources the
// program makes before it starts (made here as the program makes it).
TEST_F(StartupTest, AShortGameReadsEachLevelPackOnce)
{
    FileOpenCounter counter;
    ASSERT_EQ(platform::Bundle::mainBundle().missingContents(), "");
    // Level 1 of the first pack: its tutorial page goes, then up and right reach the exit.
    ASSERT_EQ(play("wait 1\nexpect-scene MenuScene\ntap 392 170\nwait 0.5\nexpect-scene PackSelectionScene\n"
                   "tap 240 285\nwait 0.5\nexpect-scene LevelSelectionScene\ntap 240 266\nwait 1.5\n"
                   "expect-scene GameScene\ntap 320 90\nwait 0.5\nswipe up\nwait 1\nswipe right\nwait 6\n"
                   "tap 160 90\nwait 0.5\nexpect-scene LevelSelectionScene\n"),
              0);
    const KxValue progress = KxValue::fromPropertyListFile(documents.file("pack0.plist"));
    EXPECT_EQ(pack::intOf(progress["levels"]["level01"], "status"), progress::kCompleted);
    EXPECT_EQ(pack::intOf(progress["levels"]["level02"], "status"), progress::kNew);

    for (int n = 0; n < 9; ++n) {
        const std::string pack = platform::Bundle::mainBundle().pathForResource("pack" + std::to_string(n), "plist");
        ASSERT_FALSE(pack.empty()) << n;
        EXPECT_EQ(counter.opens(pack), 2) << pack;
    }
}
