// LevelSelectionScene: the level list's scene. Made once and kept in gData, with its one
// layer, which gData also keeps as levelLayer. Entering resumes a paused director, records
// the scene as gData's current one, fades the play music out over 1 s and hides any news;
// leaving records it as the previous one.
#pragma once

#include "ScreenScene.h"

class LevelSelectionScene : public ScreenScene {
public:
    static KxRef<LevelSelectionScene> node();

    void onEnter() override;

    // Made when gData has none yet.
    static KxScene* sharedScene();

private:
    void init();
};
