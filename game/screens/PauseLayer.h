// PauseLayer: the pause box over the play screen. The play layer attaches it while the level
// is paused; what it shows and how it pops up is drawn by the screens.
#pragma once

#include "engine/core/KxLayer.h"

class PauseLayer : public KxLayer {
public:
    static KxRef<PauseLayer> node() { return kxMake<PauseLayer>(); }

    void showPopup() {}
};
