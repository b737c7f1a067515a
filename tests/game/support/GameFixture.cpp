#include "GameFixture.h"

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "game/core/gData.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "platform/Bundle.h"

namespace {

void purgeAll()
{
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

void GameTest::SetUp()
{
    gl.emplace(width_, height_);
    ASSERT_TRUE(gl->valid()) << "no headless OpenGL ES 1.1 context";
    // The director sets the scale to 1 when it is made: made first, it keeps the fixture's.
    KxDirector::sharedDirector();
    kxContentScaleFactor = scale_;
    purgeAll();
    previousResources_ = platform::Bundle::mainBundle().resourcePath();
    platform::Bundle::mainBundle().setResourcePath(std::string(KX_BINARY_DIR) + "/resources");
    for (const char* sheet : {"anim.plist", "backgrounds.plist", "gui.plist"})
        KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    ASSERT_TRUE(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("doodle_player.png"))
        << "build the 'resources' target first";
}

void GameTest::TearDown()
{
    purgeAll();
    platform::Bundle::mainBundle().setResourcePath(previousResources_);
    kxContentScaleFactor = 1;
    gl.reset();
}

GraphicTheme* GameTest::useTheme(int themeId)
{
    KxRef<GraphicTheme> theme;
    if (themeId == kThemeIdDoodle)
        theme = DoodleTheme::node();
    else
        theme = FactoryTheme::node();
    gData::getSingleton()->setCurrTheme(theme.get());
    theme->loadThemeAnimations();
    return theme.get();
}

void GameTest::tick(float dt)
{
    KxScheduler::sharedScheduler()->tick(dt);
}

void GameTest::prepareDrawing(int width, int height)
{
    glViewport(0, 0, width, height);
    setUpPixelDrawing(width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
