// Particle systems in steady state (as many born as die each frame), both renderers, from
// 1 000 to 50 000 particles. A system holds at most kKxParticleMaxTotalParticles, so larger
// counts are split over equal systems. Update: the simulation step alone. Draw: the renderer's
// draw and glFinish, so that the rasteriser's work counts.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <vector>

#include "bench/micro/BenchGL.h"
#include "engine/particles/KxParticleSystemPoint.h"
#include "engine/particles/KxParticleSystemQuad.h"

namespace {

constexpr float kFrame = 1.0f / 60;

template <class System>
std::vector<KxRef<System>> emitters(uint32_t total, KxTexture2D* texture)
{
    uint32_t systems = (total + kKxParticleMaxTotalParticles - 1) / kKxParticleMaxTotalParticles;
    std::vector<KxRef<System>> made;
    for (uint32_t i = 0; i < systems; ++i) {
        auto system = kxMake<System>();
        uint32_t n = total / systems;
        system->initWithTotalParticles(n);
        system->setTexture(texture);
        system->setDuration(kKxParticleDurationInfinite);
        system->setLife(1);
        system->setEmissionRate(float(n));
        system->setSourcePosition(KxPointMake(240, 160));
        system->setPosVar(KxPointMake(40, 40));
        system->setAngle(90);
        system->setAngleVar(180);
        system->setSpeed(80);
        system->setSpeedVar(20);
        system->setGravity(KxPointMake(0, -30));
        system->setRadialAccel(5);
        system->setTangentialAccel(10);
        system->setStartSize(8);
        system->setStartSizeVar(2);
        system->setEndSize(4);
        system->setStartColor(kxColor4F{1, 0.5f, 0.2f, 1});
        system->setEndColor(kxColor4F{0.2f, 0.2f, 1, 0});
        // Full pool before timing starts.
        for (int frame = 0; frame < 90; ++frame)
            system->update(kFrame);
        made.push_back(system);
    }
    return made;
}

template <class System>
void BM_ParticleUpdate(benchmark::State& state)
{
    if (!benchGL()) {
        state.SkipWithError("no headless GL");
        return;
    }
    auto texture = benchTexture(32);
    auto systems = emitters<System>(uint32_t(state.range(0)), texture.get());
    for (auto _ : state)
        for (auto& system : systems)
            system->update(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class System>
void BM_ParticleDraw(benchmark::State& state)
{
    if (!benchGL()) {
        state.SkipWithError("no headless GL");
        return;
    }
    auto texture = benchTexture(32);
    auto systems = emitters<System>(uint32_t(state.range(0)), texture.get());
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (auto& system : systems)
            system->draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define KX_PARTICLE_SWEEP(bench, system) \
    BENCHMARK_TEMPLATE(bench, system)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)

KX_PARTICLE_SWEEP(BM_ParticleUpdate, KxParticleSystemPoint);
KX_PARTICLE_SWEEP(BM_ParticleUpdate, KxParticleSystemQuad);
// The rasteriser runs on threads of its own: wall time.
KX_PARTICLE_SWEEP(BM_ParticleDraw, KxParticleSystemPoint)->UseRealTime();
KX_PARTICLE_SWEEP(BM_ParticleDraw, KxParticleSystemQuad)->UseRealTime();

} // namespace
