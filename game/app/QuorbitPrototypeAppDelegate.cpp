/*
 * Runs the launch as chained stages on the main run loop, and each stage schedules the next with
 * this delegate as the target. That is why the destructor and termination cancel this delegate's
 * pending requests. launchPicture_ is the only state carried across the stages: it is created by
 * the first flickerPrevention, redrawn at the start of each stage, and released once the menu
 * scene runs. Settings travel between the user defaults and the gData and soundManager singletons
 * through a Settings value.
 */
#include "QuorbitPrototypeAppDelegate.h"

#include <cstdio>
#include <filesystem>

#include "PlayerFileAlert.h"
#include "Settings.h"
#include "UnfinishedSaves.h"
#include "engine/core/KxDirector.h"
#include "engine/graphics/KxPixelFormat.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameScene.h"
#include "game/core/gData.h"
#include "game/online/ConnectionManager.h"
#include "game/online/CrashHandler.h"
#include "game/online/FacebookHandler.h"
#include "game/online/FlurryHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/NewsHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/online/ReviewHelper.h"
#include "game/screens/MenuScene.h"
#include "game/screens/PopupLayer.h"
#include "game/sound/soundManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"
#include "platform/Application.h"
#include "platform/DamagedFile.h"
#include "platform/Device.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

namespace {

// Base names: each becomes a "NAME.pvr.kxz" texture and a "NAME.plist" list of sprite frames.
constexpr const char* kSheets[] = {"anim", "backgrounds", "gui"};

KxDirectorIOS* director()
{
    // The static_cast does no check, so the shared director must be the iOS director.
    return static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
}

} // namespace

QuorbitPrototypeAppDelegate::~QuorbitPrototypeAppDelegate()
{
    platform::setDamagedFileObserver(nullptr);
    // Drops any stage still scheduled: their callbacks capture this and would otherwise run on a
    // destroyed delegate.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
    // Its sounds belong to the audio device, which the program's exit may close first.
    soundManager::purgeSingleton();
    // Its banner's labels refer to font and texture caches that the program's exit may free first.
    GameCenterHandler::purgeSingleton();
}

void QuorbitPrototypeAppDelegate::applicationDidFinishLaunching(platform::Application& application)
{
    KXLOG("APP LOADING...");
    // Before anything of the player's is read: each damaged file kept aside is said, and so
    // are settings that cannot be saved (once: UserDefaults tells only the first failure).
    platform::setDamagedFileObserver(PlayerFileAlert::showDamaged);
    // The alert is posted to the main run loop rather than shown inside the handler, because
    // PlayerFileAlert is main-thread only. folder and failure are captured by value, since path is
    // only a reference for the handler's own call.
    platform::UserDefaults::standardUserDefaults().setWriteFailureHandler(
        [](const std::string& path, KxValue::WriteFailure failure) {
            // The alert names the folder that cannot be written, not the settings file.
            const std::string folder = std::filesystem::path(path).parent_path().string();
            platform::RunLoop::mainRunLoop().post([folder, failure] {
                PlayerFileAlert::showUnsaved(PlayerFileAlert::kSettingsUnsavedTitle,
                                             PlayerFileAlert::kSettingsUnsavedMessage,
                                             PlayerFileAlert::kSettingsTooLargeMessage, folder, failure);
            });
        });
    // Before anything of the game saves.
    removeUnfinishedSaves();
    setWindow(application.window());
    gData* data = gData::getSingleton();

    // The window takes one touch at a time by itself (TouchInput).
    KxDirectorIOS::setDirectorType(kKxDirectorTypeTimer);
    director()->setProjection(kKxProjection2D);
    director()->setPixelFormat(kKxPixelFormatRGBA8);
    KxTexture2D::setDefaultAlphaPixelFormat(kKxTexture2DPixelFormat_RGBA8888);
    director()->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    director()->setAnimationInterval(1.0 / 60);
    director()->setDisplayFPS(false);

    // gData gets the window that setWindow just stored.
    data->setMainWindow(window_);
    director()->attachInView(application.context(), platform::Screen::mainScreen().bounds());
    director()->openGLView()->setPresenter(
        [&application](platform::Surface& surface) { application.present(surface); });
    application.touchInput().setDelegate(director()->openGLView());

    if (checkRetina(platform::Device::currentDevice().model(), float(platform::Screen::mainScreen().scale()))) {
        data->setRetinaEnabled(true);
        KXLOG("Setting scale factor to 2");
        director()->setContentScaleFactor(2.0f);
    }
    // The picture comes first: the theme's sprite batches load every sheet.
    flickerPrevention();
    data->setProperTheme();
    application.registerForRemoteNotificationTypes(kRemoteNotificationTypes);

    GAMELOG_DEBUG("scheduling selector for loadResources method");
    // The "loadTextures1" name and this target let cancelPreviousPerformRequests(this) drop the
    // stage before it runs.
    platform::RunLoop::mainRunLoop().performSelector(this, "loadTextures1", [this] { loadTextures1(); },
                                                     kTexturesDelay);
    KXLOG("applicationDidFinishLaunching COMPLETE!");
}

bool QuorbitPrototypeAppDelegate::checkRetina(const std::string& model, std::optional<float> scale)
{
    // A device named "iPad" returns true before its scale is looked at.
    if (model == "iPad") {
        KXLOG("Running on iPad - but is universal, so no HD");
        return true;
    }
    // When the screen cannot tell its scale, the result is standard resolution.
    if (!scale)
        return false;
    if (*scale == 1) {
        KXLOG("Scale == 1; SD device");
        return false;
    }
    if (*scale == 2) {
        KXLOG("Scale == 2; Retina device");
        return true;
    }
    // Any other scale, for example 1.5, is logged and treated as standard resolution.
    KXLOG("SCALE NEITHER 1 NOR 2 ???? HOW COME ? It's %f", double(*scale));
    return false;
}

void QuorbitPrototypeAppDelegate::flickerPrevention()
{
    EAGLView* view = director()->openGLView();
    // Decoded once and kept until the loading ends: it is drawn again at each stage.
    if (!launchPicture_)
        launchPicture_ =
            KxSprite::spriteWithFile(gData::getSingleton()->retinaEnabled() ? "Default@2x.png" : "Default.png");
    KxSprite* picture = launchPicture_.get();
    // Without a view or a picture, nothing is drawn and the stage goes on loading.
    if (!view || !picture)
        return;
    // The drawable takes the content scale only at its layout, which would otherwise come
    // after this picture.
    view->layoutIfNeeded();
    picture->setAnchorPoint(KxPointZero);
    // The sprite draws from vertex, colour and texture arrays, so these are switched on only
    // around its draw and off again after it.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    picture->draw();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    view->swapBuffers();
    // Takes the texture out of the shared cache, so the cache does not keep it once launchPicture_
    // is released.
    KxTextureCache::sharedTextureCache()->removeTexture(picture->texture());
}

void QuorbitPrototypeAppDelegate::loadTextures1()
{
    // Redraws the launch picture before this stage's loading, so the screen keeps it.
    flickerPrevention();
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
    for (const char* sheet : kSheets) {
        const std::string name = sheet;
        KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(name + ".pvr.kxz");
        // A sheet whose texture fails to load is skipped, and its frame list is not read.
        if (texture)
            KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(name + ".plist", texture.get());
    }
    platform::RunLoop::mainRunLoop().performSelector(this, "loadAnimations", [this] { loadAnimations(); },
                                                     kAnimationsDelay);
}

void QuorbitPrototypeAppDelegate::loadAnimations()
{
    gData* data = gData::getSingleton();
    flickerPrevention();
    KXLOG("animations");
    // The theme was set at launch, so currTheme() already reflects the settings.
    data->currTheme()->loadThemeAnimations();
    KXLOG("sounds");
    soundManager::getSingleton()->loadSounds();

    KXLOG("loading internals...");
    GameCenterHandler::getSingleton()->initAuthentication();
    FlurryHandler::getSingleton()->initFlurry();
    OpenFeintHandler::getSingleton()->initOpenfeintWithWindow(data->mainWindow());
    FacebookHandler::getSingleton()->initSession();
    FacebookHandler::getSingleton()->setCorrectButton();
    CrashHandler::getSingleton()->startCrashReport();
    NewsHandler::getSingleton()->initWithVC(data->mainWindow(), false, true, true);
    data->setupSpinnerForView();
    KXLOG("loading internals...DONE");
    KXLOG("scenes");
    GAMELOG_DEBUG("Loading Resources STARTED..");

    // These three objects are made only after the textures, animations and sounds they use are
    // loaded.
    data->setGameScene(GameScene::node().get());
    data->setMenuScene(MenuScene::node().get());
    data->setPopupLayer(PopupLayer::node().get());
    KxDirector::sharedDirector()->runWithScene(data->menuScene());
    // The menu scene now fills the screen, so the launch picture is let go.
    launchPicture_ = nullptr;
    // This runs after the sound manager has loaded its sounds, so the volume and sound switch are
    // applied to the loaded manager.
    loadSettings();
    // Same cancellable scheduling as the earlier stages; this is the last one.
    platform::RunLoop::mainRunLoop().performSelector(this, "doPopupCheckups", [this] { doPopupCheckups(); },
                                                     kPopupDelay);
    GAMELOG_DEBUG("Loading Resources FINISHED..");
    KXLOG("APP LOADING...DONE");
}

void QuorbitPrototypeAppDelegate::doPopupCheckups()
{
    ReviewHelper::getSingleton()->initReviewAfter(kReviewEvery);
    OpenFeintHandler::getSingleton()->sendAchievement(kStartupAchievement);
}

void QuorbitPrototypeAppDelegate::saveSettings()
{
    const gData* data = gData::getSingleton();
    const soundManager* sound = soundManager::getSingleton();
    // Each field is copied from its live home, so saving reflects the game's current state with no
    // cached copy.
    Settings settings;
    settings.optionsSaved = data->optionsSaved();
    settings.continueEnabled = data->hasContinueValues();
    settings.lastPlayedPack = data->nextPack();
    settings.lastPlayedLevel = data->nextLevel();
    settings.tutorialAllowed = data->tutorialAllowed();
    settings.soundEnabled = sound->soundEnabled();
    settings.musicVolume = sound->globalMusicVolume();
    settings.skipUsed = data->skipUsed();
    settings.skipCount = data->skipCount();
    settings.save(platform::UserDefaults::standardUserDefaults());
}

void QuorbitPrototypeAppDelegate::loadSettings()
{
    // Settings::load gives the values that are then pushed back into gData and the sound manager.
    const Settings settings = Settings::load(platform::UserDefaults::standardUserDefaults());
    gData* data = gData::getSingleton();
    soundManager* sound = soundManager::getSingleton();
    data->setOptionsSaved(settings.optionsSaved);
    data->setSkipUsed(settings.skipUsed);
    data->setTutorialAllowed(settings.tutorialAllowed);
    sound->setSoundEnabled(settings.soundEnabled);
    sound->setGlobalMusicVolume(settings.musicVolume);
    data->setNextPack(settings.lastPlayedPack);
    data->setNextLevel(settings.lastPlayedLevel);
    data->setHasContinueValues(settings.continueEnabled);
    data->setSkipCount(settings.skipCount);
}

// Settings are written each time the application goes inactive, not only at termination.
void QuorbitPrototypeAppDelegate::applicationWillResignActive(platform::Application&)
{
    KXLOG("applicationWillResignActive");
    KxDirector::sharedDirector()->pause();
    // The director is paused before the settings are read for saving.
    saveSettings();
    GameCenterHandler::getSingleton()->savePendingAchievementData();
    KXLOG("GOING INTO SLEEP MODE..");
}

void QuorbitPrototypeAppDelegate::applicationDidBecomeActive(platform::Application& application)
{
    KXLOG("applicationDidBecomeActive");
    KxDirector::sharedDirector()->resume();
    NewsHandler::getSingleton()->handleAppLaunch(&application);
}

void QuorbitPrototypeAppDelegate::applicationDidEnterBackground(platform::Application&)
{
    KXLOG("applicationDidEnterBackground");
    KxDirector::sharedDirector()->stopAnimation();
}

void QuorbitPrototypeAppDelegate::applicationWillEnterForeground(platform::Application&)
{
    KXLOG("applicationWillEnterForeground");
    KxDirector::sharedDirector()->startAnimation();
    GameCenterHandler::getSingleton()->handleAuthentication();
}

void QuorbitPrototypeAppDelegate::applicationWillTerminate(platform::Application& application)
{
    // Cancels any stage still pending so it cannot run during the teardown below.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
    saveSettings();
    gData::getSingleton()->cleanup();
    // The touch delegate is cleared before the director ends, so no touch reaches the ended view.
    application.touchInput().setDelegate(nullptr);
    KxDirector::sharedDirector()->end();
}

void QuorbitPrototypeAppDelegate::applicationDidReceiveMemoryWarning()
{
    // Drops only textures that the cache alone still holds; textures in use stay.
    KxTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void QuorbitPrototypeAppDelegate::applicationSignificantTimeChange()
{
    KxDirector::sharedDirector()->setNextDeltaTimeZero(true);
}

std::string QuorbitPrototypeAppDelegate::dataDescription(const std::vector<uint8_t>& data)
{
    // Bytes {0x0a,0x1b,0x2c,0x3d,0x4e,0x5f} give "<0a1b2c3d 4e5f>", and an empty token gives "<>".
    std::string text = "<";
    // Two hexadecimal digits plus snprintf's terminating NUL.
    char hex[3];
    for (size_t i = 0; i < data.size(); ++i) {
        // A space goes before each group of four bytes except the first.
        if (i > 0 && i % 4 == 0)
            text += ' ';
        std::snprintf(hex, sizeof hex, "%02x", data[i]);
        text += hex;
    }
    return text + ">";
}

std::string QuorbitPrototypeAppDelegate::tokenText(const std::string& description)
{
    // First strips "<", ">" and spaces from both ends, then drops the spaces inside: "<0a1b2c3d
    // 4e5f>" becomes "0a1b2c3d4e5f", and "<>" becomes "".
    const auto trimmed = [](char c) { return c == '<' || c == '>' || c == ' '; };
    size_t begin = 0;
    size_t end = description.size();
    while (begin < end && trimmed(description[begin]))
        ++begin;
    while (end > begin && trimmed(description[end - 1]))
        --end;
    std::string token;
    for (size_t i = begin; i < end; ++i)
        if (description[i] != ' ')
            token += description[i];
    return token;
}

void QuorbitPrototypeAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const std::vector<uint8_t>& token)
{
    // Goes through the printed form, so the server gets lowercase hexadecimal digits only.
    const std::string text = tokenText(dataDescription(token));
    KXLOG("TOKEN : %s", text.c_str());
    // Without a network the token is only logged and is not sent.
    if (ConnectionManager::getSingleton()->isInternetAvailable())
        ConnectionManager::getSingleton()->sendMyPushToken(text, false);
}

void QuorbitPrototypeAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    platform::Application&, const std::string& error)
{
    KXLOG("application:didFailToRegisterForRemoteNotificationsWithError: failed to register %s", error.c_str());
}

void QuorbitPrototypeAppDelegate::applicationDidReceiveRemoteNotification(platform::Application&, const KxValue&)
{
    KXLOG("application:DidReceiveRemoteNotification:");
    // The notification's contents are not read; it only triggers the news handling.
    NewsHandler::getSingleton()->handleAppNotification();
}
