/*
 * Places the blocks of one level of a named pack resource onto the game layer and appends a
 * matching descriptor for each placed block to the editor's current edition, so an export
 * reproduces what was loaded. Stars that the current pack's progress marks as collected are left
 * off the board. Blocks with an unknown type or an off-board cell are logged and skipped.
 */
#include "LevelLoader.h"

#include <algorithm>

#include "FileReader.h"
#include "PackFormat.h"
#include "game/core/Board.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/screens/EditorLayer.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"

namespace {

// Whether the progress record marks the star at (x, y) collected.
bool alreadyCollected(const KxValue& stars, int x, int y)
{
    // A match with state 0 does not end the scan, so a later record for the same cell with a
    // non-zero state still marks the star collected.
    for (const auto& [key, star] : stars.dictionaryValue()) {
        if (pack::intOf(star, "posX") != x || pack::intOf(star, "posY") != y)
            continue;
        if (pack::intOf(star, "myState") != 0) {
            GAMELOG_DETAIL("STAR WITH POS (%.1f,%.1f) ALREADY AQUIRED! NOT DISPLAYING IT THEN!", float(x), float(y));
            return true;
        }
        GAMELOG_DETAIL("STAR WITH POS (%.1f,%.1f) NOT AQUIRED YET, DISPLAYING IT!", float(x), float(y));
    }
    return false;
}

} // namespace

LevelLoader* LevelLoader::getInstance()
{
    return KxSingleton<LevelLoader>::shared();
}

void LevelLoader::purgeInstance()
{
    KxSingleton<LevelLoader>::purge();
}

void LevelLoader::loadPackFromPlist(const std::string& name, int forLevel)
{
    const KxValue& packResource = FileReader::getSingleton()->fetchPackResource(name);
    if (!packResource.isDictionary()) {
        KXLOG("A co to ? pusta plista ?");
        return;
    }
    const KxValue& levels = packResource["levels"];
    if (!levels.isDictionary()) {
        KXLOG("LEVELS DICTIONARY EMTPY!, RETURNING!");
        return;
    }
    // A level number of 0 or less loads level 1.
    const std::string levelKey = pack::levelKey(std::max(forLevel, 1));
    const KxValue& blocks = levels[levelKey]["blocks"];
    GameLayer* layer = gData::getSingleton()->gameLayer();
    // Without a game layer or a blocks dictionary nothing is placed, and the edition is left
    // unchanged.
    if (!blocks.isDictionary() || !layer)
        return;
    // Collected stars come from the current pack's progress (gData), whatever resource name was
    // given.
    const KxValue stars = FileReader::getSingleton()->fetchStarsForCurrentLevel(forLevel);

    for (const std::string& key : pack::orderedBlockKeys(blocks)) {
        const KxValue& entry = blocks[key];
        const int type = pack::intOf(entry, "block type");
        const int x = pack::intOf(entry, "posX");
        const int y = pack::intOf(entry, "posY");
        const int state = pack::intOf(entry, "myState");
        // Skipped blocks are placed nowhere and do not enter the edition either.
        if (type < kBlockPlayer || type > kBlockTeleport || !Board::isOnBoard(x, y)) {
            KXLOGERROR("Level pack %s, %s: block %s (type %d at %d, %d) skipped: no such type or off the board",
                       name.c_str(), levelKey.c_str(), key.c_str(), type, x, y);
            continue;
        }
        if (type == kBlockStar && alreadyCollected(stars, x, y))
            continue;
        KxRef<BlockType> block = layer->getBlockOfType(type);
        // A type the layer cannot make is skipped silently.
        if (!block)
            continue;
        layer->addBlock(block.get(), KxPointMake(float(x), float(y)));
        block->setState(state);
        KxRef<BlockDescriptor> descriptor = BlockDescriptor::descriptor();
        descriptor->setMyType(type);
        descriptor->setPosX(x);
        descriptor->setPosY(y);
        descriptor->setMyState(state);
        // Descriptors are appended rather than replacing the edition, in the order given by
        // orderedBlockKeys.
        layer->editorLayer()->currEdition().push_back(descriptor);
    }
}
