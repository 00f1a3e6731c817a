// Guards that keep filter memories and loop signals finite and free of denormals.
// Pure helpers; any thread.
#pragma once

#include <cfloat>
#include <cmath>
#include <emmintrin.h>
#include <limits>

// Memories this small are inaudible and would otherwise decay into denormals.
inline constexpr double kFlushThreshold = 1e-25;

// Loop and audio signals inside the engine never leave +-64.
inline constexpr double kSignalLimit = 64.0;

// 0 for a non-finite value or one of magnitude at most 1e-25; the value otherwise.
inline double FlushTiny(double v)
{
    // NaN fails both comparisons.
    const double magnitude = std::fabs(v);
    return magnitude > kFlushThreshold && magnitude < std::numeric_limits<double>::infinity() ? v : 0.0;
}

// 0 for a non-finite value; the value clamped to +-64 otherwise.
inline double GuardSignal(double v)
{
    if (!std::isfinite(v))
        return 0.0;
    return v > kSignalLimit ? kSignalLimit : (v < -kSignalLimit ? -kSignalLimit : v);
}

// Two signals side by side, one per lane: each lane does exactly the scalar arithmetic.
typedef double SignalPair __attribute__((vector_size(16)));
typedef long long SignalMask __attribute__((vector_size(16)));

// fabs per lane: the sign bit off.
inline SignalPair MagnitudePair(SignalPair v)
{
    return (SignalPair)((SignalMask)v & 0x7fffffffffffffffll);
}

// Whether a comparison held in both lanes.
inline bool BothLanes(SignalMask m)
{
    return _mm_movemask_pd((__m128d)m) == 3;
}

// FlushTiny per lane.
inline SignalPair FlushTinyPair(SignalPair v)
{
    // Masks on the bits: +0.0 is all zero bits.
    const SignalPair magnitude = MagnitudePair(v);
    const SignalMask keep = (magnitude > kFlushThreshold) & (magnitude <= DBL_MAX);
    return (SignalPair)((SignalMask)v & keep);
}

// GuardSignal per lane.
inline SignalPair GuardSignalPair(SignalPair v)
{
    const SignalPair magnitude = MagnitudePair(v);
    // min and max hand back v itself inside the limits; NaN lanes are dropped below.
    const __m128d limited = _mm_max_pd(_mm_min_pd((__m128d)v, _mm_set1_pd(kSignalLimit)),
                                       _mm_set1_pd(-kSignalLimit));
    return (SignalPair)((SignalMask)limited & (SignalMask)(magnitude <= DBL_MAX));
}
