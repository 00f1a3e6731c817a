// Whole-engine cost: ns per stereo input sample and the real-time factor at 48 kHz,
// for the defaults, the heaviest setting and every factory preset, in 64- and
// 512-frame blocks, with silence, noise and input near the denormal range.
#include "engine/phaser_engine.h"
#include "plugin/factory_presets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kSampleRate = 48000.0;
using ParamSet = std::array<float, kNumParams>;

enum class Signal { Silence, Noise, NearDenormal };

ParamSet Defaults()
{
    ParamSet p{};
    std::copy(kParamDefaults, kParamDefaults + kNumParams, p.begin());
    return p;
}

// Everything expensive at once: two banks of 24 stages, full drive, extreme
// feedback with crossfeed and feedback tone, smoothing, envelope and ducking.
ParamSet Heaviest()
{
    ParamSet p = Defaults();
    p[kPhaserType] = kPhaserDualBank;
    p[kStages] = kNumStageChoices - 1;
    p[kDrive] = 100.0f;
    p[kFeedback] = 95.0f;
    p[kCrossfeed] = 100.0f;
    p[kFeedbackTone] = 100.0f;
    p[kModulationSmoothing] = 50.0f;
    p[kEnvelopeAmount] = 100.0f;
    p[kDucking] = 100.0f;
    p[kRate] = 8.0f;
    return p;
}

// The heaviest setting's partner: every block switches between the two, so the
// ramps never rest and a structure crossfade (the routing) is always running.
ParamSet HeaviestAlternate()
{
    ParamSet p = Heaviest();
    p[kRouting] = kRoutingMidSide;
    p[kFeedback] = -95.0f;
    p[kFeedbackTone] = -100.0f;
    p[kCenter] = 2500.0f;
    p[kMix] = 80.0f;
    p[kWidth] = 150.0f;
    p[kLowCut] = 80.0f;
    return p;
}

std::vector<float> MakeSignal(Signal signal, uint32_t seed)
{
    std::vector<float> s(static_cast<size_t>(kSampleRate));
    if (signal == Signal::Silence)
        return s;
    const float amplitude = signal == Signal::Noise ? 0.5f : 2e-38f;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    for (float& x : s)
        x = dist(rng);
    return s;
}

void RunEngine(benchmark::State& state, ParamSet first, ParamSet second, bool alternate, int block,
               Signal signal)
{
    PhaserEngineHandle engine;
    CreatePhaserEngine(engine);
    SetEngineParams(engine.get(), first.data());
    SetSampleRate(engine.get(), kSampleRate, 2);
    const std::vector<float> left = MakeSignal(signal, 1);
    const std::vector<float> right = MakeSignal(signal, 2);
    std::vector<float> outLeft(block), outRight(block);
    float* outputs[2] = {outLeft.data(), outRight.data()};
    size_t position = 0;
    bool useSecond = false;
    for (auto _ : state) {
        if (alternate) {
            useSecond = !useSecond;
            SetEngineParams(engine.get(), useSecond ? second.data() : first.data());
        }
        if (position + block > left.size())
            position = 0;
        const float* inputs[2] = {left.data() + position, right.data() + position};
        ProcessEngine(engine.get(), inputs, outputs, block, false);
        position += block;
        benchmark::DoNotOptimize(outLeft.data());
    }
    const double samples = static_cast<double>(block);
    // Shown as time per stereo input sample, and seconds of audio per second of work.
    state.counters["per_sample"] = benchmark::Counter(
        samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] =
        benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

const char* SignalName(Signal signal)
{
    return signal == Signal::Silence ? "silence" : signal == Signal::Noise ? "noise" : "near_denormal";
}

bool RegisterEngineBenchmarks()
{
    for (Signal signal : {Signal::Noise, Signal::Silence, Signal::NearDenormal}) {
        for (int block : {64, 512}) {
            const std::string suffix = std::string("/") + SignalName(signal) + "/" + std::to_string(block);
            benchmark::RegisterBenchmark(("Engine/defaults" + suffix).c_str(), RunEngine, Defaults(),
                                         Defaults(), false, block, signal);
            benchmark::RegisterBenchmark(("Engine/heaviest" + suffix).c_str(), RunEngine, Heaviest(),
                                         HeaviestAlternate(), true, block, signal);
        }
    }
    const FactoryPresetTable& presets = FactoryPresets();
    for (int i = 0; i < kNumFactoryPresets; ++i) {
        ParamSet p{};
        std::copy(presets[i].values, presets[i].values + kNumParams, p.begin());
        const std::string name = "Engine/preset_" + std::to_string(i) + "_" + presets[i].name + "/noise/512";
        benchmark::RegisterBenchmark(name.c_str(), RunEngine, p, p, false, 512, Signal::Noise);
    }
    return true;
}

const bool kRegistered = RegisterEngineBenchmarks();

}  // namespace
