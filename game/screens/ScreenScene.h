// ScreenScene: what the scene of every screen does on entering and leaving. Entering resumes
// a paused director and then records the scene as gData's current one; leaving records it as
// the previous one.
#pragma once

#include "engine/core/KxScene.h"

class ScreenScene : public KxScene {
public:
    void onEnter() override;
    void onExit() override;
};
