// Progress files through the game's reader: whatever it accepts must give completions within
// their ranges, take a recorded win and a rebuild, and write a file that reads back accepted.
#include <cstdint>
#include <cstdlib>

#include "game/levels/PackFormat.h"
#include "game/levels/ProgressFile.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

bool within(float value, float low, float high)
{
    return value >= low && value <= high;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    KxValue progressFile = progress::read(std::span(data, size));
    if (progressFile.isNull())
        return 0;
    // Every level entry the reader accepted must report a completion from 0 to 1.
    for (const auto& [key, entry] : progressFile["levels"].dictionaryValue()) {
        if (!within(progress::levelCompletion(entry), 0, 1))
            std::abort();
    }
    // Pack completion may go 0.01 above 100.
    if (!within(progress::packCompletion(progressFile), 0, 100.01f))
        std::abort();

    KxValue rebuilt = KxValue::Dictionary{};
    rebuilt.set("innerVersion", "1");
    // Regenerating from the levels must keep the progress shape and one entry per level.
    rebuilt.set("levels", progress::regenerate(progressFile, progressFile["levels"]));
    if (!progress::hasProgressShape(rebuilt) || rebuilt["levels"].size() != progressFile["levels"].size())
        std::abort();

    // A recorded win must leave level 1's entry a dictionary with completed status, and a refused
    // one must leave no dictionary there.
    const bool recorded = progress::recordWin(progressFile, 1, 7, {{4, 4}});
    if (recorded != progressFile["levels"][pack::levelKey(1)].isDictionary())
        std::abort();
    if (recorded && pack::intOf(progressFile["levels"][pack::levelKey(1)], "status") != progress::kCompleted)
        std::abort();
    if (!progress::hasProgressShape(progressFile))
        std::abort();

    const std::vector<uint8_t> written = progressFile.toPropertyList();
    // An empty write is allowed, but any bytes written must read back as accepted.
    if (!written.empty() && progress::read(written).isNull())
        std::abort();
    return 0;
}
