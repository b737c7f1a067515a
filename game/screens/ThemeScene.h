// ThemeScene: the theme screen's scene, made once and kept in gData; its layer is gData's
// themeLayer. Entering resumes a paused director and records it as the current scene;
// leaving records it as the previous one.
#pragma once

#include "engine/core/KxScene.h"

class ThemeScene : public KxScene {
public:
    static KxRef<ThemeScene> node();
    ~ThemeScene() override;

    void onEnter() override;
    void onExit() override;
};
