// keptScene: the scene held in one of gData's scene slots, made on first use, so that every
// screen that leads to it reaches the same one.
#pragma once

#include "game/core/gData.h"

template <class Scene>
KxScene* keptScene(KxScene* (gData::*get)() const, void (gData::*set)(KxScene*))
{
    gData* data = gData::getSingleton();
    if (!(data->*get)())
        (data->*set)(Scene::node().get());
    return (data->*get)();
}
