/*
 * Builds the main menu scene around one MenuLayer, handing that layer to gData as well, and on
 * entry and exit writes the scene into gData's current and previous scene slots, which other
 * screens read to find their way back.
 */
#include "MenuScene.h"

#include "MenuLayer.h"
#include "engine/core/KxDirector.h"
#include "game/core/gData.h"
#include "game/online/NewsHandler.h"
#include "game/online/NewsHandler.h"
#include "game/sound/soundManager.h"
#include "platform/KxLog.h"

namespace {
constexpr const char* kMusic = "game loop v3.wav";
}

KxRef<MenuScene> MenuScene::node()
{
    KxRef<MenuScene> scene = kxMake<MenuScene>();
    KxRef<MenuLayer> layer = MenuLayer::node();
    gData::getSingleton()->setMenuLayer(layer.get());
    scene->addChild(layer.get());
    return scene;
}

MenuScene::~MenuScene()
{
    KXLOG("MenuScene dealloc");
}

void MenuScene::onEnter()
{
    KxDirector* director = KxDirector::sharedDirector();
    // The director is resumed before the base onEnter, so the scene and its layer start with the
    // director running.
    if (director->isPaused())
        director->resume();
    KxScene::onEnter();
    // Recorded only after the base entry has run.
    gData::getSingleton()->setCurrScene(this);
    soundManager::getSingleton()->fadeOutSoundNamed(kMusic, 1);
    NewsHandler::getSingleton()->showNewsTrigger();
}

void MenuScene::onExit()
{
    KxScene::onExit();
    gData::getSingleton()->setPrevScene(this);
}
