/*
 * Turns an editor design, a list of block descriptors, into one level entry keyed by its number,
 * and writes such an entry as a property list. A file name that fails platform::isPlainFileName is
 * refused before any path is formed.
 */
#include "LevelExport.h"

#include <cstdio>

#include "game/core/DebugLevel.h"
#include "platform/Folders.h"

KxValue LevelExport::makeDictForDesign(const Design& design, int level, std::string_view movesText)
{
    KxValue blocks = KxValue::Dictionary{};
    // Blocks are keyed by their index in the design, so the third becomes "block2".
    for (size_t index = 0; index < design.size(); ++index) {
        const BlockDescriptor& block = *design[index];
        KXLOG("[%zu] has block of TYPE : %d\tatPos(%d,%d)", index, block.myType(), block.posX(), block.posY());
        KxValue entry;
        entry.set("block type", block.myType());
        entry.set("posX", block.posX());
        entry.set("posY", block.posY());
        entry.set("myState", block.myState());
        blocks.set("block" + std::to_string(index), std::move(entry));
    }
    KxValue levelEntry;
    levelEntry.set("desired moves", KxValue(movesText).intValue());
    levelEntry.set("blocks", std::move(blocks));

    char key[24];
    // %.2d pads to at least two digits: 7 gives "level07" and 123 gives "level123"; 24 bytes hold
    // "level" plus any int.
    std::snprintf(key, sizeof key, "level%.2d", level);
    KxValue result;
    result.set(key, std::move(levelEntry));
    return result;
}

bool LevelExport::saveDesign(const KxValue& export_, const std::string& folder, std::string_view fileName)
{
    const std::string name(fileName);
    // The name is checked before being joined to the folder, so nothing outside the folder can be
    // written.
    if (!platform::isPlainFileName(name)) {
        KXLOGERROR("level export: the file name \"%s\" is not a plain file name; nothing written", name.c_str());
        return false;
    }
    const bool written = export_.writeToFile(folder + "/" + name + ".plist");
    if (written)
        GAMELOG_DEBUG("Writing %s to desktop SUCCESSFULL!", name.c_str());
    else
        GAMELOG_DEBUG("Writing %s to desktop FAILED!", name.c_str());
    return written;
}
