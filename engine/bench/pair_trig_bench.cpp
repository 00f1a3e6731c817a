// Our sine and cosine against the C library's: time per pair of values (both
// functions of two arguments) over the angles the engine forms, and accuracy
// against a quadruple-precision reference.
#include <benchmark/benchmark.h>

#include "engine/bench/accuracy_tally.h"
#include "engine/pair_trig.h"
#include "engine/tests/quad_trig_reference.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kValues = 1024;

struct Range {
    const char* name;
    double low;
    double high;
};

const Range kRanges[] = {
    {"lfo", 0.0, 6.283185307179586},       // 2 pi e for e in [0, 1]
    {"sections", 1.3e-4, 3.14159265},      // 2 pi f / rate below Nyquist
    {"fast_range", -16.0, 16.0},
};

std::vector<double> Arguments(const Range& range, int count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(range.low, range.high);
    std::vector<double> x(count);
    for (double& v : x)
        v = uniform(random);
    return x;
}

void BM_SinCosPair(benchmark::State& state)
{
    const Range& range = kRanges[state.range(0)];
    const std::vector<double> x = Arguments(range, kValues, 1);
    std::vector<double> y(2 * kValues);
    for (auto _ : state) {
        for (int i = 0; i < kValues; i += 2) {
            SignalPair sine;
            SignalPair cosine;
            SinCosPair(SignalPair{x[i], x[i + 1]}, sine, cosine);
            y[2 * i] = sine[0];
            y[2 * i + 1] = sine[1];
            y[2 * i + 2] = cosine[0];
            y[2 * i + 3] = cosine[1];
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(range.name);
    state.counters["per_pair"] =
        benchmark::Counter(kValues / 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SinCosPair)->DenseRange(0, 2);

// The sine alone, of arrays: the pair form and the array form on each road
// (range(0): 0 = pair form, otherwise lanes of SinOfValues), over LFO angles.
void BM_SineOfValues(benchmark::State& state)
{
    const int lanes = static_cast<int>(state.range(0));
    if (lanes > ProcessorSineLanes()) {
        state.SkipWithError("road not available");
        return;
    }
    const std::vector<double> x = Arguments(kRanges[0], kValues, 1);
    std::vector<double> y(kValues);
    for (auto _ : state) {
        if (lanes == 0) {
            for (int i = 0; i < kValues; i += 2) {
                const SignalPair sine = SinPair(SignalPair{x[i], x[i + 1]});
                y[i] = sine[0];
                y[i + 1] = sine[1];
            }
        } else {
            SinOfValues(x.data(), y.data(), kValues, lanes);
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(lanes == 0 ? "SinPair" : "SinOfValues");
    state.counters["per_value"] =
        benchmark::Counter(kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SineOfValues)->Arg(0)->Arg(2)->Arg(4);

void BM_LibrarySinCos(benchmark::State& state)
{
    const Range& range = kRanges[state.range(0)];
    const std::vector<double> x = Arguments(range, kValues, 1);
    std::vector<double> y(2 * kValues);
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) {
            y[2 * i] = std::sin(x[i]);
            y[2 * i + 1] = std::cos(x[i]);
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(range.name);
    state.counters["per_pair"] =
        benchmark::Counter(kValues / 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibrarySinCos)->DenseRange(0, 2);

// Largest error in ulps and the share of results off the correctly rounded value,
// sine and cosine together, for ours and the library's. One iteration of 400000
// arguments.
void BM_SinCosAccuracy(benchmark::State& state)
{
    const Range& range = kRanges[state.range(0)];
    const std::vector<double> x = Arguments(range, 400000, 2);
    AccuracyTally tally;
    for (auto _ : state) {
        for (size_t i = 0; i < x.size(); i += 2) {
            SignalPair sine;
            SignalPair cosine;
            SinCosPair(SignalPair{x[i], x[i + 1]}, sine, cosine);
            for (size_t lane = 0; lane < 2; ++lane) {
                const QuadSinCos exact = ReferenceSinCos(x[i + lane]);
                const double library[2] = {std::sin(x[i + lane]), std::cos(x[i + lane])};
                const double ours[2] = {sine[lane], cosine[lane]};
                const Quad reference[2] = {exact.sine, exact.cosine};
                for (int f = 0; f < 2; ++f)
                    tally.Add(reference[f], ours[f], library[f]);
            }
        }
    }
    state.SetLabel(range.name);
    tally.Report(state);
}
BENCHMARK(BM_SinCosAccuracy)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
