// Level packs through the level tool's reader: whatever it accepts must model, solve (within a
// small state budget) and write back to a pack that reads back the same.
#include <cstdint>
#include <cstdlib>

#include "platform/KxLog.h"
#include "tools/levels/LevelBoard.h"
#include "tools/levels/LevelPack.h"
#include "tools/levels/LevelSolver.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    const std::optional<levels::Pack> pack = levels::readPack(std::span(data, size));
    if (!pack)
        return 0;
    for (const auto& [key, level] : pack->levels) {
        std::vector<std::string> problems;
        const std::optional<levels::LevelBoard> board = levels::LevelBoard::make(level, problems);
        if (!board && problems.empty())
            std::abort();
        if (board && levels::solveLevel(*board, 2000).states == 0)
            std::abort();
    }
    // libplist writes strings only up to a NUL.
    if (pack->filename.find('\0') != std::string::npos || pack->version.find('\0') != std::string::npos)
        return 0;
    for (const auto& [key, level] : pack->levels) {
        if (key.find('\0') != std::string::npos)
            return 0;
    }
    const std::optional<levels::Pack> again = levels::readPack(levels::packToValue(*pack).toPropertyList());
    if (!again || again->filename != pack->filename || again->version != pack->version ||
        again->levels != pack->levels)
        std::abort();
    return 0;
}
