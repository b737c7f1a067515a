// The bitmap-font (".fnt") reader on arbitrary text: a file is accepted or refused whole, and
// an accepted one names its page image inside the font's folder and keeps every definition at
// the index of its character code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/labels/KxBMFontConfiguration.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    auto config = kxMake<KxBMFontConfiguration>();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!config->parseConfigData(text, "fonts/f.fnt", 2048))
        return 0;
    if (config->atlasName().size() <= 6 || config->atlasName().rfind("fonts/", 0) != 0)
        std::abort();
    for (uint32_t c = 0; c < uint32_t(kKxBMFontMaxChars); ++c) {
        uint32_t id = config->definition(c).charID;
        if (id != 0 && id != c)
            std::abort();
    }
    int64_t kerned = 0;
    for (uint32_t first : {0u, 65u, 0xFFFFu})
        for (uint32_t second : {0u, 86u, 0xFFFFu})
            kerned += config->kerningAmount(uint16_t(first), uint16_t(second));
    if (config->kerningCount() == 0 && kerned != 0)
        std::abort();
    return 0;
}
