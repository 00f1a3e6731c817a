// The phaser networks: one oversampled tick and one coefficient update per family,
// at the largest stage count, and one input sample through a crossfade.
#include "engine/phaser_networks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double kOversampledRate = 192000.0;

struct Bench {
    std::unique_ptr<PhaserNetworks> networks = std::make_unique<PhaserNetworks>();
    double smoothed[kNumParams];
    double lfo[2] = {0.3, -0.4};
    double barber[2] = {0.3, 0.55};
    double toneCoef = std::exp(-2.0 * std::numbers::pi * 1000.0 / kOversampledRate);

    // Every feature that costs something is on: drive, feedback, crossfeed, tone.
    explicit Bench(int family)
    {
        for (int i = 0; i < kNumParams; ++i)
            smoothed[i] = kParamDefaults[i];
        smoothed[kDrive] = 40;
        smoothed[kFeedback] = 70;
        smoothed[kCrossfeed] = 30;
        smoothed[kFeedbackTone] = -20;
        networks->fadeLength = 1920;
        ResetPhaserNetworks(*networks, family, 24, kRoutingMidSide);
        Update();
    }

    void Update()
    {
        UpdateNetworkCoefficients(*networks, smoothed, lfo, barber, 0.1, kOversampledRate);
    }
};

// A few thousand samples of two tones per channel, repeated.
std::vector<std::array<double, 2>> TestSignal()
{
    std::vector<std::array<double, 2>> signal(4096);
    for (size_t n = 0; n < signal.size(); ++n) {
        const double t = 2.0 * std::numbers::pi * static_cast<double>(n) / kOversampledRate;
        signal[n] = {0.3 * std::sin(440.0 * t) + 0.1 * std::sin(7040.0 * t),
                     0.3 * std::cos(660.0 * t) - 0.1 * std::sin(11000.0 * t)};
    }
    return signal;
}

// One oversampled stereo sample, ramps running (they step on every fourth tick).
void BM_TickCore(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    PhaserCore& core = bench.networks->cores[0];
    const std::vector<std::array<double, 2>> input = TestSignal();
    double out[2];
    size_t tick = 0;
    for (auto _ : state) {
        if (tick % 64 == 0) {
            bench.lfo[0] = -bench.lfo[0];
            bench.Update();
        }
        TickCore(core, input[tick % input.size()].data(), out, bench.smoothed, bench.toneCoef, 1.0,
                 tick % 4 == 0);
        ++tick;
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kPhaserTypeNames[state.range(0)]);
}
BENCHMARK(BM_TickCore)->DenseRange(0, kNumPhaserTypes - 1);

// One coefficient update of both channels (every 16 input samples).
void BM_UpdateCoreCoefficients(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.lfo[0] = -bench.lfo[0];
        bench.barber[0] += 0.01;
        bench.Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kPhaserTypeNames[state.range(0)]);
}
BENCHMARK(BM_UpdateCoreCoefficients)->DenseRange(0, kNumPhaserTypes - 1);

// One input sample (four ticks of each network) during a crossfade from Dual
// Bank to Barberpole, the two heaviest families at 24 stages.
void BM_RunNetworksCrossfading(benchmark::State& state)
{
    Bench bench(kPhaserDualBank);
    const std::vector<std::array<double, 2>> input = TestSignal();
    double in[2][kSubSamples];
    double wet[2][kSubSamples];
    size_t position = 0;
    for (auto _ : state) {
        for (int k = 0; k < kSubSamples; ++k, position = (position + 1) % input.size()) {
            in[0][k] = input[position][0];
            in[1][k] = input[position][1];
        }
        if (bench.networks->fadeRemaining == 0) {
            const int family = bench.networks->cores[bench.networks->activeCore].family;
            FollowStructure(*bench.networks, family == kPhaserDualBank ? kPhaserBarberpole : kPhaserDualBank,
                            24, kRoutingMidSide);
            bench.Update();
        }
        RunNetworks(*bench.networks, in, wet, bench.smoothed, bench.toneCoef, 1.0);
        benchmark::DoNotOptimize(wet);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunNetworksCrossfading);

} // namespace
