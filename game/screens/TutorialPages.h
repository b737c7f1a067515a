// TutorialPages: the fixed table of the tutorial's ten pages, by pack index (from 0) and level
// (from 1): title, six lines and an optional picture (a plain theme frame name, its scale and
// position in points). Only levels of the first two packs have pages.
#pragma once

#include "platform/KxGeometry.h"

struct TutorialPage {
    int pack = 0;
    int level = 0;
    const char* title = "";
    // Plain frame name behind the theme prefix; null for a page without picture.
    const char* picture = nullptr;
    float pictureScale = 1;
    KxPoint picturePosition;
    const char* lines[6] = {};
};

// The page of that level, or null.
const TutorialPage* tutorialPageFor(int pack, int level);
