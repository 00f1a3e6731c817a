// The half-band filters in polyphase form, vectorised across time: each output still
// sums its products in table order in single precision, one output per lane, so the
// results match the sample-by-sample filters exactly. The sums read straight from
// the filters' linear streams, and every stream a stage writes is the next stage's
// input, flushed and laid out as that stage reads it. Three roads share this code
// with the same arithmetic per lane: four lanes to a vector, eight on processors
// with AVX2 and sixteen on those with AVX-512.
#include "engine/oversampler.h"
#include "engine/wide_chains.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include <immintrin.h>

// The vector helpers are always inlined into their road's functions, so no vector
// crosses a call and GCC's notes on the vector ABI do not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int kChunk = 64; // input samples per pass: what the streams make room for

// Four, eight and sixteen lanes; the wider ones are only ever computed inside the
// wide roads' functions.
typedef float Float4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef float Float16 __attribute__((vector_size(64)));

template <class Vec>
constexpr int kLanes = sizeof(Vec) / sizeof(float);

// The lanes of a comparison of Vecs: all ones where it holds.
template <class Vec>
using Mask = decltype(Vec{} < Vec{});

template <class Vec>
[[gnu::always_inline]] inline Vec Load(const float* p)
{
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class Vec>
[[gnu::always_inline]] inline void Store(float* p, const Vec& v)
{
    std::memcpy(p, &v, sizeof v);
}

// The lanes whose magnitude FlushFilterMemory keeps.
template <class Vec>
[[gnu::always_inline]] inline Mask<Vec> KeptLanes(Vec v)
{
    const Vec magnitude = (Vec)((Mask<Vec>)v & 0x7fffffff);
    return (magnitude >= 1e-25f) & (magnitude <= 3.402823466e38f);
}

// FlushFilterMemory per lane: the value where it is kept, +0 elsewhere.
template <class Vec>
[[gnu::always_inline]] inline Vec Flush(Vec v)
{
    return (Vec)(KeptLanes(v) & (Mask<Vec>)v);
}

// The same on sixteen lanes, in the mask registers: compilers turn the generic form
// into lane-by-lane code there. Not always_inline: the templates that call these are
// compiled without AVX-512 and may take them in only once inlined into the road.
#define OVERSAMPLER_AVX512 __attribute__((target("avx2,avx512f,avx512vl,avx512dq,avx512bw")))

OVERSAMPLER_AVX512 inline __mmask16 KeptLanes16(Float16 v)
{
    const __m512 magnitude = _mm512_abs_ps((__m512)v);
    return _mm512_cmp_ps_mask(magnitude, _mm512_set1_ps(1e-25f), _CMP_GE_OQ) &
           _mm512_cmp_ps_mask(magnitude, _mm512_set1_ps(3.402823466e38f), _CMP_LE_OQ);
}

OVERSAMPLER_AVX512 inline Float16 Flush(Float16 v)
{
    return (Float16)_mm512_maskz_mov_ps(KeptLanes16(v), (__m512)v);
}

// 0 + centre tap * v, as the sums start.
template <class Vec>
[[gnu::always_inline]] inline Vec CentreTerm(Vec v)
{
    return Vec{} + kHalfbandCentreTap * v;
}

// Lane shuffles over the lanes of a then b.
template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline Vec ZipLow(Vec a, Vec b, std::index_sequence<I...>)
{
    return __builtin_shufflevector(a, b, (I / 2 + I % 2 * sizeof...(I))...);
}

template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline Vec ZipHigh(Vec a, Vec b, std::index_sequence<I...>)
{
    return __builtin_shufflevector(a, b, (sizeof...(I) / 2 + I / 2 + I % 2 * sizeof...(I))...);
}

// {a0, b0, a1, b1, ...} from the first halves and the same from the second halves.
template <class Vec>
[[gnu::always_inline]] inline Vec ZipLow(Vec a, Vec b)
{
    return ZipLow(a, b, std::make_index_sequence<kLanes<Vec>>{});
}

template <class Vec>
[[gnu::always_inline]] inline Vec ZipHigh(Vec a, Vec b)
{
    return ZipHigh(a, b, std::make_index_sequence<kLanes<Vec>>{});
}

// Even and odd lanes of a then b: {a0, a2, ..., b0, b2, ...} and {a1, a3, ..., b1, b3, ...}.
template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline Vec EvenLanes(Vec a, Vec b, std::index_sequence<I...>)
{
    return __builtin_shufflevector(a, b, (2 * I)...);
}

template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline Vec OddLanes(Vec a, Vec b, std::index_sequence<I...>)
{
    return __builtin_shufflevector(a, b, (2 * I + 1)...);
}

template <class Vec>
[[gnu::always_inline]] inline Vec EvenLanes(Vec a, Vec b)
{
    return EvenLanes(a, b, std::make_index_sequence<kLanes<Vec>>{});
}

template <class Vec>
[[gnu::always_inline]] inline Vec OddLanes(Vec a, Vec b)
{
    return OddLanes(a, b, std::make_index_sequence<kLanes<Vec>>{});
}

// The first and second halves of a wide vector.
template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline auto LowerHalf(Vec v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, I...);
}

template <class Vec, std::size_t... I>
[[gnu::always_inline]] inline auto UpperHalf(Vec v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, (sizeof...(I) + I)...);
}

template <class Vec>
[[gnu::always_inline]] inline auto LowerHalf(Vec v)
{
    return LowerHalf(v, std::make_index_sequence<kLanes<Vec> / 2>{});
}

template <class Vec>
[[gnu::always_inline]] inline auto UpperHalf(Vec v)
{
    return UpperHalf(v, std::make_index_sequence<kLanes<Vec> / 2>{});
}

// Whether every lane of a comparison holds.
template <class M>
[[gnu::always_inline]] inline bool AllLanes(M m)
{
    if constexpr (sizeof(M) == 16)
        return _mm_movemask_ps((__m128)m) == 15;
    else
        return AllLanes(LowerHalf(m) & UpperHalf(m));
}

// The vectors of a road kWidth lanes wide.
template <int kWidth>
struct RoadVector {
    typedef Float4 type;
};
template <>
struct RoadVector<8> {
    typedef Float8 type;
};
template <>
struct RoadVector<16> {
    typedef Float16 type;
};

// A tap table with every tap already in all W lanes; narrower sums read the first
// lanes of each row.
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

// Rows as wide as each road's widest vectors.
template <int kWidth>
constexpr LaneTaps<60, kWidth> kLaneTaps119 = InLanes<kWidth>(kEvenTaps119);
template <int kWidth>
constexpr LaneTaps<26, kWidth> kLaneTaps51 = InLanes<kWidth>(kEvenTaps51);
template <int kWidth>
constexpr LaneTaps<18, kWidth> kLaneTaps35 = InLanes<kWidth>(kEvenTaps35);
template <int kWidth>
constexpr LaneTaps<40, kWidth> kLaneTaps79 = InLanes<kWidth>(kEvenTaps79);

// acc + tap * s per lane, a separate multiply and add, over V vectors of outputs.
template <class Vec, int V>
[[gnu::always_inline]] inline void AddTerm(Vec (&acc)[V], const float* tapLanes, const float* s)
{
    const Vec tap = Load<Vec>(tapLanes);
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = acc[v] + tap * Load<Vec>(s + kLanes<Vec> * v);
}

// V vectors of consecutive outputs of a polyphase branch (see HalfbandSum), one per
// lane; V independent sums in flight hide the latency of each addition. between()
// runs once per term: serial work placed among the sums so that its latency hides
// behind them.
template <class Vec, int V, std::size_t K, int W, bool kCentre, class Between>
[[gnu::always_inline]] inline void SumTile(const LaneTaps<K, W>& taps, const float* s, const float* centre,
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
        alignas(64) static constexpr float kCentreLanes[16] = {
            kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap,
            kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap, kHalfbandCentreTap,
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

// One tile of V vectors at output m, handed to finish(m, sums).
template <class Vec, int V, std::size_t K, int W, bool kCentre, class Finish, class Between>
[[gnu::always_inline]] inline void Tile(const LaneTaps<K, W>& taps, const float* s, const float* centre, int m,
                                        Finish& finish, Between& between)
{
    Vec acc[V];
    SumTile<Vec, V, K, W, kCentre>(taps, s + m, centre + m, acc, between);
    finish(m, acc);
}

// The branch's outputs 0..count-1 (s and centre at output 0's values), rounded up to
// whole four-lane vectors, in tiles handed to finish(first output, sums). The wide
// roads take wider tiles only where they end within that rounding, so every road
// reads and writes exactly the same values; kWidest caps the outputs of a tile.
template <int kWidth, bool kCentre, int kWidest = 128, std::size_t K, int W, class Finish, class Between = Nothing>
[[gnu::always_inline]] inline void Sums(const LaneTaps<K, W>& taps, const float* s, const float* centre, int count,
                                        Finish&& finish, Between&& between = Nothing{})
{
    int m = 0;
    if constexpr (kWidth == 16) {
        if constexpr (kWidest >= 128)
            for (; count - m > 124; m += 128)
                Tile<Float16, 8, K, W, kCentre>(taps, s, centre, m, finish, between);
        if constexpr (kWidest >= 64)
            for (; count - m > 60; m += 64)
                Tile<Float16, 4, K, W, kCentre>(taps, s, centre, m, finish, between);
        for (; count - m > 28; m += 32)
            Tile<Float16, 2, K, W, kCentre>(taps, s, centre, m, finish, between);
        if (count - m > 12) {
            Tile<Float16, 1, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 16;
        }
        if (count - m > 4) {
            Tile<Float8, 1, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 8;
        }
    } else if constexpr (kWidth == 8) {
        if constexpr (kWidest >= 64)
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
            Tile<Float4, 8, K, W, kCentre>(taps, s, centre, m, finish, between);
        if (count - m > 12) {
            Tile<Float4, 4, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 16;
        }
        if (count - m > 4) {
            Tile<Float4, 2, K, W, kCentre>(taps, s, centre, m, finish, between);
            m += 8;
        }
    }
    if (count - m > 0)
        Tile<Float4, 1, K, W, kCentre>(taps, s, centre, m, finish, between);
}

// FlushFilterMemory of x[i..n) into to[i..n), Vec by Vec while whole ones fit; i
// ends past the last whole one.
template <class Vec>
[[gnu::always_inline]] inline void FlushRun(const float* x, float* to, int& i, int n)
{
    for (; i + kLanes<Vec> <= n; i += kLanes<Vec>)
        Store(to + i, Flush(Load<Vec>(x + i)));
}

template <int kWidth>
[[gnu::always_inline]] inline void FlushInto(const float* x, float* to, int n)
{
    int i = 0;
    if constexpr (kWidth >= 16)
        FlushRun<Float16>(x, to, i, n);
    if constexpr (kWidth >= 8)
        FlushRun<Float8>(x, to, i, n);
    FlushRun<Float4>(x, to, i, n);
    for (; i < n; ++i)
        to[i] = FlushFilterMemory(x[i]);
}

// Stores the first count lanes of v.
template <class Vec>
[[gnu::always_inline]] inline void StoreFirst(float* p, Vec v, int count)
{
    float lanes[kLanes<Vec>];
    Store(lanes, v);
    std::memcpy(p, lanes, sizeof(float) * count);
}

template <int kWidth>
[[gnu::always_inline]] inline void UpsampleChunk(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int n,
                                                 float* sub)
{
    ReserveHalfband(upFir119, 1, n);
    float* xs = upFir119.history + upFir119.end;
    upFir119.end += n;
    FlushInto<kWidth>(x, xs, n);

    // z interleaves 2 u0 and 2 u1; u1 meets only the centre tap.
    ReserveHalfband(upFir51, 1, 2 * n);
    float* z = upFir51.history + upFir51.end;
    upFir51.end += 2 * n;
    auto toZ = [&]<class Vec, int V>(int m, Vec (&u0)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            const int first = m + kLanes<Vec> * v;
            const Vec a = Flush(2.0f * u0[v]);
            const Vec b = Flush(2.0f * CentreTerm(Load<Vec>(xs + first - 29)));
            Store(z + 2 * first, ZipLow(a, b));
            Store(z + 2 * first + kLanes<Vec>, ZipHigh(a, b));
        }
    };
    Sums<kWidth, false, 64>(kLaneTaps119<kWidth>, xs, xs, n, toZ);

    // Sub-samples s0, s2 are the sums at the z positions, s1, s3 the centre tap 12
    // back. Only the last vector of an odd n reaches past sub's end.
    auto toSub = [&]<class Vec, int V>(int m, Vec (&y)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            const int first = m + kLanes<Vec> * v;
            const Vec even = 2.0f * y[v];
            const Vec odd = 2.0f * CentreTerm(Load<Vec>(z + first - 12));
            Store(sub + 2 * first, ZipLow(even, odd));
            float* high = sub + 2 * first + kLanes<Vec>;
            if (first + kLanes<Vec> <= 2 * n)
                Store(high, ZipHigh(even, odd));
            else
                StoreFirst(high, ZipHigh(even, odd), kLanes<Vec> - 4);
        }
    };
    Sums<kWidth, false>(kLaneTaps51<kWidth>, z, z, 2 * n, toSub);
}

// Splits the sub-samples wet[j..count) into even and odd phases, Vec by Vec while
// whole pairs fit; j ends past the last whole pair.
template <class Vec>
[[gnu::always_inline]] inline void SplitRun(const float* wet, float* even, float* odd, int& j, int count)
{
    for (; j + 2 * kLanes<Vec> <= count; j += 2 * kLanes<Vec>) {
        const Vec a = Load<Vec>(wet + j);
        const Vec b = Load<Vec>(wet + j + kLanes<Vec>);
        Store(even + j / 2, Flush(EvenLanes(a, b)));
        Store(odd + j / 2, Flush(OddLanes(a, b)));
    }
}

// Whether FlushFilterMemory leaves each of the count values as it is: +0 or kept.
OVERSAMPLER_AVX512 inline bool AllUnflushed16(const float* v, int& k, int count)
{
    __mmask16 unflushed = 0xffff;
    for (; k + 16 <= count; k += 16) {
        const Float16 x = Load<Float16>(v + k);
        unflushed &= _mm512_cmpeq_epi32_mask((__m512i)x, _mm512_setzero_si512()) | KeptLanes16(x);
    }
    return unflushed == 0xffff;
}

template <int kWidth>
[[gnu::always_inline]] inline bool AllUnflushed(const float* v, int count)
{
    int k = 0;
    bool all;
    if constexpr (kWidth == 16) {
        all = AllUnflushed16(v, k, count);
    } else {
        using Vec = typename RoadVector<kWidth>::type;
        Mask<Vec> unflushed = Mask<Vec>{} == 0;
        for (; k + kLanes<Vec> <= count; k += kLanes<Vec>) {
            const Vec x = Load<Vec>(v + k);
            unflushed &= ((Mask<Vec>)x == 0) | KeptLanes(x);
        }
        all = AllLanes(unflushed);
    }
    for (; k < count; ++k) {
        const float kept = FlushFilterMemory(v[k]);
        all = all && std::memcmp(&kept, &v[k], sizeof kept) == 0;
    }
    return all;
}

// Runs the allpass over count samples as AllpassTick would, given out holds the run
// without the flushes: where those leave every e and y alone, as they nearly always
// do, that run is already right; otherwise it is redone step by step.
template <int kWidth>
[[gnu::always_inline]] inline void FinishAllpass(float state[2], const float* e, int count, float* out)
{
    if (AllUnflushed<kWidth>(e, count) && AllUnflushed<kWidth>(out, count)) {
        state[0] = e[count - 1];
        state[1] = out[count - 1];
        return;
    }
    for (int k = 0; k < count; ++k)
        out[k] = AllpassTick(state, e[k]);
}

template <int kWidth>
[[gnu::always_inline]] inline void DownsampleChunk(HalfbandFir& downFir35, HalfbandFir& downFir79,
                                                   float allpassState[2], const float* wet, int n, float* out)
{
    ReserveHalfband(downFir35, 2, 2 * n);
    float* wEven = HalfbandPhase<2>(downFir35, 0) + downFir35.end;
    float* wOdd = HalfbandPhase<2>(downFir35, 1) + downFir35.end;
    downFir35.end += 2 * n;
    int j = 0;
    if constexpr (kWidth >= 16)
        SplitRun<Float16>(wet, wEven, wOdd, j, 4 * n);
    if constexpr (kWidth >= 8)
        SplitRun<Float8>(wet, wEven, wOdd, j, 4 * n);
    SplitRun<Float4>(wet, wEven, wOdd, j, 4 * n);
    if (j < 4 * n) {
        // One sample left: its two values per phase and two spares in the slack.
        const Float4 a = Load<Float4>(wet + j);
        Store(wEven + j / 2, Flush(EvenLanes(a, a)));
        Store(wOdd + j / 2, Flush(OddLanes(a, a)));
    }

    // The 2x outputs d0, d2, d0, ... split into the two phases the last stage reads;
    // a lone vector is split as its two halves, a lone four-lane one with spares in
    // the slack.
    ReserveHalfband(downFir79, 2, n);
    float* dEven = HalfbandPhase<2>(downFir79, 0) + downFir79.end;
    float* dOdd = HalfbandPhase<2>(downFir79, 1) + downFir79.end;
    downFir79.end += n;
    auto toPhases = [&]<class Vec, int V>(int m, Vec (&d)[V]) __attribute__((always_inline)) {
        if constexpr (V == 1 && kLanes<Vec> == 4) {
            Store(dEven + m / 2, Flush(EvenLanes(d[0], d[0])));
            Store(dOdd + m / 2, Flush(OddLanes(d[0], d[0])));
        } else if constexpr (V == 1) {
            const auto low = LowerHalf(d[0]);
            const auto high = UpperHalf(d[0]);
            Store(dEven + m / 2, Flush(EvenLanes(low, high)));
            Store(dOdd + m / 2, Flush(OddLanes(low, high)));
        } else {
#pragma GCC unroll 8
            for (int v = 0; v < V; v += 2) {
                const int first = (m + kLanes<Vec> * v) / 2;
                Store(dEven + first, Flush(EvenLanes(d[v], d[v + 1])));
                Store(dOdd + first, Flush(OddLanes(d[v], d[v + 1])));
            }
        }
    };
    Sums<kWidth, true>(kLaneTaps35<kWidth>, wEven, wOdd - 9, 2 * n, toPhases);

    // The allpass without its flushes keeps only a multiply and an add on its critical
    // path; its steps go one per term among the sums of the next tile, which hide them.
    // Tiles of half a chunk leave fewer of them to run after the last one.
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
    Sums<kWidth, true, 32>(
        kLaneTaps79<kWidth>, dEven, dOdd - 20, n,
        [&]<class Vec, int V>(int m, Vec (&acc)[V]) __attribute__((always_inline)) {
#pragma GCC unroll 16
            for (int v = 0; v < V; ++v)
                Store(e + m + kLanes<Vec> * v, acc[v]);
            ready = m + kLanes<Vec> * V < n ? m + kLanes<Vec> * V : n;
        },
        step);
    while (done < n)
        step();
    FinishAllpass<kWidth>(allpassState, e, n, out);
}

template <int kWidth>
[[gnu::always_inline]] inline void UpsampleChunks(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x,
                                                  int frames, float* sub)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        UpsampleChunk<kWidth>(upFir119, upFir51, x + done, n, sub + 4 * done);
    }
}

template <int kWidth>
[[gnu::always_inline]] inline void DownsampleChunks(HalfbandFir& downFir35, HalfbandFir& downFir79,
                                                    float allpassState[2], const float* wet, int frames, float* out)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        DownsampleChunk<kWidth>(downFir35, downFir79, allpassState, wet + 4 * done, n, out + done);
    }
}

#define OVERSAMPLER_AVX2 __attribute__((target("avx2")))

OVERSAMPLER_AVX2 void UpsampleAvx2(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames,
                                   float* sub)
{
    UpsampleChunks<8>(upFir119, upFir51, x, frames, sub);
}

OVERSAMPLER_AVX2 void DownsampleAvx2(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2],
                                     const float* wet, int frames, float* out)
{
    DownsampleChunks<8>(downFir35, downFir79, allpassState, wet, frames, out);
}

OVERSAMPLER_AVX512 void UpsampleAvx512(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames,
                                       float* sub)
{
    UpsampleChunks<16>(upFir119, upFir51, x, frames, sub);
}

OVERSAMPLER_AVX512 void DownsampleAvx512(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2],
                                         const float* wet, int frames, float* out)
{
    DownsampleChunks<16>(downFir35, downFir79, allpassState, wet, frames, out);
}

bool ProcessorHasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
}

// Settled while the module loads, so the audio thread never waits for it.
const bool processorHasAvx512 = ProcessorHasAvx512();
std::atomic<int> laneLimit{16};

// The lanes of the road to take.
int RoadLanes()
{
    if (!WideChainsAvailable())
        return 4;
    const int limit = laneLimit.load(std::memory_order_relaxed);
    if (limit >= 16 && processorHasAvx512)
        return 16;
    return limit >= 8 ? 8 : 4;
}

} // namespace

void LimitOversamplerLanes(int lanes)
{
    laneLimit.store(lanes, std::memory_order_relaxed);
}

void UpsampleBlock(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames, float* sub)
{
    switch (RoadLanes()) {
    case 16: UpsampleAvx512(upFir119, upFir51, x, frames, sub); break;
    case 8: UpsampleAvx2(upFir119, upFir51, x, frames, sub); break;
    default: UpsampleChunks<4>(upFir119, upFir51, x, frames, sub); break;
    }
}

void DownsampleBlock(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int frames, float* out)
{
    switch (RoadLanes()) {
    case 16: DownsampleAvx512(downFir35, downFir79, allpassState, wet, frames, out); break;
    case 8: DownsampleAvx2(downFir35, downFir79, allpassState, wet, frames, out); break;
    default: DownsampleChunks<4>(downFir35, downFir79, allpassState, wet, frames, out); break;
    }
}
