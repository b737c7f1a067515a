// OptionsScene: the options screen's scene, made once and kept in gData. Leaving it writes
// the three option values (and that they were saved) to the user defaults, whatever the way
// out was.
#pragma once

#include "engine/core/KxScene.h"

class OptionsScene : public KxScene {
public:
    static KxRef<OptionsScene> node();

    void onEnter() override;
    void onExit() override;
    void saveOptionValues();
};
