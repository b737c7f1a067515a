/*
 * Makes the pack list scene with its single PackSelectionLayer, registers that layer in gData as
 * packLayer, and hands out one kept instance through sharedScene.
 */
#include "PackSelectionScene.h"
#include "game/screens/KeptScene.h"

#include "PackSelectionLayer.h"
#include "game/core/gData.h"
#include "game/online/NewsHandler.h"

KxRef<PackSelectionScene> PackSelectionScene::node()
{
    KxRef<PackSelectionScene> scene = kxMake<PackSelectionScene>();
    scene->init();
    return scene;
}

void PackSelectionScene::init()
{
    KxRef<PackSelectionLayer> layer = PackSelectionLayer::node();
    gData::getSingleton()->setPackLayer(layer.get());
    addChild(layer.get());
}

KxScene* PackSelectionScene::sharedScene()
{
    return keptScene<PackSelectionScene>(&gData::packSelectionScene, &gData::setPackSelectionScene);
}

void PackSelectionScene::onEnter()
{
    ScreenScene::onEnter();
    // The news is hidden after the base entry has run, while the main menu scene offers it on its
    // own entry.
    NewsHandler::getSingleton()->hideAll();
}
