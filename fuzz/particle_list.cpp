// Particle property lists: bytes read as a property list, then as a particle system (quad
// renderer, textures through the shared cache in a headless GL context when one can be made).
// A list that is accepted must give a system that runs within its pool.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/KxScheduler.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/particles/KxParticleSystemQuad.h"
#include "platform/HeadlessContext.h"
#include "platform/KxLog.h"
#include "platform/KxValue.h"

namespace {

void quiet(KxLogLevel, const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxSetLogSink(quiet);
    static std::unique_ptr<platform::HeadlessContext> context = platform::HeadlessContext::create();
    srandom(1);

    KxValue list = KxValue::fromPropertyList(std::span<const uint8_t>(data, size));
    auto system = kxMake<KxParticleSystemQuad>();
    if (system->initWithDictionary(list)) {
        if (!system->texture() || system->totalParticles() == 0 ||
            system->totalParticles() > kKxParticleMaxTotalParticles)
            std::abort();
        for (int frame = 0; frame < 30; ++frame) {
            system->update(1.0f / 30);
            if (system->particleCount() > system->totalParticles() || system->particleIdx() != system->particleCount())
                std::abort();
        }
    }
    system = nullptr;
    KxScheduler::purgeSharedScheduler();
    KxTextureCache::purgeSharedTextureCache();
    return 0;
}
