/*
 * Builds the play screen: node() makes the scene and runs init, which makes, initialises and adds
 * one play layer. Entering hides news after the base entry.
 */
#include "GameScene.h"

#include "GameLayer.h"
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
    ScreenScene::onEnter();
    NewsHandler::getSingleton()->hideAll();
}
