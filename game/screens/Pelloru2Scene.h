// Pelloru2Scene: the cross-promotion screen's scene, holding its one layer. The menu makes it
// once, keeps it in gData and pushes it; Back pops it.
#pragma once

#include "engine/core/KxScene.h"

class Pelloru2Scene : public KxScene {
public:
    static KxRef<Pelloru2Scene> node();
};
