/*
 * Makes the play scene the director's running scene on the landscape screen, with a dialog layer
 * and a counting scene kept in gData, and sends touches through the shared touch dispatcher.
 * Landscape game points are turned into the portrait view's axes before each touch. SetUp must run
 * before any tap, since it sets the orientation and the running scene. TearDown brings the play
 * scene back, so the base fixture finds it running.
 */
#include "BoxFixture.h"

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/screens/PopupLayer.h"
#include "platform/Touch.h"

namespace {

// A landscape game point as the portrait view sees it.
KxPoint inView(float x, float y)
{
    // Only the axes are swapped: the game point (10, 310) reaches the view as (310, 10).
    return KxPointMake(y, x);
}

} // namespace

void BoxTest::SetUp()
{
    SceneTest::SetUp();
    auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    gData::getSingleton()->setPopupLayer(PopupLayer::node().get());
    gData::getSingleton()->setLevelSelectionScene(levels_.get());
    // The scene is left first because the push enters it again, so it ends up entered once.
    scene_->onExit();
    director->pushScene(scene_.get());
    // The pushed scene becomes the running one now rather than on a later frame.
    director->setNextScene();
}

void BoxTest::TearDown()
{
    if (KxDirector::sharedDirector()->runningScene() != scene_.get())
        backToPlay();
    SceneTest::TearDown();
}

void BoxTest::tap(float x, float y)
{
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    const platform::Event event;
    KxRef<platform::Touch> touch = kxMake<platform::Touch>(inView(x, y), clock_->now());
    dispatcher->touchesBegan({touch}, event);
    // This frame between down and up is the 0.05 s hold on the fake clock.
    frame(0.05f);
    touch->end(inView(x, y), clock_->now());
    dispatcher->touchesEnded({touch}, event);
}

void BoxTest::swipeUp(float x, float y)
{
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    const platform::Event event;
    KxRef<platform::Touch> touch = kxMake<platform::Touch>(inView(x, y), clock_->now());
    dispatcher->touchesBegan({touch}, event);
    // The touch ends 40 points higher in game y and 0.1 s later, with no frame in between.
    touch->end(inView(x, y + 40), clock_->now() + 0.1);
    dispatcher->touchesEnded({touch}, event);
}

void BoxTest::backToPlay()
{
    KxDirector::sharedDirector()->replaceScene(scene_.get());
    switchScene();
}

KxScene* BoxTest::switchScene()
{
    KxDirector::sharedDirector()->setNextScene();
    return KxDirector::sharedDirector()->runningScene();
}
