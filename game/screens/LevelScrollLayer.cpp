/*
 * Scroller for the level list: it sets softer bounce-back values and passes its touches to the row
 * buttons of the level list kept in gData.
 */
#include "LevelScrollLayer.h"

#include "LevelSelectionLayer.h"
#include "game/core/gData.h"

KxRef<LevelScrollLayer> LevelScrollLayer::node()
{
    KxRef<LevelScrollLayer> layer = kxMake<LevelScrollLayer>();
    layer->init();
    return layer;
}

void LevelScrollLayer::setupScrollVariables()
{
    resetScrollVariables("LevelScrollLayer setupScrollVariables", 0.4f, 4.0f);
}

ButtonContainer* LevelScrollLayer::rowContainer() const
{
    // kxCast gives null when gData's level layer is missing or of another class.
    auto* list = kxCast<LevelSelectionLayer>(gData::getSingleton()->levelLayer());
    return list ? list->levelContainer() : nullptr;
}
