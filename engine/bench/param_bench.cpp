// Parameter intake and smoothing: the per-block and per-sample control costs.
#include "engine/engine_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

PhaserEngineHandle PreparedEngine()
{
    PhaserEngineHandle engine;
    CreatePhaserEngine(engine);
    SetSampleRate(engine.get(), 48000.0, 2);
    return engine;
}

// One block's intake with every parameter moving, as under dense automation.
void BM_SetEngineParams(benchmark::State& state)
{
    PhaserEngineHandle engine = PreparedEngine();
    float values[2][kNumParams];
    for (int i = 0; i < kNumParams; ++i) {
        values[0][i] = kParamMins[i];
        values[1][i] = kParamMaxs[i];
    }
    int which = 0;
    for (auto _ : state) {
        SetEngineParams(engine.get(), values[which]);
        which ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetEngineParams);

// One tick of the 40 ramps, all running (range(0) = 1) or all at rest (0).
void BM_AdvanceParamRamps(benchmark::State& state)
{
    PhaserEngineHandle engine = PreparedEngine();
    const bool running = state.range(0) != 0;
    float values[kNumParams];
    std::copy(kParamMaxs, kParamMaxs + kNumParams, values);
    int tick = 0;
    for (auto _ : state) {
        if (running && tick++ % 900 == 0) {
            for (int i = 0; i < kNumParams; ++i)
                values[i] = values[i] == kParamMaxs[i] ? kParamMins[i] : kParamMaxs[i];
            SetEngineParams(engine.get(), values);
        }
        AdvanceParamRamps(*engine);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AdvanceParamRamps)->Arg(0)->Arg(1);

// The whole per-sample control work (ramps, followers, LFO, structure and, every
// 16 samples, the coefficient update) for the defaults, fed a noise level.
void BM_TickControl(benchmark::State& state)
{
    PhaserEngineHandle engine = PreparedEngine();
    float levels[1024];
    uint32_t seed = 1;
    for (float& level : levels) {
        seed = seed * 1664525u + 1013904223u;
        level = static_cast<float>(seed >> 8) * 0x1p-25f;
    }
    size_t i = 0;
    for (auto _ : state) {
        TickControl(*engine, levels[i++ & 1023]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickControl);

}  // namespace
