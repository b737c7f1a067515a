/*
 * Builds and tears down the headless screen environment declared in ScreenFixture.h and drives it
 * frame by frame. SetUp clears the shared state that purgeScreens lists and points the documents
 * and config folders at temporary directories. It then attaches the director to a 320 x 480 view
 * in landscape-left orientation, loads the doodle theme and the shared scenes, and runs the menu
 * scene. TearDown ends the director before gData cleans up and purges the same shared state again.
 * Touches are a single finger whose phases go straight to the touch dispatcher, with game-space
 * coordinates swapped into view space.
 */
#include "ScreenFixture.h"

#include "engine/core/KxTouchDispatcher.h"
#include "engine/labels/KxLabelBMFont.h"
#include "engine/platform/EAGLView.h"
#include "game/core/GameScene.h"
#include "game/levels/FileReader.h"
#include "game/screens/MenuScene.h"
#include "game/screens/PopupLayer.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "platform/Folders.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/Screenshot.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

namespace {

// Touch phases for touch(); the phase picks both the finger update and the dispatcher call.
enum { kBegan, kMoved, kEnded };

// Called from both SetUp and TearDown, so a test neither inherits nor leaves online handlers,
// reader, overlay, dispatcher, font cache, reachability flags or user defaults.
void purgeScreens()
{
    purgeOnlineHandlers();
    FileReader::purgeSingleton();
    platform::Overlay::purgeShared();
    KxTouchDispatcher::purgeSharedDispatcher();
    KxLabelBMFont::purgeCachedData();
    platform::Reachability::overrideFlags(0u);
    platform::UserDefaults::resetStandardUserDefaults();
}

}  // namespace

void ScreenTest::SetUp()
{
    GameTest::SetUp();
    // The recorded sound owns the fake clock that frame() and touch() read, so it is made before
    // any frame or touch.
    sound_.emplace();
    purgeScreens();
    platform::setDocumentsFolder(documents_.path());
    platform::setConfigFolder(config_.path());
    platform::UrlOpener::shared().setRecording(true);

    director_ = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director_->setProjection(kKxProjection2D);
    director_->setPixelFormat(kKxPixelFormatRGBA8);
    director_->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    director_->setContentScaleFactor(scale_);
    // The view is 320 x 480, and landscape-left orientation turns it into the 480 x 320 game
    // space.
    ASSERT_TRUE(director_->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
    platform::RunLoop::mainRunLoop().runOnce();

    // Loaded at start-up with the sheets.
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
    useTheme(kThemeIdDoodle);
    gData* shared = data();
    shared->setupSpinnerForView();
    shared->setGameScene(GameScene::node().get());
    shared->setPopupLayer(PopupLayer::node().get());
    shared->setMenuScene(MenuScene::node().get());
    director_->runWithScene(shared->menuScene());
    frame();
}

void ScreenTest::TearDown()
{
    // end() runs only with a running scene; a SetUp that failed at the attach assertion never
    // reached runWithScene.
    if (director_->runningScene())
        director_->end();
    gData::getSingleton()->cleanup();
    purgeScreens();
    KxDirector::purgeSharedDirector();
    platform::UrlOpener::shared().setRecording(false);
    platform::setDocumentsFolder("");
    platform::setConfigFolder("");
    GameTest::TearDown();
    sound_.reset();
}

void ScreenTest::frame(float dt)
{
    // The clock advances first, then run-loop work due by the new time runs, then the scene draws,
    // so delayed calls take effect in the same frame.
    sound_->clock()->advance(dt);
    platform::RunLoop::mainRunLoop().runUntil(sound_->clock()->now());
    director_->drawScene();
}

void ScreenTest::wait(float seconds)
{
    // Steps of 1/60 s; float accumulation can add or drop one frame, so wait(0.6f) draws about 36.
    for (float t = 0; t < seconds; t += 1.0f / 60)
        frame();
}

void ScreenTest::touch(int phase, float x, float y)
{
    // Landscape left: the view's x runs up the game space, its y to the right.
    const KxPoint view = KxPointMake(y, x);
    const double now = sound_->clock()->now();
    if (phase == kBegan)
        finger_ = kxMake<platform::Touch>(view, now);
    else if (phase == kMoved)
        finger_->move(view, now);
    else
        finger_->end(view, now);
    // The finger goes out as a one-touch set stamped with the current clock time.
    const platform::TouchSet set = {finger_};
    const platform::Event event{now, set};
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    if (phase == kBegan)
        dispatcher->touchesBegan(set, event);
    else if (phase == kMoved)
        dispatcher->touchesMoved(set, event);
    else
        dispatcher->touchesEnded(set, event);
}

void ScreenTest::touchDown(float x, float y)
{
    touch(kBegan, x, y);
}

void ScreenTest::touchMove(float x, float y)
{
    touch(kMoved, x, y);
}

void ScreenTest::touchUp(float x, float y)
{
    touch(kEnded, x, y);
}

void ScreenTest::tap(float x, float y)
{
    touchDown(x, y);
    frame();
    touchUp(x, y);
    frame();
}

platform::Image ScreenTest::screen()
{
    // Reads back the surface the director's view renders into.
    return platform::screenshot(*director_->openGLView()->renderer()->surface());
}
