/*
 * Pure operations on progress dictionaries. generate and regenerate build a "levels" dictionary
 * from a pack's levels, and both take their stars from starsOf, which numbers star blocks in
 * orderedBlockKeys order. recordWin, recordBestMoves and recordStars find the entry through
 * levelEntry and edit it in place through keepBestMoves and keepStars. levelCompletion and
 * packCompletion only read a progress dictionary.
 */
#include "ProgressFile.h"

#include <algorithm>

#include "PackFormat.h"
#include "game/core/DebugLevel.h"
#include "platform/KxLog.h"

namespace progress {

namespace {

bool isDictionaryOfDictionaries(const KxValue& value)
{
    if (!value.isDictionary())
        return false;
    // An empty dictionary counts as a dictionary of dictionaries.
    return std::all_of(value.dictionaryValue().begin(), value.dictionaryValue().end(),
                       [](const auto& entry) { return entry.second.isDictionary(); });
}

// The level's star blocks in block order, keyed "star%.2d" from 1.
KxValue starsOf(const KxValue& packLevel)
{
    KxValue stars = KxValue::Dictionary{};
    const KxValue& blocks = packLevel["blocks"];
    int number = 0;
    for (const std::string& key : pack::orderedBlockKeys(blocks)) {
        const KxValue& block = blocks[key];
        // Only star blocks are numbered, and each is copied whole, "myState" included. With block1
        // a star, block2 another type and block3 a star, the result is star01 = block1 and star02
        // = block3.
        if (block.isDictionary() && pack::intOf(block, "block type") == pack::kStarType)
            stars.set(pack::starKey(++number), block);
    }
    return stars;
}

bool samePlace(const KxValue& a, const KxValue& b)
{
    // Only integer positions are compared.
    return pack::intOf(a, "posX") == pack::intOf(b, "posX") && pack::intOf(a, "posY") == pack::intOf(b, "posY");
}

} // namespace

bool hasProgressShape(const KxValue& value)
{
    // "levels" must be a dictionary of dictionaries. "stars" is optional in each entry, but when
    // present it must have the same shape.
    if (!value.isDictionary() || !isDictionaryOfDictionaries(value["levels"]))
        return false;
    for (const auto& [key, entry] : value["levels"].dictionaryValue()) {
        if (entry.contains("stars") && !isDictionaryOfDictionaries(entry["stars"]))
            return false;
    }
    return true;
}

KxValue read(std::span<const uint8_t> bytes)
{
    KxValue value = KxValue::fromPropertyList(bytes);
    // Bytes that are not a property list yield null here without the shape error being logged.
    if (value.isNull())
        return {};
    if (!hasProgressShape(value)) {
        KXLOGERROR("Progress file: not shaped as one (a dictionary of levels, each a dictionary)");
        return {};
    }
    return value;
}

KxValue generate(const KxValue& packLevels)
{
    KxValue levels = KxValue::Dictionary{};
    for (const auto& [key, packLevel] : packLevels.dictionaryValue()) {
        KxValue entry = KxValue::Dictionary{};
        KxValue stars = starsOf(packLevel);
        // Only level01 starts as new, whatever order the levels come in.
        entry.set("status", key == pack::levelKey(1) ? kNew : kLocked);
        entry.set("best moves", -1);
        entry.set("best stars", -1);
        entry.set("desired moves", pack::intOf(packLevel, "desired moves"));
        // The desired stars are the count of the level's star blocks.
        entry.set("desired stars", int(stars.size()));
        entry.set("stars", std::move(stars));
        levels.set(key, std::move(entry));
    }
    return levels;
}

KxValue regenerate(const KxValue& oldProgress, const KxValue& newPackLevels)
{
    KxValue levels = KxValue::Dictionary{};
    const int count = int(newPackLevels.size());
    // Levels are rebuilt as level01 up to the new pack's level count, so any other keys in the new
    // pack are left out. An old entry that is missing reads as 0 everywhere, which means locked
    // with no best moves.
    for (int i = 1; i <= count; ++i) {
        const std::string key = pack::levelKey(i);
        const KxValue& oldEntry = oldProgress["levels"][key];
        const KxValue& oldStars = oldEntry["stars"];
        KxValue entry = KxValue::Dictionary{};
        // Status and best moves carry over, while best stars is recounted from the matched stars
        // below.
        entry.set("status", pack::intOf(oldEntry, "status"));
        entry.set("best moves", pack::intOf(oldEntry, "best moves"));

        KxValue stars = starsOf(newPackLevels[key]);
        int collected = 0;
        for (auto& [starKey, star] : *stars.mutableDictionary()) {
            const float x = float(pack::intOf(star, "posX"));
            const float y = float(pack::intOf(star, "posY"));
            // A new star takes the "myState" of the first old star at the same position. A star
            // with no counterpart keeps the state its pack block holds.
            for (const auto& [oldKey, oldStar] : oldStars.dictionaryValue()) {
                if (samePlace(star, oldStar)) {
                    star.set("myState", pack::intOf(oldStar, "myState"));
                    GAMELOG_DEBUG("STAR:(%.1f,%.1f) was UPDATED with saved VALUE", x, y);
                    break;
                }
                GAMELOG_DEBUG("APPARENTLY STAR:(%.1f,%.1f) is NEW cause there is no counterpart in STARSDICT", x, y);
            }
            // Counts the stars whose state is non-zero after carrying over. For example, 3 stars
            // of which 2 matched old collected stars give best stars 2.
            if (pack::intOf(star, "myState") != 0)
                ++collected;
        }
        entry.set("best stars", collected);
        entry.set("desired moves", pack::intOf(newPackLevels[key], "desired moves"));
        entry.set("desired stars", int(stars.size()));
        entry.set("stars", std::move(stars));
        levels.set(key, std::move(entry));
    }
    return levels;
}

namespace {

// The entry of the level in the progress dictionary, or null when it has none.
KxValue* levelEntry(KxValue& progress, int level)
{
    // Returns null when the root is no dictionary, when "levels" is missing or no dictionary, or
    // when the level's entry is missing or no dictionary.
    KxValue::Dictionary* root = progress.mutableDictionary();
    if (!root)
        return nullptr;
    auto found = root->find("levels");
    KxValue::Dictionary* levels = found == root->end() ? nullptr : found->second.mutableDictionary();
    if (!levels)
        return nullptr;
    auto entry = levels->find(pack::levelKey(level));
    return entry == levels->end() || !entry->second.isDictionary() ? nullptr : &entry->second;
}

void keepBestMoves(KxValue& entry, int moves)
{
    const int bestMoves = pack::intOf(entry, "best moves");
    // Best moves below 1 means never won, so the new count is taken. Otherwise the lower one is
    // kept: best -1 with moves 12 gives 12, and best 10 with moves 12 stays 10.
    entry.set("best moves", bestMoves < 1 ? moves : std::min(bestMoves, moves));
}

void keepStars(KxValue& entry, const std::vector<KxPoint>& collectedStars)
{
    // Works on a copy of the stars and writes it back once done.
    KxValue stars = entry["stars"];
    if (!stars.isDictionary())
        stars = KxValue::Dictionary{};
    for (KxPoint point : collectedStars) {
        GAMELOG_DEBUG("COLLECTED STAR WITH POS : (%.1f,%.1f)", point.x, point.y);
        for (auto& [key, star] : *stars.mutableDictionary()) {
            // Point coordinates are truncated to int before matching. Only the first star at that
            // position is marked.
            if (pack::intOf(star, "posX") == int(point.x) && pack::intOf(star, "posY") == int(point.y)) {
                star.set("myState", 1);
                GAMELOG_DETAIL("\tFOUND MATCH FOR -> COLLECTED STAR WITH POS : (%.1f,%.1f)", point.x, point.y);
                break;
            }
        }
    }
    // The recount includes stars collected in earlier wins, and best stars never decreases.
    int count = 0;
    for (const auto& [key, star] : stars.dictionaryValue()) {
        if (pack::intOf(star, "myState") != 0) {
            ++count;
            GAMELOG_DEBUG("TOTAL COLLECTED STARS INCREASED! TO : %d", count);
        }
    }
    entry.set("best stars", std::max(count, pack::intOf(entry, "best stars")));
    entry.set("stars", std::move(stars));
}

} // namespace

bool recordWin(KxValue& progress, int level, int moves, const std::vector<KxPoint>& collectedStars)
{
    KxValue* entry = levelEntry(progress, level);
    if (!entry)
        return false;
    entry->set("status", kCompleted);
    // The next level is opened only when it is locked; a skipped or completed next level keeps its
    // status. Level kMaxLevels looks for no next level.
    if (KxValue* next = level < kMaxLevels ? levelEntry(progress, level + 1) : nullptr;
        next && pack::intOf(*next, "status") == kLocked)
        next->set("status", kNew);
    keepBestMoves(*entry, moves);
    keepStars(*entry, collectedStars);
    return true;
}

bool recordBestMoves(KxValue& progress, int level, int moves)
{
    KxValue* entry = levelEntry(progress, level);
    if (entry)
        keepBestMoves(*entry, moves);
    // The pointer converts to false when the level has no entry.
    return entry;
}

bool recordStars(KxValue& progress, int level, const std::vector<KxPoint>& collectedStars)
{
    KxValue* entry = levelEntry(progress, level);
    if (entry)
        keepStars(*entry, collectedStars);
    return entry;
}

float levelCompletion(const KxValue& entry)
{
    // A skipped level counts as complete, whatever its results.
    if (pack::intOf(entry, "status") == kSkipped)
        return 1;
    const int best = std::max(pack::intOf(entry, "best moves"), 0);
    const int target = std::max(pack::intOf(entry, "desired moves"), 0);
    float movesScore = 0;
    // A best of 0 or less means never won and scores 0. At or under the target it scores 1, and
    // each move over costs 0.1: a target of 10 with a best of 13 scores 0.7, and 10 or more over
    // scores 0.
    if (best != 0) {
        const int over = best - target;
        movesScore = over <= 0 ? 1.0f : std::max(0.0f, 1.0f - float(over) * 10.0f / 100.0f);
    }
    const int stars = std::max(pack::intOf(entry, "desired stars"), 0);
    // A level without stars is scored on its moves alone.
    if (stars == 0)
        return movesScore;
    // A damaged file may count more stars than the level has: completion stays within 1.
    const int bestStars = std::clamp(pack::intOf(entry, "best stars"), 0, stars);
    // Moves and stars weigh half each: a moves score of 0.7 with 2 of 4 stars gives 0.35 + 0.25 =
    // 0.6.
    return 0.5f * movesScore + 0.5f * float(bestStars) / float(stars);
}

float packCompletion(const KxValue& progressDictionary)
{
    const KxValue& levels = progressDictionary["levels"];
    const int count = int(levels.size());
    if (count == 0)
        return 0;
    // Each level weighs 100 / count. The entries are read as level01 up to levelNN, and a key
    // missing from that run contributes 0. For example, four levels at 1, 0.6, 0 and 0 give 25 +
    // 15 = 40.
    const float step = 100.0f / float(count);
    float sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += levelCompletion(levels[pack::levelKey(i)]) * step;
    return sum;
}

} // namespace progress
