// KxMultiplexLayer: holds several layers and shows one of them at a time as its only child,
// starting with the first. Switching removes the shown layer with cleanup and adds the chosen
// one. switchToAndReleaseMe also lets go of the layer it leaves, which can never be shown again.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/KxLayer.h"

class KxMultiplexLayer : public KxLayer {
public:
    // At least one layer ("Argument must be non-nil" otherwise).
    explicit KxMultiplexLayer(std::initializer_list<KxLayer*> layers);

    static KxRef<KxMultiplexLayer> layerWithLayers(std::initializer_list<KxLayer*> layers);

    unsigned enabledLayer() const { return enabledLayer_; }
    // A released entry is null.
    const std::vector<KxRef<KxLayer>>& layers() const { return layers_; }

    // An index past the list asserts "Invalid index in MultiplexLayer switchTo message".
    void switchTo(unsigned n);
    void switchToAndReleaseMe(unsigned n);

private:
    std::vector<KxRef<KxLayer>> layers_;
    unsigned enabledLayer_ = 0;
};
