// LevelExport: a level design turned into a level entry of the pack format, and that entry
// written as a property-list file. The entry is {"level%.2d": {"desired moves", "blocks":
// {"block%d": {"block type", "posX", "posY", "myState"}}}}, blocks numbered from 0 in the
// design's order, so it can be placed as it is under a pack's "levels".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/screens/BlockDescriptor.h"
#include "platform/KxValue.h"

class LevelExport {
public:
    using Design = std::vector<KxRef<BlockDescriptor>>;

    // The export of the design as level number level. movesText is the text of the save
    // panel's moves field; its integer value (0 for text that is not a number) becomes the
    // desired moves. Prints each block with its index, type and cell.
    static KxValue makeDictForDesign(const Design& design, int level, std::string_view movesText);

    // Writes the export as the XML property list "<fileName>.plist" into folder (atomically,
    // so an interrupted write never leaves half a level). The file name is the designer's:
    // one that is empty or would leave the folder (holding "/", or "." or "..") is refused
    // with a logged error. Answers whether the file was written.
    static bool saveDesign(const KxValue& export_, const std::string& folder, std::string_view fileName);
};
