#include "MenuScene.h"

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSprite.h"
#include "game/core/gData.h"
#include "game/sound/soundManager.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeSprite.h"

namespace {
constexpr const char* kMusic = "game loop v3.wav";
}

KxRef<MenuScene> MenuScene::node()
{
    KxRef<MenuScene> scene = kxMake<MenuScene>();
    KxRef<KxLayer> layer = KxLayer::node();
    if (KxRef<ThemeSprite> background = TextureLoader::getSingleton()->themeAdd("menu_background.png", layer.get()))
        background->setPosition(KxPointMake(240, 160));
    scene->addChild(layer.get());
    return scene;
}

void MenuScene::onEnter()
{
    KxScene::onEnter();
    gData::getSingleton()->setCurrScene(this);
    soundManager::getSingleton()->fadeOutSoundNamed(kMusic, 1);
}
