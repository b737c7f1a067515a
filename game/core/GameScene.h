// GameScene: the play screen's scene, holding the play layer. Made once and kept in gData.
#pragma once

#include "engine/core/KxScene.h"

class GameScene : public KxScene {
public:
    static KxRef<GameScene> node();

    // Entering resumes a paused director, records the scene as gData's current one and hides
    // any news.
    void onEnter() override;
    void onExit() override;

private:
    void init();
};
