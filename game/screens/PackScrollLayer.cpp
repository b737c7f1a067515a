/*
 * Sets up the base ScrollLayer for the pack list and sends the touches it lets through to the rows
 * of gData's pack layer.
 */
#include "PackScrollLayer.h"

#include "PackSelectionLayer.h"
#include "game/core/gData.h"

KxRef<PackScrollLayer> PackScrollLayer::node()
{
    KxRef<PackScrollLayer> layer = kxMake<PackScrollLayer>();
    layer->init();
    return layer;
}

void PackScrollLayer::setupScrollVariables()
{
    resetScrollVariables("PackScrollLayer setupScrollVariables", 0.4f, 4.0f);
}

ButtonContainer* PackScrollLayer::rowContainer() const
{
    auto* list = kxCast<PackSelectionLayer>(gData::getSingleton()->packLayer());
    // The cast result is checked, so when there is no pack list no rows get the touches.
    return list ? list->packContainer() : nullptr;
}
