// Small boards for the level tool's tests: rows written top first, laid on the bottom-left of
// the board and padded with empty cells.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/LevelText.h"

namespace levels {

inline Level levelOf(std::vector<std::string> rows)
{
    while (rows.size() < static_cast<size_t>(kRows))
        rows.insert(rows.begin(), "");
    for (std::string& row : rows)
        row.resize(kColumns, '.');
    std::string error;
    return levelFromText(rows, error).value();
}

} // namespace levels
