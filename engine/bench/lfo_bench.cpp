// Cost of one LFO step (both channels' values, smoothing and barberpole travel) per
// input sample, for the cheapest and the most expensive waveforms.
#include <benchmark/benchmark.h>

#include "engine/lfo.h"
#include "plugin/parameter_table.h"

namespace {

void BM_LfoStep(benchmark::State& state)
{
    LfoControls controls{true, 11, static_cast<int>(state.range(0)), 0.3, 120.0, 6, 8, 48000.0,
                         30.0, 90.0, 25.0, 0.99};
    double cycles = 0.0;
    double raw[2] = {};
    double smoothed[2] = {};
    double barber[2] = {};
    for (auto _ : state) {
        StepLfo(controls, 0.0, 1.0, {cycles, raw, smoothed, barber});
        benchmark::DoNotOptimize(smoothed);
        benchmark::DoNotOptimize(barber);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LfoStep)
    ->Arg(kWaveSine)
    ->Arg(kWaveTriangle)
    ->Arg(kWaveSquare)
    ->Arg(kWaveRandomHold)
    ->Arg(kWaveSmoothRandom);

} // namespace
