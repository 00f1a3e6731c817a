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

}  // namespace
