/*
 * Wraps one OptionsLayer in a scene that writes itself into gData's current and previous scene
 * slots and, on each exit, stores the option values through Settings.
 */
#include "OptionsScene.h"

#include "OptionsLayer.h"
#include "game/app/Settings.h"
#include "game/core/gData.h"
#include "game/sound/soundManager.h"
#include "platform/UserDefaults.h"

KxRef<OptionsScene> OptionsScene::node()
{
    KxRef<OptionsScene> scene = kxMake<OptionsScene>();
    scene->addChild(OptionsLayer::node().get());
    return scene;
}

void OptionsScene::onEnter()
{
    KxScene::onEnter();
    gData::getSingleton()->setCurrScene(this);
}

void OptionsScene::onExit()
{
    KxScene::onExit();
    gData::getSingleton()->setPrevScene(this);
    // Saving runs on exit, after the scene has been recorded as previous, so both of Back's paths,
    // pop and replace, store the values.
    saveOptionValues();
}

void OptionsScene::saveOptionValues()
{
    gData* data = gData::getSingleton();
    data->setOptionsSaved(true);
    const soundManager* sound = soundManager::getSingleton();
    Settings::saveOptionValues(platform::UserDefaults::standardUserDefaults(), data->tutorialAllowed(),
                               sound->soundEnabled(), sound->globalMusicVolume());
}
