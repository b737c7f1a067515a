// GUILayer: the head-up display of the play screen. It receives the decided swipes and sends
// each to the play layer's player as a move. The game core calls the other operations when
// the attempt's stars or keys change; what they show is drawn by the screens.
#pragma once

#include "engine/core/KxLayer.h"
#include "game/core/SwipeReceiver.h"

class KeyBlock;

class GUILayer : public KxLayer, public SwipeReceiver {
public:
    static KxRef<GUILayer> node() { return kxMake<GUILayer>(); }

    // A move of the play layer's player; nothing without a player.
    void moveLeft() override;
    void moveRight() override;
    void moveUp() override;
    void moveDown() override;

    // The labels from gData: moves, level, pack and skip count.
    virtual void resetLayer() {}
    // The row of star icons from gData's collected and best stars.
    virtual void updateStars() {}
    virtual void keyCollected(KeyBlock*) {}
    virtual void keyUsed() {}
    virtual void keyBroken() {}
    virtual void hideKey() {}

private:
    static void move(int direction);
};
