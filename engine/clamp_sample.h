// The engine's input and output guard. Pure; any thread.
#pragma once

#include "engine/signal_guards.h"

#include <cfloat>
#include <xmmintrin.h>

// 0 for a non-finite sample, otherwise the sample limited to +-64.
inline float ClampSample(float x)
{
    return static_cast<float>(GuardSignal(x));
}

// ClampSample on four samples.
inline __m128 ClampSamples(__m128 x)
{
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
    // min hands back the limit for NaN, which the mask then clears.
    const __m128 limited = _mm_max_ps(_mm_min_ps(x, _mm_set1_ps(static_cast<float>(kSignalLimit))),
                                      _mm_set1_ps(static_cast<float>(-kSignalLimit)));
    return _mm_and_ps(limited, _mm_cmple_ps(magnitude, _mm_set1_ps(FLT_MAX)));
}
