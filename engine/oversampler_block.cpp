// The half-band filters in polyphase form, vectorised across time: each output still
// sums its products in table order in single precision, one output per lane, so the
// results match the sample-by-sample filters exactly. The sums read straight from
// the filters' linear streams, and every stream a stage writes is the next stage's
// input, flushed and laid out as that stage reads it.
#include "engine/oversampler.h"

#include <bit>
#include <cstdint>

#include <emmintrin.h>

namespace {

constexpr int kChunk = 64; // input samples per pass: what the streams make room for

// All ones in the lanes whose magnitude FlushFilterMemory keeps.
__m128 KeptLanes(__m128 v)
{
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
    return _mm_and_ps(_mm_cmpge_ps(magnitude, _mm_set1_ps(1e-25f)),
                      _mm_cmple_ps(magnitude, _mm_set1_ps(3.402823466e38f)));
}

// FlushFilterMemory on four lanes: the value where it is kept, +0 elsewhere.
__m128 Flush(__m128 v)
{
    return _mm_and_ps(KeptLanes(v), v);
}

// 0 + centre tap * v, as the sums start.
__m128 CentreTerm(__m128 v)
{
    return _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_set1_ps(kHalfbandCentreTap), v));
}

// A tap table with every tap already in all four lanes.
template <std::size_t K>
struct alignas(16) LaneTaps {
    float lanes[K][4];
};

template <std::size_t K>
constexpr LaneTaps<K> InLanes(const std::array<float, K>& taps)
{
    LaneTaps<K> t{};
    for (std::size_t j = 0; j < K; ++j)
        t.lanes[j][0] = t.lanes[j][1] = t.lanes[j][2] = t.lanes[j][3] = taps[j];
    return t;
}

constexpr LaneTaps<60> kLaneTaps119 = InLanes(kEvenTaps119);
constexpr LaneTaps<26> kLaneTaps51 = InLanes(kEvenTaps51);
constexpr LaneTaps<18> kLaneTaps35 = InLanes(kEvenTaps35);
constexpr LaneTaps<40> kLaneTaps79 = InLanes(kEvenTaps79);

template <int V>
inline __attribute__((always_inline)) void AddTerm(__m128 (&acc)[V], __m128 tap, const float* s)
{
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = _mm_add_ps(acc[v], _mm_mul_ps(tap, _mm_loadu_ps(s + 4 * v)));
}

// 4 V consecutive outputs of a polyphase branch (see HalfbandSum), one per lane; V
// independent sums in flight hide the latency of each addition. between() runs once
// per term: serial work placed among the sums so that its latency hides behind them.
template <int V, std::size_t K, bool kCentre, class Between>
inline __attribute__((always_inline)) void SumTile(const LaneTaps<K>& taps, const float* s, const float* centre,
                                                   __m128 (&acc)[V], Between& between)
{
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = _mm_setzero_ps();
    constexpr std::size_t firstHalf = kCentre ? K / 2 : K;
#pragma GCC unroll 2
    for (std::size_t j = 0; j < firstHalf; ++j) {
        AddTerm(acc, _mm_load_ps(taps.lanes[j]), s - j);
        between();
    }
    if constexpr (kCentre) {
        AddTerm(acc, _mm_set1_ps(kHalfbandCentreTap), centre);
#pragma GCC unroll 2
        for (std::size_t j = K / 2; j < K; ++j) {
            AddTerm(acc, _mm_load_ps(taps.lanes[j]), s - j);
            between();
        }
    }
}

struct Nothing {
    void operator()() const {}
};

// The branch's outputs 0..count-1 (s and centre at output 0's values), rounded up to
// whole vectors, in tiles handed to finish(first output, sums).
template <std::size_t K, bool kCentre, class Finish, class Between = Nothing>
inline __attribute__((always_inline)) void Sums(const LaneTaps<K>& taps, const float* s, const float* centre,
                                                int count, Finish&& finish, Between&& between = Nothing{})
{
    int m = 0;
    for (; count - m > 28; m += 32) {
        __m128 acc[8];
        SumTile<std::size(acc), K, kCentre>(taps, s + m, centre + m, acc, between);
        finish(m, acc);
    }
    if (count - m > 12) {
        __m128 acc[4];
        SumTile<std::size(acc), K, kCentre>(taps, s + m, centre + m, acc, between);
        finish(m, acc);
        m += 16;
    }
    if (count - m > 4) {
        __m128 acc[2];
        SumTile<std::size(acc), K, kCentre>(taps, s + m, centre + m, acc, between);
        finish(m, acc);
        m += 8;
    }
    if (count - m > 0) {
        __m128 acc[1];
        SumTile<std::size(acc), K, kCentre>(taps, s + m, centre + m, acc, between);
        finish(m, acc);
    }
}

void UpsampleChunk(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int n, float* sub)
{
    ReserveHalfband(upFir119, 1, n);
    float* xs = upFir119.history + upFir119.end;
    upFir119.end += n;
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(xs + i, Flush(_mm_loadu_ps(x + i)));
    for (; i < n; ++i)
        xs[i] = FlushFilterMemory(x[i]);

    // z interleaves 2 u0 and 2 u1; u1 meets only the centre tap.
    ReserveHalfband(upFir51, 1, 2 * n);
    float* z = upFir51.history + upFir51.end;
    upFir51.end += 2 * n;
    const __m128 two = _mm_set1_ps(2.0f);
    Sums<60, false>(kLaneTaps119, xs, xs, n, [&]<int V>(int m, __m128 (&u0)[V]) {
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v) {
            const int first = m + 4 * v;
            const __m128 a = Flush(_mm_mul_ps(two, u0[v]));
            const __m128 b = Flush(_mm_mul_ps(two, CentreTerm(_mm_loadu_ps(xs + first - 29))));
            _mm_storeu_ps(z + 2 * first, _mm_unpacklo_ps(a, b));
            _mm_storeu_ps(z + 2 * first + 4, _mm_unpackhi_ps(a, b));
        }
    });

    // Sub-samples s0, s2 are the sums at the z positions, s1, s3 the centre tap 12 back.
    Sums<26, false>(kLaneTaps51, z, z, 2 * n, [&]<int V>(int m, __m128 (&y)[V]) {
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v) {
            const int first = m + 4 * v;
            const __m128 even = _mm_mul_ps(two, y[v]);
            const __m128 odd = _mm_mul_ps(two, CentreTerm(_mm_loadu_ps(z + first - 12)));
            _mm_storeu_ps(sub + 2 * first, _mm_unpacklo_ps(even, odd));
            if (first + 2 < 2 * n)
                _mm_storeu_ps(sub + 2 * first + 4, _mm_unpackhi_ps(even, odd));
        }
    });
}

// Even and odd lanes of two vectors: {a0, a2, b0, b2} and {a1, a3, b1, b3}.
__m128 EvenLanes(__m128 a, __m128 b)
{
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
}

__m128 OddLanes(__m128 a, __m128 b)
{
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
}

// Whether FlushFilterMemory leaves each of the count values as it is: +0 or kept.
bool AllUnflushed(const float* v, int count)
{
    __m128 unflushed = _mm_castsi128_ps(_mm_set1_epi32(-1));
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128 x = _mm_loadu_ps(v + k);
        const __m128 zero = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(x), _mm_setzero_si128()));
        unflushed = _mm_and_ps(unflushed, _mm_or_ps(zero, KeptLanes(x)));
    }
    bool all = _mm_movemask_ps(unflushed) == 15;
    for (; k < count; ++k)
        all = all && std::bit_cast<std::uint32_t>(FlushFilterMemory(v[k])) == std::bit_cast<std::uint32_t>(v[k]);
    return all;
}

// Runs the allpass over count samples as AllpassTick would, given out holds the run
// without the flushes: where those leave every e and y alone, as they nearly always
// do, that run is already right; otherwise it is redone step by step.
void FinishAllpass(float state[2], const float* e, int count, float* out)
{
    if (AllUnflushed(e, count) && AllUnflushed(out, count)) {
        state[0] = e[count - 1];
        state[1] = out[count - 1];
        return;
    }
    for (int k = 0; k < count; ++k)
        out[k] = AllpassTick(state, e[k]);
}

void DownsampleChunk(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int n, float* out)
{
    ReserveHalfband(downFir35, 2, 2 * n);
    float* wEven = HalfbandPhase<2>(downFir35, 0) + downFir35.end;
    float* wOdd = HalfbandPhase<2>(downFir35, 1) + downFir35.end;
    downFir35.end += 2 * n;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128 a = _mm_loadu_ps(wet + 4 * i);
        const __m128 b = _mm_loadu_ps(wet + 4 * i + 4);
        _mm_storeu_ps(wEven + 2 * i, Flush(EvenLanes(a, b)));
        _mm_storeu_ps(wOdd + 2 * i, Flush(OddLanes(a, b)));
    }
    if (i < n) {
        const __m128 a = _mm_loadu_ps(wet + 4 * i);
        _mm_storeu_ps(wEven + 2 * i, Flush(EvenLanes(a, a)));
        _mm_storeu_ps(wOdd + 2 * i, Flush(OddLanes(a, a)));
    }

    // The 2x outputs d0, d2, d0, ... split into the two phases the last stage reads.
    ReserveHalfband(downFir79, 2, n);
    float* dEven = HalfbandPhase<2>(downFir79, 0) + downFir79.end;
    float* dOdd = HalfbandPhase<2>(downFir79, 1) + downFir79.end;
    downFir79.end += n;
    Sums<18, true>(kLaneTaps35, wEven, wOdd - 9, 2 * n, [&]<int V>(int m, __m128 (&d)[V]) {
        if constexpr (V == 1) {
            _mm_storeu_ps(dEven + m / 2, Flush(EvenLanes(d[0], d[0])));
            _mm_storeu_ps(dOdd + m / 2, Flush(OddLanes(d[0], d[0])));
        } else {
#pragma GCC unroll 4
            for (int v = 0; v < V; v += 2) {
                const int first = (m + 4 * v) / 2;
                _mm_storeu_ps(dEven + first, Flush(EvenLanes(d[v], d[v + 1])));
                _mm_storeu_ps(dOdd + first, Flush(OddLanes(d[v], d[v + 1])));
            }
        }
    });

    // The allpass without its flushes keeps only a multiply and an add on its critical
    // path; its steps go one per term among the sums of the next tile, which hide them.
    float e[kChunk + 4];
    float previousIn = allpassState[0];
    float previousOut = allpassState[1];
    int done = 0;
    int ready = 0;
    auto step = [&] {
        if (done < ready) {
            const float y = previousIn - 0.2f * e[done] + 0.2f * previousOut;
            previousIn = e[done];
            previousOut = y;
            out[done++] = y;
        }
    };
    Sums<40, true>(
        kLaneTaps79, dEven, dOdd - 20, n,
        [&]<int V>(int m, __m128 (&acc)[V]) {
#pragma GCC unroll 8
            for (int v = 0; v < V; ++v)
                _mm_storeu_ps(e + m + 4 * v, acc[v]);
            ready = m + 4 * V < n ? m + 4 * V : n;
        },
        step);
    while (done < n)
        step();
    FinishAllpass(allpassState, e, n, out);
}

} // namespace

void UpsampleBlock(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames, float* sub)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        UpsampleChunk(upFir119, upFir51, x + done, n, sub + 4 * done);
    }
}

void DownsampleBlock(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int frames, float* out)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        DownsampleChunk(downFir35, downFir79, allpassState, wet + 4 * done, n, out + done);
    }
}
