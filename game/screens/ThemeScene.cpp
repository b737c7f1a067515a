/*
 * Builds the theme scene around a fresh ThemeLayer, which is registered with gData before it is
 * added. Entry and exit keep gData's scene records in step.
 */
#include "ThemeScene.h"

#include "ThemeLayer.h"
#include "engine/core/KxDirector.h"
#include "game/core/gData.h"
#include "platform/KxLog.h"

KxRef<ThemeScene> ThemeScene::node()
{
    KxRef<ThemeScene> scene = kxMake<ThemeScene>();
    KxRef<ThemeLayer> layer = ThemeLayer::node();
    gData::getSingleton()->setThemeLayer(layer.get());
    scene->addChild(layer.get());
    return scene;
}

ThemeScene::~ThemeScene()
{
    KXLOG("ThemeScene dealloc");
    KXLOG("ThemeScene dealloc finished..");
}

void ThemeScene::onEnter()
{
    KxDirector* director = KxDirector::sharedDirector();
    // The director is resumed before the base entry runs, so this scene is never entered with the
    // director paused.
    if (director->isPaused())
        director->resume();
    KxScene::onEnter();
    gData::getSingleton()->setCurrScene(this);
}

void ThemeScene::onExit()
{
    KxScene::onExit();
    gData::getSingleton()->setPrevScene(this);
}
