/*
 * Scene entry and exit hooks that keep gData's current and previous scene pointers in step with
 * the director.
 */
#include "ScreenScene.h"

#include "engine/core/KxDirector.h"
#include "game/core/gData.h"

void ScreenScene::onEnter()
{
    KxDirector* director = KxDirector::sharedDirector();
    if (director->isPaused())
        director->resume();
    KxScene::onEnter();
    gData::getSingleton()->setCurrScene(this);
}

void ScreenScene::onExit()
{
    KxScene::onExit();
    gData::getSingleton()->setPrevScene(this);
}
