// The sprite-sheet reader on arbitrary property lists: entries are added or skipped with an
// error, and every frame added has its point rectangle derived from its pixel rectangle.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    KxValue sheet = KxValue::fromPropertyList(std::span<const uint8_t>(data, size));
    KxSpriteFrameCache* cache = KxSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(sheet, nullptr);
    for (const auto& entry : sheet["frames"].dictionaryValue())
        if (KxSpriteFrame* frame = cache->spriteFrameByName(entry.first))
            if (KxRect a = frame->rect(), b = frame->rectInPixels(); std::memcmp(&a, &b, sizeof a) != 0)
                std::abort();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
