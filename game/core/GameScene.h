// GameScene: the play screen's scene, holding the play layer. Made once and kept in gData.
#pragma once

#include "game/screens/ScreenScene.h"

class GameScene : public ScreenScene {
public:
    static KxRef<GameScene> node();

    // Entering resumes a paused director, records the scene as gData's current one and hides
    // any news.
    void onEnter() override;

private:
    void init();
};
