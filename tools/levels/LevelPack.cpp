/*
 * Converts level packs to and from their property-list form. readPack walks the root's "info" and
 * "levels" dictionaries into a Pack and refuses the whole pack at the first level or block that is
 * not a dictionary. packToValue builds the same shape back, and writePackFile saves it. Both
 * directions use the same field names: "desired moves", "block type", "posX", "posY" and
 * "myState".
 */
#include "tools/levels/LevelPack.h"

#include <algorithm>

#include "platform/KxLog.h"
#include "platform/ReadFile.h"

namespace levels {

std::optional<Pack> readPack(std::span<const uint8_t> bytes)
{
    const KxValue root = KxValue::fromPropertyList(bytes);
    if (!root.isDictionary()) {
        KXLOGERROR("level pack: not a property-list dictionary");
        return std::nullopt;
    }
    const KxValue& levels = root["levels"];
    if (!levels.isDictionary()) {
        KXLOGERROR("level pack: no \"levels\" dictionary");
        return std::nullopt;
    }
    Pack pack;
    // Filename and version are not required here; checkPack reports them when they are empty.
    pack.filename = root["info"]["filename"].stringValue();
    pack.version = root["info"]["version"].stringValue();
    for (const auto& [key, entry] : levels.dictionaryValue()) {
        const KxValue& blocks = entry["blocks"];
        if (!entry.isDictionary() || !blocks.isDictionary()) {
            KXLOGERROR("level pack: %s is not a level with a \"blocks\" dictionary", key.c_str());
            return std::nullopt;
        }
        Level level;
        level.desiredMoves = entry["desired moves"].intValue();
        // Blocks are taken in the order dictionaryValue gives them. packToValue pads block names
        // so that sorted names follow the block order.
        for (const auto& [name, block] : blocks.dictionaryValue()) {
            if (!block.isDictionary()) {
                KXLOGERROR("level pack: %s %s is not a block dictionary", key.c_str(), name.c_str());
                return std::nullopt;
            }
            level.blocks.push_back({block["block type"].intValue(), block["posX"].intValue(),
                                    block["posY"].intValue(), block["myState"].intValue()});
        }
        pack.levels.emplace(key, std::move(level));
    }
    return pack;
}

std::optional<Pack> readPackFile(const std::string& path)
{
    const std::optional<std::vector<uint8_t>> bytes = platform::readFile(path);
    // Returns without logging here when the file cannot be read.
    if (!bytes)
        return std::nullopt;
    std::optional<Pack> pack = readPack(*bytes);
    // Adds the path to the error that readPack has already logged.
    if (!pack)
        KXLOGERROR("level pack: %s refused", path.c_str());
    return pack;
}

KxValue packToValue(const Pack& pack)
{
    KxValue root;
    KxValue info;
    info.set("filename", pack.filename);
    info.set("version", pack.version);
    root.set("info", std::move(info));
    KxValue levels = KxValue::Dictionary{};
    for (const auto& [key, level] : pack.levels) {
        KxValue entry;
        entry.set("desired moves", level.desiredMoves);
        KxValue blocks = KxValue::Dictionary{};
        // Wide enough numbers that the keys sort in the level's order.
        const size_t width = std::max<size_t>(3, std::to_string(level.blocks.size()).size());
        for (size_t i = 0; i < level.blocks.size(); ++i) {
            const Block& b = level.blocks[i];
            KxValue block;
            block.set("block type", b.type);
            block.set("posX", b.x);
            block.set("posY", b.y);
            block.set("myState", b.state);
            const std::string number = std::to_string(i);
            blocks.set("block" + std::string(width - number.size(), '0') + number, std::move(block));
        }
        entry.set("blocks", std::move(blocks));
        levels.set(key, std::move(entry));
    }
    root.set("levels", std::move(levels));
    return root;
}

bool writePackFile(const Pack& pack, const std::string& path)
{
    return packToValue(pack).writeToFile(path);
}

} // namespace levels
