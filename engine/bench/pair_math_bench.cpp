// Our tanh, exp2 and tan against the C library's: time per value over the
// arguments the engine feeds them, and accuracy against long double (x87) over
// millions of random arguments. The long double results, rounded to double, are
// themselves off the correctly rounded value for about 0.03% of arguments.
#include <benchmark/benchmark.h>

#include "engine/bench/accuracy_tally.h"
#include "engine/pair_math.h"
#include "engine/wide_math.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kValues = 1024;

struct Function {
    const char* name;
    SignalPair (*pair)(SignalPair);
    double (*library)(double);
    long double (*reference)(long double);
    double low;  // the engine's range
    double high;
};

double LibraryTanh(double x)
{
    return std::tanh(x);
}

long double ReferenceTanh(long double x)
{
    return tanhl(x);
}

const Function kFunctions[] = {
    // Below 2.5 tanh takes its path with twice the precision; the drive's arguments
    // reach about +-50.
    {"tanh_small", TanhPair, LibraryTanh, ReferenceTanh, -2.5, 2.5},
    {"tanh_wide", TanhPair, LibraryTanh, ReferenceTanh, -50.0, 50.0},
    {"exp2", Exp2Pair, [](double x) { return std::exp2(x); }, [](long double x) { return exp2l(x); }, -10.0, 20.0},
    // pi * f / rate for stage frequencies from 20 Hz at 384 kHz up to 0.1125 of the rate.
    {"tan", TanPair, [](double x) { return std::tan(x); }, [](long double x) { return tanl(x); }, 1.6e-4, 0.3535},
};

std::vector<double> Arguments(const Function& f, int count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(f.low, f.high);
    std::vector<double> x(count);
    for (double& v : x)
        v = uniform(random);
    return x;
}

// Called directly, so they inline as they do in the engine.
template <int kFunction>
SignalPair Ours(SignalPair x)
{
    return kFunction <= 1 ? TanhPair(x) : kFunction == 2 ? Exp2Pair(x) : TanPair(x);
}

template <int kFunction>
void BM_Ours(benchmark::State& state)
{
    const std::vector<double> x = Arguments(kFunctions[kFunction], kValues, 1);
    std::vector<double> y(kValues);
    for (auto _ : state) {
        for (int i = 0; i < kValues; i += 2) {
            const SignalPair r = Ours<kFunction>(SignalPair{x[i], x[i + 1]});
            y[i] = r[0];
            y[i + 1] = r[1];
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(kFunctions[kFunction].name);
    state.counters["per_value"] =
        benchmark::Counter(kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ours<0>);
BENCHMARK(BM_Ours<1>);
BENCHMARK(BM_Ours<2>);
BENCHMARK(BM_Ours<3>);

// The array roads (engine/wide_math.h) on chunks as the engine calls them: the
// drive's 8 or 16 values, a network's 48 or 96 stage centres. Arguments:
// function, lanes, chunk size.
void BM_Wide(benchmark::State& state)
{
    const int function = static_cast<int>(state.range(0));
    const int lanes = static_cast<int>(state.range(1));
    const int chunk = static_cast<int>(state.range(2));
    if (lanes > ProcessorMathLanes()) {
        state.SkipWithError("road not available");
        return;
    }
    void (*const values[])(double*, int, int) = {TanhOfValues, TanhOfValues, Exp2OfValues, TanOfValues};
    const std::vector<double> x = Arguments(kFunctions[function], kValues, 1);
    std::vector<double> y(kValues);
    for (auto _ : state) {
        std::copy(x.begin(), x.end(), y.begin());
        for (int i = 0; i + chunk <= kValues; i += chunk)
            values[function](y.data() + i, chunk, lanes);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(kFunctions[function].name);
    state.counters["per_value"] =
        benchmark::Counter(kValues / chunk * chunk, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Wide)->ArgsProduct({{0, 1, 2, 3}, {2, 4}, {16, 96}});

void BM_Library(benchmark::State& state)
{
    const Function& f = kFunctions[state.range(0)];
    const std::vector<double> x = Arguments(f, kValues, 1);
    std::vector<double> y(kValues);
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i)
            y[i] = f.library(x[i]);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(f.name);
    state.counters["per_value"] =
        benchmark::Counter(kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Library)->DenseRange(0, 3);

// Largest error in ulps and the share of results off the rounded reference, for
// ours and the library's. One iteration of 2 million arguments.
void BM_Accuracy(benchmark::State& state)
{
    const Function& f = kFunctions[state.range(0)];
    const std::vector<double> x = Arguments(f, 2000000, 2);
    AccuracyTally tally;
    for (auto _ : state) {
        for (size_t i = 0; i < x.size(); i += 2) {
            const SignalPair ours = f.pair(SignalPair{x[i], x[i + 1]});
            for (size_t lane = 0; lane < 2; ++lane)
                tally.Add(f.reference(x[i + lane]), ours[lane], f.library(x[i + lane]));
        }
    }
    state.SetLabel(f.name);
    tally.Report(state);
}
BENCHMARK(BM_Accuracy)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
