// The part of a theme switch that the play screen needs: the new theme becomes current and
// loads its animations, the loaded level's blocks and the editor's palette get sprites of it
// (each keeping its old sprite's rotation and place), the old theme layer leaves the play
// layer, and the new one gets its background (the menu's on the menu scene, else the
// game's) and takes the old one's place. The screens that switch reload their own layers
// afterwards. Main thread only.
#pragma once

#include "game/theme/GraphicTheme.h"
#include "platform/KxRef.h"

void switchPlayTheme(KxRef<GraphicTheme> theme);
