#include "GameScene.h"

#include "GameLayer.h"
#include "engine/core/KxDirector.h"
#include "game/core/gData.h"
#include "game/online/NewsHandler.h"
#include "platform/KxLog.h"

KxRef<GameScene> GameScene::node()
{
    KxRef<GameScene> scene = kxMake<GameScene>();
    scene->init();
    return scene;
}

void GameScene::init()
{
    KXLOG("Initializing GameScene");
    KxRef<GameLayer> layer = GameLayer::node();
    layer->init();
    addChild(layer.get());
    KXLOG("Initializing GameScene FINISHED");
}

void GameScene::onEnter()
{
    KxDirector* director = KxDirector::sharedDirector();
    if (director->isPaused())
        director->resume();
    KxScene::onEnter();
    gData::getSingleton()->setCurrScene(this);
    NewsHandler::getSingleton()->hideAll();
}

void GameScene::onExit()
{
    KxScene::onExit();
    gData::getSingleton()->setPrevScene(this);
}
