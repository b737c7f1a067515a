// KxScene: the root node of a screen, sized to the window. Its lower-left corner sits at its
// position while rotation and scale pivot about its centre.
#pragma once

#include "engine/core/KxNode.h"

class KxScene : public KxNode {
public:
    KxScene();

    static KxRef<KxScene> node();
};
