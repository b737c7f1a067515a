// MenuScene: the main menu's scene, the first scene the game runs, holding the menu layer
// (kept in gData too). Entering it resumes a paused director, records it as gData's current
// scene, fades the play music out over 1 s and offers the news tab; leaving it records it as
// the previous scene.
#pragma once

#include "engine/core/KxScene.h"

class MenuScene : public KxScene {
public:
    static KxRef<MenuScene> node();
    ~MenuScene() override;

    void onEnter() override;
    void onExit() override;
};
