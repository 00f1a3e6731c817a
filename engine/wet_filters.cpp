/*
 * Finishes a wet-filter chunk whose memories were run without the flush. It first checks that
 * every stored memory of every sub-sample would pass the flush unchanged. Only then does it apply
 * the tilt, the output guard and the float conversion to each sample's four sub-samples.
 * FinishUnflushedWetRun takes the 256-bit AVX2 road when WideChainsAvailable says so and the
 * 128-bit road otherwise. Both roads return false without writing any output when a memory lies in
 * the flush range, and the caller then redoes the chunk step by step.
 */
#include "engine/wet_filters.h"

#include "engine/wide_chains.h"

#include <immintrin.h>

namespace {

constexpr int kSub = 4;  // sub-samples per sample, the pairs of one sample's outputs

// Whether no lane of any memory lies in the flush range, +0 aside (the rare way,
// taken when the smallest magnitude came near it). Silence first: every memory
// +0, all bits clear.
bool NoTinyMemory(const WetPair* lowCut, const WetPair* highCut, const WetPair* tone, int count)
{
    // The first pass ORs the raw bits of every memory in two chains, two pairs per step, so count
    // must be even. If no bit is set, every memory is +0.
    SignalMask bits[2] = {{0, 0}, {0, 0}};
    for (int j = 0; j < count; j += 2) {
#pragma GCC unroll 2
        for (int k = 0; k < 2; ++k)
            bits[k] |= (SignalMask)lowCut[j + k] | (SignalMask)highCut[j + k] | (SignalMask)tone[j + k];
    }
    const SignalMask any = bits[0] | bits[1];
    if ((any[0] | any[1]) == 0)
        return true;
    SignalMask tiny = {0, 0};
    // A lane's mask is all ones where its magnitude is at most the threshold. ANDing it with the
    // value's own bits drops +0 lanes but keeps -0 and tiny nonzero lanes, which the flush would
    // change. A NaN lane fails the compare and is not counted.
    for (int j = 0; j < count; ++j) {
        tiny |= (SignalMask)(MagnitudePair(lowCut[j]) <= kFlushThreshold) & (SignalMask)lowCut[j];
        tiny |= (SignalMask)(MagnitudePair(highCut[j]) <= kFlushThreshold) & (SignalMask)highCut[j];
        tiny |= (SignalMask)(MagnitudePair(tone[j]) <= kFlushThreshold) & (SignalMask)tone[j];
    }
    return (tiny[0] | tiny[1]) == 0;
}

// Four running minima side by side, so no min waits for the one before; NaN lanes
// may slip past min, the caller's finite test catches them.
bool OutsideFlushRange(const WetPair* lowCut, const WetPair* highCut, const WetPair* tone, int count)
{
    // Each chain starts at DBL_MAX. The loop takes four pairs per step, so count must be a
    // multiple of 4, which kSub * samples always is.
    __m128d smallest[4];
    for (__m128d& v : smallest)
        v = _mm_set1_pd(DBL_MAX);
    for (int j = 0; j < count; j += 4) {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            smallest[k] = _mm_min_pd(smallest[k], _mm_min_pd(_mm_min_pd((__m128d)MagnitudePair(lowCut[j + k]),
                                                                        (__m128d)MagnitudePair(highCut[j + k])),
                                                             (__m128d)MagnitudePair(tone[j + k])));
        }
    }
    const __m128d least = _mm_min_pd(_mm_min_pd(smallest[0], smallest[1]), _mm_min_pd(smallest[2], smallest[3]));
    // If both lanes of the overall minimum exceed the threshold, no memory can be tiny. Otherwise
    // the exact bit test decides, since +0 memories give a minimum of 0 yet are allowed. A NaN
    // minimum fails the compare and falls through to that test.
    return _mm_movemask_pd(_mm_cmpgt_pd(least, _mm_set1_pd(kFlushThreshold))) == 3 ||
           NoTinyMemory(lowCut, highCut, tone, count);
}

// The four sub-samples of a sample; the guard leaves an output inside +-64 as it
// is, so it is only applied where one compare finds an output outside or NaN.
void SampleOutputs(const WetPair* h, const WetPair* t, double tilt, float* left, float* right)
{
    WetPair y[kSub];
    // These are the same expressions, in the same order of operations, as WetFilterTilt, so the
    // bits match. For example, tilt 0.4 gives (h - t) * 0.4 + 0.6 * h.
    if (tilt >= 0.0) {
        const WetPair hGain = {1.0 - tilt, 1.0 - tilt};
#pragma GCC unroll 4
        for (int k = 0; k < kSub; ++k)
            y[k] = (h[k] - t[k]) * tilt + hGain * h[k];
    } else {
        const WetPair hGain = {tilt + 1.0, tilt + 1.0};
#pragma GCC unroll 4
        for (int k = 0; k < kSub; ++k)
            y[k] = hGain * h[k] - t[k] * tilt;
    }
    __m128d outside = _mm_setzero_pd();
#pragma GCC unroll 4
    for (int k = 0; k < kSub; ++k)
        outside = _mm_or_pd(outside, _mm_cmpnle_pd((__m128d)MagnitudePair(y[k]), _mm_set1_pd(kSignalLimit)));
    if (__builtin_expect(_mm_movemask_pd(outside) != 0, 0)) {
        for (WetPair& v : y)
            v = GuardSignalPair(v);
    }
    // Each pair rounded to float as static_cast does, then sorted into left and right.
    const __m128 first = _mm_movelh_ps(_mm_cvtpd_ps((__m128d)y[0]), _mm_cvtpd_ps((__m128d)y[1]));
    const __m128 second = _mm_movelh_ps(_mm_cvtpd_ps((__m128d)y[2]), _mm_cvtpd_ps((__m128d)y[3]));
    // Shuffle 2,0,2,0 takes elements 0 and 2 of each half, giving L0..L3; 3,1,3,1 takes the odd
    // elements for the right channel.
    _mm_storeu_ps(left, _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(right, _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
}

bool FinishRun(const WetPair* lowCut, const WetPair* highCut, const WetPair* tone, const WetFilterCoefs* coefs,
               int samples, float* left, float* right)
{
    // Failure returns before anything is written, so left and right are untouched for the caller's
    // step-by-step rerun.
    if (!OutsideFlushRange(lowCut, highCut, tone, kSub * samples))
        return false;
    for (int i = 0; i < samples; ++i)
        SampleOutputs(highCut + kSub * i, tone + kSub * i, coefs[i].tilt, left + kSub * i, right + kSub * i);
    return true;
}

// The same with two pairs (two sub-samples) to a 256-bit vector; the arrays are
// 32-byte aligned.
__attribute__((target("avx2"))) __m256d MagnitudesWide(__m256d v)
{
    // Clearing the sign bit gives the magnitude; a NaN stays NaN.
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

__attribute__((target("avx2"))) bool OutsideFlushRangeWide(const WetPair* lowCut, const WetPair* highCut,
                                                           const WetPair* tone, int count)
{
    // Each WetPair is two doubles, so the arrays span 2 * count doubles. An aligned 256-bit load
    // takes two pairs, and each iteration covers eight doubles in two chains.
    const double* lc = reinterpret_cast<const double*>(lowCut);
    const double* h = reinterpret_cast<const double*>(highCut);
    const double* t = reinterpret_cast<const double*>(tone);
    __m256d smallest[2] = {_mm256_set1_pd(DBL_MAX), _mm256_set1_pd(DBL_MAX)};
    for (int j = 0; j < 2 * count; j += 8) {
#pragma GCC unroll 2
        for (int k = 0; k < 2; ++k) {
            const int at = j + 4 * k;
            smallest[k] = _mm256_min_pd(smallest[k],
                                        _mm256_min_pd(_mm256_min_pd(MagnitudesWide(_mm256_load_pd(lc + at)),
                                                                    MagnitudesWide(_mm256_load_pd(h + at))),
                                                      MagnitudesWide(_mm256_load_pd(t + at))));
        }
    }
    const __m256d both = _mm256_min_pd(smallest[0], smallest[1]);
    // Folding the two 128-bit halves leaves the left minimum in lane 0 and the right minimum in
    // lane 1, the same layout as the narrow road.
    const __m128d least = _mm_min_pd(_mm256_castpd256_pd128(both), _mm256_extractf128_pd(both, 1));
    return _mm_movemask_pd(_mm_cmpgt_pd(least, _mm_set1_pd(kFlushThreshold))) == 3 ||
           NoTinyMemory(lowCut, highCut, tone, count);
}

__attribute__((target("avx2"))) void SampleOutputsWide(const double* h, const double* t, double tilt, float* left,
                                                        float* right)
{
    __m256d y[2];
    const __m256d tilts = _mm256_set1_pd(tilt);
    if (tilt >= 0.0) {
        const __m256d hGain = _mm256_set1_pd(1.0 - tilt);
#pragma GCC unroll 2
        for (int k = 0; k < 2; ++k) {
            // Each vector holds two sub-samples as L, R, L, R, so 4 * k doubles steps two
            // sub-samples.
            const __m256d hk = _mm256_load_pd(h + 4 * k);
            y[k] = _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(hk, _mm256_load_pd(t + 4 * k)), tilts),
                                 _mm256_mul_pd(hGain, hk));
        }
    } else {
        const __m256d hGain = _mm256_set1_pd(tilt + 1.0);
#pragma GCC unroll 2
        for (int k = 0; k < 2; ++k) {
            y[k] = _mm256_sub_pd(_mm256_mul_pd(hGain, _mm256_load_pd(h + 4 * k)),
                                 _mm256_mul_pd(_mm256_load_pd(t + 4 * k), tilts));
        }
    }
    const __m256d limit = _mm256_set1_pd(kSignalLimit);
    // _CMP_NLE_UQ is true for unordered lanes, so NaN outputs are flagged along with those beyond
    // the limit.
    const __m256d outside = _mm256_or_pd(_mm256_cmp_pd(MagnitudesWide(y[0]), limit, _CMP_NLE_UQ),
                                         _mm256_cmp_pd(MagnitudesWide(y[1]), limit, _CMP_NLE_UQ));
    if (__builtin_expect(_mm256_movemask_pd(outside) != 0, 0)) {
        for (__m256d& v : y) {
            // Clamping to +-kSignalLimit handles finite overshoot. The ordered compare's mask is
            // clear for infinite and NaN lanes, so the AND sets them to +0.
            const __m256d limited = _mm256_max_pd(_mm256_min_pd(v, limit), _mm256_set1_pd(-kSignalLimit));
            v = _mm256_and_pd(limited, _mm256_cmp_pd(MagnitudesWide(v), _mm256_set1_pd(DBL_MAX), _CMP_LE_OQ));
        }
    }
    // The 256-bit conversion yields [L0, R0, L1, R1] directly, so the same shuffles as the narrow
    // road sort the channels.
    const __m128 first = _mm256_cvtpd_ps(y[0]);
    const __m128 second = _mm256_cvtpd_ps(y[1]);
    _mm_storeu_ps(left, _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(right, _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
}

__attribute__((target("avx2"))) bool FinishRunWide(const WetPair* lowCut, const WetPair* highCut,
                                                   const WetPair* tone, const WetFilterCoefs* coefs, int samples,
                                                   float* left, float* right)
{
    if (!OutsideFlushRangeWide(lowCut, highCut, tone, kSub * samples))
        return false;
    const double* h = reinterpret_cast<const double*>(highCut);
    const double* t = reinterpret_cast<const double*>(tone);
    // h and t advance 2 * kSub doubles per sample, which is four pairs.
    for (int i = 0; i < samples; ++i)
        SampleOutputsWide(h + 2 * kSub * i, t + 2 * kSub * i, coefs[i].tilt, left + kSub * i, right + kSub * i);
    return true;
}

}  // namespace

bool FinishUnflushedWetRun(const WetPair* lowCut, const WetPair* highCut, const WetPair* tone,
                           const WetFilterCoefs* coefs, int samples, float* left, float* right)
{
    // The road is chosen on every call, so switching wide chains off takes effect at the next
    // chunk.
    if (WideChainsAvailable())
        return FinishRunWide(lowCut, highCut, tone, coefs, samples, left, right);
    return FinishRun(lowCut, highCut, tone, coefs, samples, left, right);
}
