// MenuScene: the main menu's scene, the first scene the game runs. Until the main menu's own
// layer exists it shows the theme's menu background. Entering it records it as gData's
// current scene and fades the play music out over 1 s.
#pragma once

#include "engine/core/KxScene.h"

class MenuScene : public KxScene {
public:
    static KxRef<MenuScene> node();

    void onEnter() override;
};
