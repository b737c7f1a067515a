/*
 * Holds the tutorial pages as a constant table and finds one by a linear scan on pack and level.
 */
#include "TutorialPages.h"

namespace {

// Entries run in pack and level order, though the lookup does not rely on that; a pair listed
// twice would resolve to its first entry. Empty strings pad the pages with fewer than six lines so
// every slot is set. The third page has no picture, so its scale and position go unused.
const TutorialPage kPages[] = {
    {0, 1, "Basics", "tutorial01.png", 1, {336, 169.6f},
     {"Reach the X mark to win", "To move swipe in the", "desired direction", "But be carefull!",
      "If you move off the screen", "you will loose"}},
    {0, 2, "Alternative paths", "tutorial02.png", 1, {326.4f, 160},
     {"Sometimes there is more", "than one way to beat a", "level. Stars often stay on", "alternative paths. Collect",
      "them all to have a higher", "level completion %"}},
    {0, 3, "Level and Pack Completion", nullptr, 1, {0, 0},
     {"Each level has a completion percentage", "To fully beat a level you have to aquire all",
      "available stars and reach the X in the least", "amount of moves possible, which will give",
      "you a trophy! Also by completing 50% of a", "pack you will unlock the next one!"}},
    {0, 4, "Dangers", "tutorial03.png", 1, {326.4f, 160}, {"", "", "Touching a spike", "will kill you!", "", ""}},
    {0, 6, "Fireball", "tutorial04.png", 0.9f, {326.4f, 160},
     {"When you collect", "a fireball", "you start to burn", "Collide with a normal", "block while burning",
      "to destroy it"}},
    {0, 10, "Tunnels", "tutorial05.png", 1, {326.4f, 160},
     {"", "", "Tunnels let you travel", "in only 2 directions", "", ""}},
    {1, 1, "Corners", "tutorial06.png", 1, {331.2f, 160},
     {"", "If you enter a corner it will", "launch you perpendicular", "to your current direction", "", ""}},
    {1, 4, "One-ways", "tutorial07.png", 1, {326.4f, 160},
     {"", "The one way block lets ", "you travel in only", "one direction", "", ""}},
    {1, 7, "Gates", "tutorial08.png", 1, {326.4f, 160},
     {"", "In order to go through", "a gate block you will", "need to obtain a key", "Only one key can be",
      "carried at a time"}},
    {1, 9, "Teleports", "tutorial09.png", 1, {331.2f, 160},
     {"", "When you enter a teleport", "you will come out in the", "other teleport linked to it",
      "and you will continue to", "move the same way"}},
};

}  // namespace

// For example, pack 0 level 6 returns the Fireball page. Pack 0 level 5, or any level of a pack
// beyond 1, returns null.
const TutorialPage* tutorialPageFor(int pack, int level)
{
    for (const TutorialPage& page : kPages)
        if (page.pack == pack && page.level == level)
            return &page;
    return nullptr;
}
