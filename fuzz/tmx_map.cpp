// TMX map reading of arbitrary bytes: a map is either refused or every layer holds exactly
// one GID per cell. External files are looked up in a folder that does not exist.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/tilemaps/KxTMXMapInfo.h"
#include "platform/KxLog.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    KxRef<KxTMXMapInfo> info = KxTMXMapInfo::formatWithXML({data, size}, "/nonexistent/kx-fuzz-tmx");
    if (!info)
        return 0;
    for (const auto& layer : info->layers())
        if (layer->tiles().size() != size_t(layer->layerSize().width) * size_t(layer->layerSize().height))
            std::abort();
    return 0;
}
