// PackSelectionScene: the pack list's scene. Made once and kept in gData, with its one layer,
// which gData also keeps as packLayer. Entering resumes a paused director, records the scene
// as gData's current one and hides any news; leaving records it as the previous one.
#pragma once

#include "ScreenScene.h"

class PackSelectionScene : public ScreenScene {
public:
    static KxRef<PackSelectionScene> node();

    void onEnter() override;

    // Made when gData has none yet.
    static KxScene* sharedScene();

private:
    void init();
};
