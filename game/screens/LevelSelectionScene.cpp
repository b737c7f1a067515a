/*
 * Builds the level list's scene. node attaches one LevelSelectionLayer, which gData also records
 * as its level layer. sharedScene hands out the scene kept in gData. Each entry fades the named
 * sound out over one second and hides all news.
 */
#include "LevelSelectionScene.h"
#include "game/screens/KeptScene.h"

#include "LevelSelectionLayer.h"
#include "game/core/gData.h"
#include "game/online/NewsHandler.h"
#include "game/sound/soundManager.h"

KxRef<LevelSelectionScene> LevelSelectionScene::node()
{
    KxRef<LevelSelectionScene> scene = kxMake<LevelSelectionScene>();
    scene->init();
    return scene;
}

void LevelSelectionScene::init()
{
    KxRef<LevelSelectionLayer> layer = LevelSelectionLayer::node();
    gData::getSingleton()->setLevelLayer(layer.get());
    addChild(layer.get());
}

KxScene* LevelSelectionScene::sharedScene()
{
    return keptScene<LevelSelectionScene>(&gData::levelSelectionScene, &gData::setLevelSelectionScene);
}

void LevelSelectionScene::onEnter()
{
    ScreenScene::onEnter();
    soundManager::getSingleton()->fadeOutSoundNamed("game loop v3.wav", 1.0f);
    NewsHandler::getSingleton()->hideAll();
}
