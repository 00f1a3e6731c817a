// Cost of one LFO step (both channels' values and smoothing) per input sample, and
// of the barberpole travel that coefficient updates ask for, for the cheapest and
// the most expensive waveforms.
#include <benchmark/benchmark.h>

#include "engine/lfo.h"
#include "plugin/parameter_table.h"

namespace {

void BM_LfoStep(benchmark::State& state)
{
    LfoControls controls{true, 11, static_cast<int>(state.range(0)), 0.3, 120.0, 6, 8, 48000.0,
                         30.0, 90.0, 25.0, 0.99};
    double cycles = 0.0;
    LfoPoint points[2] = {};
    double smoothed[2] = {};
    LfoQuotients quotients = {};
    LfoAhead ahead = {};
    for (auto _ : state) {
        StepLfo(controls, 0.0, 1.0, {cycles, points, smoothed, quotients, ahead});
        benchmark::DoNotOptimize(smoothed);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LfoStep)
    ->Arg(kWaveSine)
    ->Arg(kWaveTriangle)
    ->Arg(kWaveSquare)
    ->Arg(kWaveRandomHold)
    ->Arg(kWaveSmoothRandom);

void BM_LfoTravel(benchmark::State& state)
{
    const int waveform = static_cast<int>(state.range(0));
    const double phases[2] = {0.3, 0.55};
    LfoPoint points[2];
    EvaluateLfoPair(phases, waveform, 25.0, points);
    double barber[2] = {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(points);
        LfoTravel(points, waveform, barber);
        benchmark::DoNotOptimize(barber);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LfoTravel)->Arg(kWaveSine)->Arg(kWaveSmoothRandom);

} // namespace
