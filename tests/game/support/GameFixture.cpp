/*
 * Sets up and tears down the shared game and engine state that GameTest-based tests run on. SetUp
 * makes the GL context, then the director, then sets the content scale. It then clears every
 * singleton, points the bundle at the built resources and loads three sprite sheets. TearDown
 * clears the same singletons while the context still lives, puts the resources path and scale
 * back, and only then drops the context. purgeAll and purgeOnlineHandlers are the list of shared
 * objects that get reset.
 */
#include "GameFixture.h"

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "game/core/gData.h"
#include "game/online/FacebookHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/NewsHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/services/AnalyticsService.h"
#include "game/services/FacebookService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "platform/Bundle.h"

namespace {

void purgeAll()
{
    purgeOnlineHandlers();
    gData::purgeSingleton();
    AnimationsManager::purgeSingleton();
    TextureLoader::purgeSingleton();
    KxActionManager::purgeSharedManager();
    KxScheduler::purgeSharedScheduler();
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
}

}  // namespace

void purgeOnlineHandlers()
{
    GameCenterHandler::purgeSingleton();
    NewsHandler::purgeSingleton();
    GameCenterService::purgeSharedService();
    AnalyticsService::purgeSharedService();
    OpenFeintHandler::purgeSingleton();
    SocialGamingService::purgeSharedService();
    FacebookHandler::purgeSingleton();
    FacebookService::purgeSharedService();
}

void GameTest::SetUp()
{
    gl.emplace(width_, height_);
    // Everything that follows needs a current context, so without one the test stops here.
    ASSERT_TRUE(gl->valid()) << "no headless OpenGL ES 1.1 context";
    // The director sets the scale to 1 when it is made: made first, it keeps the fixture's.
    KxDirector::sharedDirector();
    kxContentScaleFactor = scale_;
    // Purging before the sheets load means no earlier test's caches or singletons remain.
    purgeAll();
    previousResources_ = platform::Bundle::mainBundle().resourcePath();
    // The sheets are read from the resources folder under KX_BINARY_DIR, which is fixed at build
    // time.
    platform::Bundle::mainBundle().setResourcePath(std::string(KX_BINARY_DIR) + "/resources");
    for (const char* sheet : {"anim.plist", "backgrounds.plist", "gui.plist"})
        KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    // Finding a known frame proves the sheets loaded.
    ASSERT_TRUE(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("doodle_player.png"))
        << "build the 'resources' target first";
}

void GameTest::TearDown()
{
    purgeAll();
    platform::Bundle::mainBundle().setResourcePath(previousResources_);
    // The context goes last, after every object that might free textures in it.
    kxContentScaleFactor = 1;
    gl.reset();
}

GraphicTheme* GameTest::useTheme(int themeId)
{
    KxRef<GraphicTheme> theme;
    // Any id other than the doodle one gives the factory theme.
    if (themeId == kThemeIdDoodle)
        theme = DoodleTheme::node();
    else
        theme = FactoryTheme::node();
    // gData takes the theme, and the returned raw pointer relies on that once the local reference
    // ends.
    gData::getSingleton()->setCurrTheme(theme.get());
    theme->loadThemeAnimations();
    return theme.get();
}

void GameTest::tick(float dt)
{
    // Steps the shared scheduler, so it needs no fixture instance.
    KxScheduler::sharedScheduler()->tick(dt);
}

void GameTest::prepareDrawing(int width, int height)
{
    // Sets up pixel drawing for the viewport, then clears it to opaque black.
    glViewport(0, 0, width, height);
    setUpPixelDrawing(width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
