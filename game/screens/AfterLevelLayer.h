// AfterLevelLayer: the results box shown when a level ends. The play layer hands it the end
// of every attempt: a win is recorded in the pack's progress file, and the level that the
// menu's Continue resumes is noted in gData. While shown it takes every touch. What it shows
// is drawn by the screens.
#pragma once

#include "ModalLayer.h"

class AfterLevelLayer : public ModalLayer {
public:
    static KxRef<AfterLevelLayer> node() { return kxMake<AfterLevelLayer>(); }

    // 1 a win (recorded for gData's current level), 0 a loss.
    void setProperMenu(int won);
    // The level after the current one (the next pack's first after level 10; at most pack 8)
    // becomes gData's Continue values.
    void setProperLevelAndPackValuesAfterVictory();
};
