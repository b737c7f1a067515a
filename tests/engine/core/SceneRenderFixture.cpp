/*
 * Runs each scene-rendering test against a clean engine. SetUp purges every shared engine object
 * and cache, points the main run loop at the fixture's fake clock, then takes the shared director.
 * attach configures the director and attaches it to a 320 by 480 view. show then runs or replaces
 * a scene, and render draws one frame and reads the surface back into an Image. TearDown ends any
 * running scene, purges again and resets the global content scale.
 */
#include "SceneRenderFixture.h"

#include "engine/actions/KxActionManager.h"
#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxConfiguration.h"
#include "engine/support/KxContentScale.h"
#include "platform/RunLoop.h"

namespace {

void purgeEngine()
{
    KxDirector::purgeSharedDirector();
    KxScheduler::purgeSharedScheduler();
    KxActionManager::purgeSharedManager();
    KxTouchDispatcher::purgeSharedDispatcher();
    KxLabelBMFont::purgeCachedData();
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
    KxConfiguration::purgeSharedConfiguration();
    platform::RunLoop::purgeMainRunLoop();
}

}  // namespace

void SceneRenderTest::SetUp()
{
    GLTest::SetUp();
    purgeEngine();
    platform::RunLoop::mainRunLoop().setClock(clock);
    // The shared director is used as a KxDirectorIOS for the platform calls the tests need.
    director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
}

void SceneRenderTest::TearDown()
{
    if (director->runningScene())
        director->end();
    purgeEngine();
    // attach can change the global content scale, so it is restored for the next test.
    kxContentScaleFactor = 1;
    GLTest::TearDown();
}

void SceneRenderTest::attach(float scale, int orientation)
{
    director->setProjection(kKxProjection2D);
    director->setPixelFormat(kKxPixelFormatRGBA8);
    director->setDeviceOrientation(orientation);
    director->setContentScaleFactor(scale);
    ASSERT_TRUE(director->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
    // The first layout sizes the drawable.
    platform::RunLoop::mainRunLoop().runOnce();
}

platform::Image SceneRenderTest::show(KxScene* scene)
{
    // A scene already running is replaced; otherwise the first scene is run.
    if (director->runningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return render();
}

platform::Image SceneRenderTest::render()
{
    director->drawScene();
    platform::Surface* surface = director->openGLView()->renderer()->surface();
    // The image has the surface's pixel size, which depends on the content scale chosen in attach.
    return platform::Image(surface->width(), surface->height(), surface->readPixels());
}
