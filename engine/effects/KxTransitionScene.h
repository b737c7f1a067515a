// KxTransitionScene: the base of every scene transition. The director recognises it at a
// scene change and leaves the exit and enter events of the two scenes to the transition.
#pragma once

#include "engine/core/KxScene.h"

class KxTransitionScene : public KxScene {
};
