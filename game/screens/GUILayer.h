// GUILayer: the head-up display of the play screen. The game core calls these when the
// attempt's stars or keys change; what they show is drawn by the screens.
#pragma once

#include "engine/core/KxLayer.h"

class KeyBlock;

class GUILayer : public KxLayer {
public:
    static KxRef<GUILayer> node() { return kxMake<GUILayer>(); }

    // The labels from gData: moves, level, pack and skip count.
    virtual void resetLayer() {}
    // The row of star icons from gData's collected and best stars.
    virtual void updateStars() {}
    virtual void keyCollected(KeyBlock*) {}
    virtual void keyUsed() {}
    virtual void keyBroken() {}
    virtual void hideKey() {}
};
