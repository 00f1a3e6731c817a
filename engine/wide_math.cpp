#include "engine/wide_math.h"

#include "engine/pair_math.h"
#include "engine/wide_chains.h"

#include <cstring>

// Wide vectors pass by value only inside functions compiled for their width.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using pair_math::Lanes;

// AVX2 at most: eight lanes of AVX-512 ran the kernels alone 20-25% faster, but
// left the engine where it was (heaviest setting 722 against 719 ns per sample):
// the drive's arguments straddle tanh's two paths, so wider vectors take both more
// often, and the stage centres are a small share.
int FindProcessorMathLanes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? 4 : 2;
}

const int processorMathLanes = FindProcessorMathLanes();  // settled while the module loads

struct TanhKernel {
    template <class V>
    [[gnu::always_inline]] static void Run(V& x) { x = pair_math::TanhLanes(x); }
};

struct Exp2Kernel {
    template <class V>
    [[gnu::always_inline]] static void Run(V& x) { x = pair_math::Exp2Lanes(x); }
};

struct TanKernel {
    template <class V>
    [[gnu::always_inline]] static void Run(V& x) { x = pair_math::TanLanes(x); }
};

// Whole vectors first, then what is left in halves.
template <class Kernel, class V>
[[gnu::always_inline]] inline void ApplyLanes(double* values, int count)
{
    int i = 0;
    for (; i + pair_math::kLaneCount<V> <= count; i += pair_math::kLaneCount<V>) {
        V x;
        std::memcpy(&x, values + i, sizeof x);
        Kernel::template Run<V>(x);
        std::memcpy(values + i, &x, sizeof x);
    }
    if constexpr (pair_math::kLaneCount<V> > 2) {
        if (i < count)
            ApplyLanes<Kernel, pair_math::HalfOf<V>>(values + i, count - i);
    }
}

template <class Kernel>
void ApplyPairs(double* values, int count)
{
    ApplyLanes<Kernel, SignalPair>(values, count);
}

template <class Kernel>
__attribute__((target("avx2"))) void ApplyQuads(double* values, int count)
{
    ApplyLanes<Kernel, Lanes<4>::Value>(values, count);
}

template <class Kernel>
void Apply(double* values, int count, int lanes)
{
    if (lanes == 4)
        ApplyQuads<Kernel>(values, count);
    else
        ApplyPairs<Kernel>(values, count);
}

} // namespace

int ProcessorMathLanes()
{
    return processorMathLanes;
}

int WideMathLanes()
{
    return WideChainsAvailable() ? processorMathLanes : 2;
}

void TanhOfValues(double* values, int count, int lanes)
{
    Apply<TanhKernel>(values, count, lanes);
}

void Exp2OfValues(double* values, int count, int lanes)
{
    Apply<Exp2Kernel>(values, count, lanes);
}

void TanOfValues(double* values, int count, int lanes)
{
    Apply<TanKernel>(values, count, lanes);
}
