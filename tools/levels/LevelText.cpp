/*
 * Converts levels between Block lists and the text grid through one table in which each character
 * names a block type and state. The text's first line is the top row, while a block's y counts up
 * from the bottom, so both directions map text line to y = kRows - 1 - line. packFromText splits a
 * pack's text into header lines and kRows-line grids, passes each grid to levelFromText and puts
 * the level's key in front of any error.
 */
#include "tools/levels/LevelText.h"

#include <sstream>

namespace levels {

namespace {

struct Symbol {
    char c;
    int type;
    int state;
};

constexpr Symbol kSymbols[] = {
    {'@', kPlayer, 0}, {'#', kWall, 0},     {'X', kExit, 0},     {'!', kSpike, 0},
    {'|', kTunnel, 0}, {'-', kTunnel, 1},   {'L', kCorner, 0},   {'r', kCorner, 1},
    {'7', kCorner, 2}, {'J', kCorner, 3},   {'v', kOneWay, 0},   {'<', kOneWay, 1},
    {'^', kOneWay, 2}, {'>', kOneWay, 3},   {'K', kDoor, 0},     {'G', kDoor, 1},
    {'B', kDoor, 2},   {'*', kStar, 0},     {'k', kKey, 0},      {'g', kKey, 1},
    {'b', kKey, 2},    {'f', kFireball, 0}, {'0', kTeleport, 0}, {'1', kTeleport, 1},
    {'2', kTeleport, 2},
};

} // namespace

std::string levelToText(const Level& level)
{
    // Every cell starts empty. A block whose type and state have no symbol leaves its cell '.',
    // and when two blocks share a cell the later one shows.
    std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
    for (const Block& b : level.blocks) {
        if (b.x < 0 || b.x >= kColumns || b.y < 0 || b.y >= kRows)
            continue;
        for (const Symbol& s : kSymbols) {
            if (s.type == b.type && s.state == b.state)
                rows[kRows - 1 - b.y][b.x] = s.c;
        }
    }
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

std::optional<Level> levelFromText(const std::vector<std::string>& rows, std::string& error)
{
    // error is only written on failure; on success it keeps whatever the caller had in it.
    if (rows.size() != kRows) {
        error = "a level has " + std::to_string(kRows) + " rows, not " + std::to_string(rows.size());
        return std::nullopt;
    }
    Level level;
    for (int line = 0; line < kRows; ++line) {
        const std::string& row = rows[line];
        if (row.size() != kColumns) {
            error = "row " + std::to_string(line + 1) + " has " + std::to_string(row.size()) +
                    " cells, not " + std::to_string(kColumns);
            return std::nullopt;
        }
        for (int x = 0; x < kColumns; ++x) {
            // '.' is not in the table, so an empty cell adds no block.
            if (row[x] == '.')
                continue;
            const Symbol* found = nullptr;
            for (const Symbol& s : kSymbols) {
                if (s.c == row[x])
                    found = &s;
            }
            if (!found) {
                error = std::string("unknown cell '") + row[x] + "' in row " + std::to_string(line + 1);
                return std::nullopt;
            }
            level.blocks.push_back({found->type, x, kRows - 1 - line, found->state});
        }
    }
    return level;
}

std::optional<Pack> packFromText(const std::string& text, std::string& error)
{
    Pack pack;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty())
            continue;
        // rfind from position 0 only tests the prefix: "filename x.plist" sets filename to
        // "x.plist", and a later filename line replaces it.
        if (line.rfind("filename ", 0) == 0) {
            pack.filename = line.substr(9);
        } else if (line.rfind("version ", 0) == 0) {
            pack.version = line.substr(8);
        } else if (line.rfind("level ", 0) == 0) {
            // "level 03" gives the key "level03", the form that packs use.
            const std::string key = "level" + line.substr(6);
            std::vector<std::string> rows;
            // Takes the next kRows lines as they are, blank ones included. If the text ends first,
            // fewer rows reach levelFromText, which reports the count.
            for (int i = 0; i < kRows && std::getline(in, line); ++i)
                rows.push_back(line);
            std::optional<Level> level = levelFromText(rows, error);
            if (!level) {
                error = key + ": " + error;
                return std::nullopt;
            }
            if (!pack.levels.emplace(key, *level).second) {
                error = key + " appears twice";
                return std::nullopt;
            }
            // Counts the grid's lines so that later error messages give the right line.
            lineNumber += kRows;
        } else {
            error = "line " + std::to_string(lineNumber) + ": expected filename, version or level";
            return std::nullopt;
        }
    }
    return pack;
}

} // namespace levels
