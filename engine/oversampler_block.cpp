// The half-band filters in polyphase form, vectorised across time: each output still
// sums its products in table order in single precision, one output per lane, so the
// results match the sample-by-sample filters exactly. The sums read straight from
// the filters' linear streams, and every stream a stage writes is the next stage's
// input, flushed and laid out as that stage reads it. On processors with AVX2 the
// sums run eight lanes to a vector, with the same arithmetic per lane. Not sixteen:
// though faster on their own, 512-bit sums lower the core's clock for the rest of
// the engine's work too, and the defaults came out 8 ns per sample slower.
#include "engine/oversampler.h"
#include "engine/wide_chains.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace {

constexpr int kChunk = 64; // input samples per pass: what the streams make room for

// Eight lanes of sums. Only ever computed inside the AVX2 road's functions, into
// which every template below is inlined, so it never crosses a call.
typedef float Float8 __attribute__((vector_size(32)));

template <class Vec>
constexpr int kLanes = sizeof(Vec) / sizeof(float);

// All ones in the lanes whose magnitude FlushFilterMemory keeps.
[[gnu::always_inline]] inline __m128 KeptLanes(__m128 v)
{
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
    return _mm_and_ps(_mm_cmpge_ps(magnitude, _mm_set1_ps(1e-25f)),
                      _mm_cmple_ps(magnitude, _mm_set1_ps(3.402823466e38f)));
}

// FlushFilterMemory on four lanes: the value where it is kept, +0 elsewhere.
[[gnu::always_inline]] inline __m128 Flush(__m128 v)
{
    return _mm_and_ps(KeptLanes(v), v);
}

// 0 + centre tap * v, as the sums start.
[[gnu::always_inline]] inline __m128 CentreTerm(__m128 v)
{
    return _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_set1_ps(kHalfbandCentreTap), v));
}

// A tap table with every tap already in all W lanes; four-lane sums on the wide
// road read the first half of each row.
template <std::size_t K, int W>
struct alignas(4 * W) LaneTaps {
    float lanes[K][W];
};

template <int W, std::size_t K>
constexpr LaneTaps<K, W> InLanes(const std::array<float, K>& taps)
{
    LaneTaps<K, W> t{};
    for (std::size_t j = 0; j < K; ++j)
        for (float& lane : t.lanes[j])
            lane = taps[j];
    return t;
}

// Rows as wide as a road's widest vectors.
template <bool kWide>
constexpr int kRow = kWide ? 8 : 4;
template <bool kWide>
constexpr LaneTaps<60, kRow<kWide>> kLaneTaps119 = InLanes<kRow<kWide>>(kEvenTaps119);
template <bool kWide>
constexpr LaneTaps<26, kRow<kWide>> kLaneTaps51 = InLanes<kRow<kWide>>(kEvenTaps51);
template <bool kWide>
constexpr LaneTaps<18, kRow<kWide>> kLaneTaps35 = InLanes<kRow<kWide>>(kEvenTaps35);
template <bool kWide>
constexpr LaneTaps<40, kRow<kWide>> kLaneTaps79 = InLanes<kRow<kWide>>(kEvenTaps79);

// acc + tap * s per lane, a separate multiply and add, over V vectors of outputs.
template <class Vec, int V>
inline __attribute__((always_inline)) void AddTerm(Vec (&acc)[V], const float* tapLanes, const float* s)
{
    Vec tap;
    std::memcpy(&tap, tapLanes, sizeof tap);
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v) {
        Vec x;
        std::memcpy(&x, s + kLanes<Vec> * v, sizeof x);
        acc[v] = acc[v] + tap * x;
    }
}

// V vectors of consecutive outputs of a polyphase branch (see HalfbandSum), one per
// lane; V independent sums in flight hide the latency of each addition. between()
// runs once per term: serial work placed among the sums so that its latency hides
// behind them.
template <class Vec, int V, std::size_t K, int W, bool kCentre, class Between>
inline __attribute__((always_inline)) void SumTile(const LaneTaps<K, W>& taps, const float* s, const float* centre,
                                                   Vec (&acc)[V], Between& between)
{
    static_assert(W >= kLanes<Vec>, "a tap row fills the whole vector");
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = Vec{};
    constexpr std::size_t firstHalf = kCentre ? K / 2 : K;
#pragma GCC unroll 2
    for (std::size_t j = 0; j < firstHalf; ++j) {
        AddTerm(acc, taps.lanes[j], s - j);
        between();
    }
    if constexpr (kCentre) {
        alignas(32) static constexpr float kCentreLanes[8] = {
            kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap,
            kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap};
        AddTerm(acc, kCentreLanes, centre);
#pragma GCC unroll 2
        for (std::size_t j = K / 2; j < K; ++j) {
            AddTerm(acc, taps.lanes[j], s - j);
            between();
        }
    }
}

struct Nothing {
    void operator()() const {}
};

// One tile of V vectors at output m, handed to finish(m, sums) as four-lane vectors.
template <class Vec, int V, std::size_t K, int W, bool kCentre, class Finish, class Between>
inline __attribute__((always_inline)) void Tile(const LaneTaps<K, W>& taps, const float* s, const float* centre,
                                                int m, Finish& finish, Between& between)
{
    Vec acc[V];
    SumTile<Vec, V, K, W, kCentre>(taps, s + m, centre + m, acc, between);
    if constexpr (kLanes<Vec> == 4) {
        finish(m, acc);
    } else {
        __m128 halves[2 * V];
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v) {
            halves[2 * v] = __builtin_shufflevector(acc[v], acc[v], 0, 1, 2, 3);
            halves[2 * v + 1] = __builtin_shufflevector(acc[v], acc[v], 4, 5, 6, 7);
        }
        finish(m, halves);
    }
}

// The branch's outputs 0..count-1 (s and centre at output 0's values), rounded up to
// whole four-lane vectors, in tiles handed to finish(first output, sums). The wide
// road takes eight-lane tiles only where they end within that rounding, so both
// roads read and write exactly the same values; kWidest caps its tiles.
template <bool kWide, bool kCentre, int kWidest = 64, std::size_t K, int W, class Finish, class Between = Nothing>
inline __attribute__((always_inline)) void Sums(const LaneTaps<K, W>& taps, const float* s, const float* centre,
                                                int count, Finish&& finish, Between&& between = Nothing{})
{
    int m = 0;
    if constexpr (kWide) {
        if constexpr (kWidest == 64)
            for (; count - m > 60; m += 64)
                Tile<Float8, 8, K, W, kCentre>(taps, s, centre, m, finish, between);
        for (; count - m > 28; m += 32)
            Tile<Float8, 4, K, W, kCentre>(taps, s, centre, m, finish, between);
        if (count - m > 12) {
            Tile<Float8, 2, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 16;
        }
        if (count - m > 4) {
            Tile<Float8, 1, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 8;
        }
    } else {
        for (; count - m > 28; m += 32)
            Tile<__m128, 8, K, W, kCentre>(taps, s, centre, m, finish, between);
        if (count - m > 12) {
            Tile<__m128, 4, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 16;
        }
        if (count - m > 4) {
            Tile<__m128, 2, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 8;
        }
    }
    if (count - m > 0)
        Tile<__m128, 1, K, W, kCentre>(taps, s, centre, m, finish, between);
}

template <bool kWide>
[[gnu::always_inline]] inline void UpsampleChunk(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int n,
                                                 float* sub)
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
    auto toZ = [&]<int V>(int m, __m128 (&u0)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            const int first = m + 4 * v;
            const __m128 a = Flush(_mm_mul_ps(two, u0[v]));
            const __m128 b = Flush(_mm_mul_ps(two, CentreTerm(_mm_loadu_ps(xs + first - 29))));
            _mm_storeu_ps(z + 2 * first, _mm_unpacklo_ps(a, b));
            _mm_storeu_ps(z + 2 * first + 4, _mm_unpackhi_ps(a, b));
        }
    };
    Sums<kWide, false>(kLaneTaps119<kWide>, xs, xs, n, toZ);

    // Sub-samples s0, s2 are the sums at the z positions, s1, s3 the centre tap 12 back.
    auto toSub = [&]<int V>(int m, __m128 (&y)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            const int first = m + 4 * v;
            const __m128 even = _mm_mul_ps(two, y[v]);
            const __m128 odd = _mm_mul_ps(two, CentreTerm(_mm_loadu_ps(z + first - 12)));
            _mm_storeu_ps(sub + 2 * first, _mm_unpacklo_ps(even, odd));
            if (first + 2 < 2 * n)
                _mm_storeu_ps(sub + 2 * first + 4, _mm_unpackhi_ps(even, odd));
        }
    };
    Sums<kWide, false>(kLaneTaps51<kWide>, z, z, 2 * n, toSub);
}

// Even and odd lanes of two vectors: {a0, a2, b0, b2} and {a1, a3, b1, b3}.
[[gnu::always_inline]] inline __m128 EvenLanes(__m128 a, __m128 b)
{
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
}

[[gnu::always_inline]] inline __m128 OddLanes(__m128 a, __m128 b)
{
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
}

// Whether FlushFilterMemory leaves each of the count values as it is: +0 or kept.
[[gnu::always_inline]] inline bool AllUnflushed(const float* v, int count)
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
[[gnu::always_inline]] inline void FinishAllpass(float state[2], const float* e, int count, float* out)
{
    if (AllUnflushed(e, count) && AllUnflushed(out, count)) {
        state[0] = e[count - 1];
        state[1] = out[count - 1];
        return;
    }
    for (int k = 0; k < count; ++k)
        out[k] = AllpassTick(state, e[k]);
}

template <bool kWide>
[[gnu::always_inline]] inline void DownsampleChunk(HalfbandFir& downFir35, HalfbandFir& downFir79,
                                                   float allpassState[2], const float* wet, int n, float* out)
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
    auto toPhases = [&]<int V>(int m, __m128 (&d)[V]) __attribute__((always_inline)) {
        if constexpr (V == 1) {
            _mm_storeu_ps(dEven + m / 2, Flush(EvenLanes(d[0], d[0])));
            _mm_storeu_ps(dOdd + m / 2, Flush(OddLanes(d[0], d[0])));
        } else {
#pragma GCC unroll 8
            for (int v = 0; v < V; v += 2) {
                const int first = (m + 4 * v) / 2;
                _mm_storeu_ps(dEven + first, Flush(EvenLanes(d[v], d[v + 1])));
                _mm_storeu_ps(dOdd + first, Flush(OddLanes(d[v], d[v + 1])));
            }
        }
    };
    Sums<kWide, true>(kLaneTaps35<kWide>, wEven, wOdd - 9, 2 * n, toPhases);

    // The allpass without its flushes keeps only a multiply and an add on its critical
    // path; its steps go one per term among the sums of the next tile, which hide them.
    // Wide tiles of half a chunk leave fewer of them to run after the last one.
    float e[kChunk + 4];
    float previousIn = allpassState[0];
    float previousOut = allpassState[1];
    int done = 0;
    int ready = 0;
    auto step = [&] __attribute__((always_inline)) {
        if (done < ready) {
            const float y = previousIn - 0.2f * e[done] + 0.2f * previousOut;
            previousIn = e[done];
            previousOut = y;
            out[done++] = y;
        }
    };
    Sums<kWide, true, 32>(
        kLaneTaps79<kWide>, dEven, dOdd - 20, n,
        [&]<int V>(int m, __m128 (&acc)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v)
                _mm_storeu_ps(e + m + 4 * v, acc[v]);
            ready = m + 4 * V < n ? m + 4 * V : n;
        },
        step);
    while (done < n)
        step();
    FinishAllpass(allpassState, e, n, out);
}

template <bool kWide>
[[gnu::always_inline]] inline void UpsampleChunks(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x,
                                                  int frames, float* sub)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        UpsampleChunk<kWide>(upFir119, upFir51, x + done, n, sub + 4 * done);
    }
}

template <bool kWide>
[[gnu::always_inline]] inline void DownsampleChunks(HalfbandFir& downFir35, HalfbandFir& downFir79,
                                                    float allpassState[2], const float* wet, int frames, float* out)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        DownsampleChunk<kWide>(downFir35, downFir79, allpassState, wet + 4 * done, n, out + done);
    }
}

__attribute__((target("avx2"))) void UpsampleWide(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x,
                                                  int frames, float* sub)
{
    UpsampleChunks<true>(upFir119, upFir51, x, frames, sub);
}

__attribute__((target("avx2"))) void DownsampleWide(HalfbandFir& downFir35, HalfbandFir& downFir79,
                                                    float allpassState[2], const float* wet, int frames, float* out)
{
    DownsampleChunks<true>(downFir35, downFir79, allpassState, wet, frames, out);
}

} // namespace

void UpsampleBlock(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames, float* sub)
{
    if (WideChainsAvailable())
        UpsampleWide(upFir119, upFir51, x, frames, sub);
    else
        UpsampleChunks<false>(upFir119, upFir51, x, frames, sub);
}

void DownsampleBlock(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int frames, float* out)
{
    if (WideChainsAvailable())
        DownsampleWide(downFir35, downFir79, allpassState, wet, frames, out);
    else
        DownsampleChunks<false>(downFir35, downFir79, allpassState, wet, frames, out);
}
