// LevelLoader: fills the play layer (gData's gameLayer) with the blocks of one level of a pack
// resource. Blocks are visited in a stable order (see pack::orderedBlockKeys), so a level loads
// the same way every time; stars that the pack's progress file marks collected are left out.
// Every block placed is also recorded in the level editor's design. A block of an unknown type
// or outside the board is skipped with a logged error. Main thread only.
#pragma once

#include <string>

#include "platform/KxObject.h"

class LevelLoader : public KxObject {
public:
    static LevelLoader* getInstance();
    // Drops the shared instance, so that tests start clean.
    static void purgeInstance();

    // Level n (at least 1) of the resource name.plist; the collected stars are those of
    // level n of gData's current pack. Nothing is loaded when the resource, its levels, the
    // level or its blocks are missing; a resource that is no usable pack is reported
    // when first read. The pack is read through the progress-file reader, which keeps it
    // (FileReader::fetchPackResource).
    void loadPackFromPlist(const std::string& name, int forLevel);
};
