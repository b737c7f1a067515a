#include "PackSelectionScene.h"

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
    gData* data = gData::getSingleton();
    if (!data->packSelectionScene())
        data->setPackSelectionScene(node().get());
    return data->packSelectionScene();
}

void PackSelectionScene::onEnter()
{
    ScreenScene::onEnter();
    NewsHandler::getSingleton()->hideAll();
}
