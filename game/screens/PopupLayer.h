// PopupLayer: the one dialog layer, made at start-up and kept in gData; it is put on top of
// whatever scene runs when a dialog shows. The dialogs themselves belong to the screens.
#pragma once

#include "engine/core/KxLayer.h"

class PopupLayer : public KxLayer {
public:
    static KxRef<PopupLayer> node() { return kxMake<PopupLayer>(); }

    // The skip dialogs the head-up display's skip button chooses between.
    void showNormalSkipDialog() {}
    void showDisabledSkipDialog() {}
    void showCantSkipDialog() {}
    void showNoMoreSkipDialog() {}
};
