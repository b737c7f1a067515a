// PauseLayer: the pause box over the play screen. The play layer attaches it while the level
// is paused; it takes every touch meanwhile. What it shows and how it pops up is drawn by the
// screens.
#pragma once

#include "ModalLayer.h"

class PauseLayer : public ModalLayer {
public:
    static KxRef<PauseLayer> node() { return kxMake<PauseLayer>(); }

    void showPopup() {}
};
