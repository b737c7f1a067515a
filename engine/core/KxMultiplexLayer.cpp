/*
 * Keeps every given layer in a vector of references and shows the one at enabledLayer_ as this
 * node's only child, swapping it out on each switch.
 */
#include "KxMultiplexLayer.h"

#include "platform/KxAssert.h"

KxMultiplexLayer::KxMultiplexLayer(std::initializer_list<KxLayer*> layers)
{
    KXAssert(layers.size() > 0 && *layers.begin(), "Argument must be non-nil");
    layers_.reserve(5);
    for (KxLayer* layer : layers)
        layers_.emplace_back(layer);
    addChild(layers_[0]);
}

KxRef<KxMultiplexLayer> KxMultiplexLayer::layerWithLayers(std::initializer_list<KxLayer*> layers)
{
    return kxMake<KxMultiplexLayer>(layers);
}

void KxMultiplexLayer::switchTo(unsigned n)
{
    KXAssert(n < layers_.size(), "Invalid index in MultiplexLayer switchTo message");
    // The shown layer leaves with cleanup, which stops its actions and timers; switching to the
    // index already shown removes and re-adds the same layer.
    removeChild(layers_[enabledLayer_], true);
    enabledLayer_ = n;
    addChild(layers_[n]);
}

void KxMultiplexLayer::switchToAndReleaseMe(unsigned n)
{
    KXAssert(n < layers_.size(), "Invalid index in MultiplexLayer switchTo message");
    removeChild(layers_[enabledLayer_], true);
    layers_[enabledLayer_] = nullptr;
    enabledLayer_ = n;
    addChild(layers_[n]);
}
