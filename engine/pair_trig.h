// sin and cos of our own, two lanes at a time. Like pair_math.h built only from +,
// -, *, comparisons and bit operations, so every platform gets the same bits, and
// close to correctly rounded: errors stay below 0.502 ulp, and about one result in
// ten thousand misses the correctly rounded value. Our own for |x| <= 16, which
// covers every angle the engine forms (up to 4 pi); beyond that, and for NaN and
// inf, the C library's functions take over lane by lane.
// Relies on the engine's -ffp-contract=off. Pure functions; any thread.
#pragma once

#include "engine/pair_math.h"

#include <cmath>

namespace pair_trig {

// sin and cos of j pi / 64 for j = 0..127, each as a part of at most 26 bits, whose
// products with another such part are exact, and the rest.
extern const double kSinCosTable[128][4];

inline constexpr double k64OverPi = 0x1.45f306dc9c883p+4;

// pi / 64 in three parts. The first two hold 44 bits each, so their products with
// the multiples in use (k < 2^9) are exact; together they carry pi / 64 to 2^-147.
inline constexpr double kPiOver64Part1 = 0x1.921fb54442cp-5;
inline constexpr double kPiOver64Part2 = 0x1.18469898cc4p-49;
inline constexpr double kPiOver64Part3 = 0x1.1701b839a252p-93;

// Arguments this large leave the fast path for the C library.
inline constexpr double kSinCosFastLimit = 16.0;

// The kernels below are written once over GCC vectors of 2 or 4 doubles: every
// lane runs the same operations in the same order, so its bits depend neither on
// the width nor on its neighbours. Wider vectors are only used inlined into
// functions compiled for their width (SinOfValues).
template <int kBytes>
struct TrigVectors {
    typedef double Value __attribute__((vector_size(kBytes)));
    typedef unsigned long long Bits __attribute__((vector_size(kBytes)));
};
template <class V>
using TrigBits = typename TrigVectors<sizeof(V)>::Bits;

template <class V>
[[gnu::always_inline]] inline V UpperHalfOf(V v)
{
    return (V)((TrigBits<V>)v & 0xfffffffff8000000ull);
}

// sin r - r and cos r - 1 for |r| <= pi / 128 (Taylor terms to r^9 and r^8: what
// they leave out stays below 2^-75 of the results), in halves that run side by side.
template <class V>
[[gnu::always_inline]] inline V SinTail(V r, V r2, V r4)
{
    const V r3 = r * r2;
    const V low = -0x1.5555555555555p-3 + r2 * 0x1.1111111111111p-7;
    const V high = -0x1.a01a01a01a01ap-13 + r2 * 0x1.71de3a556c734p-19;
    return r3 * low + (r3 * r4) * high;
}

template <class V>
[[gnu::always_inline]] inline V CosTail(V r2, V r4)
{
    const V low = -0.5 + r2 * 0x1.5555555555555p-5;
    const V high = -0x1.6c16c16c16c17p-10 + r2 * 0x1.a01a01a01a01ap-16;
    return r2 * low + (r2 * r4) * high;
}

// a = k pi / 64 + r taken apart for sin a = S cos r + C sin r and cos a = C cos r
// - S sin r: S and C from the table in two parts each, r = ru + rd + rl, and the
// tails of r.
template <class V>
struct ReducedAngle {
    V sh, sl, s; // S: its 26-bit part, the rest, and the sum
    V ch, cl, c; // C alike
    V ru, rd, rl;
    V sinTail; // sin r - r
    V cosTail; // cos r - 1
};

// The table rows j, one column per vector: S's parts in sh and sl, C's in ch and cl.
template <class V>
[[gnu::always_inline]] inline void LookUpRows(TrigBits<V> j, ReducedAngle<V>& q)
{
    if constexpr (sizeof(V) == 16) {
        const double* first = kSinCosTable[j[0]];
        const double* second = kSinCosTable[j[1]];
        const V sines0 = (V)_mm_load_pd(first);
        const V sines1 = (V)_mm_load_pd(second);
        const V cosines0 = (V)_mm_load_pd(first + 2);
        const V cosines1 = (V)_mm_load_pd(second + 2);
        q.sh = __builtin_shufflevector(sines0, sines1, 0, 2);
        q.sl = __builtin_shufflevector(sines0, sines1, 1, 3);
        q.ch = __builtin_shufflevector(cosines0, cosines1, 0, 2);
        q.cl = __builtin_shufflevector(cosines0, cosines1, 1, 3);
    } else {
        static_assert(sizeof(V) == 32);
        // Four whole rows, transposed.
        V row0, row1, row2, row3;
        __builtin_memcpy(&row0, kSinCosTable[j[0]], sizeof(V));
        __builtin_memcpy(&row1, kSinCosTable[j[1]], sizeof(V));
        __builtin_memcpy(&row2, kSinCosTable[j[2]], sizeof(V));
        __builtin_memcpy(&row3, kSinCosTable[j[3]], sizeof(V));
        const V t0 = __builtin_shufflevector(row0, row1, 0, 4, 2, 6);
        const V t1 = __builtin_shufflevector(row0, row1, 1, 5, 3, 7);
        const V t2 = __builtin_shufflevector(row2, row3, 0, 4, 2, 6);
        const V t3 = __builtin_shufflevector(row2, row3, 1, 5, 3, 7);
        q.sh = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        q.ch = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        q.sl = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        q.cl = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }
}

// 0 <= a <= kSinCosFastLimit; any other a (NaN included) gives garbage but stays
// inside the table.
template <class V>
[[gnu::always_inline]] inline ReducedAngle<V> ReduceAngle(V a)
{
    const V shifted = a * k64OverPi + pair_math::kRoundShift;
    const V kd = shifted - pair_math::kRoundShift;
    const TrigBits<V> j = (TrigBits<V>)shifted & 127;

    // r = rh + rl to about 2^-130. k * Part1 lies within a factor 2 of a, so t is
    // exact; the rounding of t - k * Part2 is caught (two-sum), and k * Part3 is
    // so small that its own rounding no longer counts.
    const V t = a - kd * kPiOver64Part1;
    const V p = kd * kPiOver64Part2;
    const V rh = t - p;
    const V moved = rh - t;
    ReducedAngle<V> q;
    q.rl = (t - (rh - moved)) - ((p + moved) + kd * kPiOver64Part3);

    const V r2 = rh * rh;
    const V r4 = r2 * r2;
    q.sinTail = SinTail(rh, r2, r4);
    q.cosTail = CosTail(r2, r4);

    LookUpRows<V>(j, q);
    q.s = q.sh + q.sl;
    q.c = q.ch + q.cl;

    // ru has 26 bits: C ru and S ru are exact with the table's parts.
    q.ru = UpperHalfOf(rh);
    q.rd = rh - q.ru;
    return q;
}

// The leading sums are kept to twice the precision. Unless S (or C) is 0, where
// the sum is exact, |S| > sin(pi / 64) > |C ru|, so a fast two-sum holds. The
// small terms are grouped by when they are ready.
template <class V>
[[gnu::always_inline]] inline V SineOfReduced(const ReducedAngle<V>& q)
{
    const V ps = q.ch * q.ru;
    const V hs = q.sh + ps;
    const V es = ps - (hs - q.sh);
    return hs + ((((q.sl + q.cl * q.ru) + q.c * q.rd) + (es + q.c * q.rl)) +
                 (q.c * q.sinTail + q.s * q.cosTail));
}

template <class V>
[[gnu::always_inline]] inline V CosineOfReduced(const ReducedAngle<V>& q)
{
    const V pc = q.sh * q.ru;
    const V hc = q.ch - pc;
    const V ec = (q.ch - hc) - pc;
    return hc + ((((q.cl - q.sl * q.ru) - q.s * q.rd) + (ec - q.s * q.rl)) +
                 (q.c * q.cosTail - q.s * q.sinTail));
}

// sin of x per lane for |x| <= kSinCosFastLimit; -0 keeps its sign.
template <class V>
[[gnu::always_inline]] inline V SineOfFastRange(V x)
{
    const TrigBits<V> sign = (TrigBits<V>)x & pair_math::kSignBit;
    const V a = (V)((TrigBits<V>)x ^ sign);
    return (V)((TrigBits<V>)SineOfReduced(ReduceAngle(a)) ^ sign);
}

// sin and cos of a, 0 <= a <= kSinCosFastLimit (other a as in ReduceAngle).
inline void SinCosOfMagnitude(SignalPair a, SignalPair& sine, SignalPair& cosine)
{
    const ReducedAngle<SignalPair> q = ReduceAngle(a);
    sine = SineOfReduced(q);
    cosine = CosineOfReduced(q);
}

// Fills in the lanes set in slowLanes (bit 0: lane 0) from the C library.
void SinCosFromLibrary(SignalPair x, int slowLanes, SignalPair& sine, SignalPair& cosine);

// The lanes of the magnitudes a beyond the fast range (and NaN, inf), as slowLanes.
inline int LibraryLanes(SignalPair a)
{
    return _mm_movemask_pd((__m128d)~(a <= kSinCosFastLimit));
}

} // namespace pair_trig

// sin and cos per lane; -0 keeps its sign in the sine.
inline void SinCosPair(SignalPair x, SignalPair& sine, SignalPair& cosine)
{
    using namespace pair_math;
    const Bits sign = (Bits)x & kSignBit;
    const SignalPair a = (SignalPair)((Bits)x ^ sign);
    SignalPair magnitudeSine;
    pair_trig::SinCosOfMagnitude(a, magnitudeSine, cosine);
    sine = (SignalPair)((Bits)magnitudeSine ^ sign);

    // Beyond the fast range (and for NaN, inf) the library takes over.
    const int slowLanes = pair_trig::LibraryLanes(a);
    if (slowLanes != 0)
        pair_trig::SinCosFromLibrary(x, slowLanes, sine, cosine);
}

// The sine or the cosine of SinCosPair alone, bit for bit, for about two thirds of
// the work.
inline SignalPair SinPair(SignalPair x)
{
    SignalPair sine = pair_trig::SineOfFastRange(x);
    const int slowLanes = pair_trig::LibraryLanes(MagnitudePair(x));
    if (slowLanes != 0) {
        SignalPair unused{};
        pair_trig::SinCosFromLibrary(x, slowLanes, sine, unused);
    }
    return sine;
}

inline SignalPair CosPair(SignalPair x)
{
    const SignalPair a = MagnitudePair(x);
    SignalPair cosine = pair_trig::CosineOfReduced(pair_trig::ReduceAngle(a));
    const int slowLanes = pair_trig::LibraryLanes(a);
    if (slowLanes != 0) {
        SignalPair unused{};
        pair_trig::SinCosFromLibrary(x, slowLanes, unused, cosine);
    }
    return cosine;
}

inline double Sin(double x)
{
    return SinPair(SignalPair{x, x})[0];
}

inline double Cos(double x)
{
    return CosPair(SignalPair{x, x})[0];
}

// Lanes of the widest sine road this processor has: 4 with AVX2, otherwise 2.
int ProcessorSineLanes();

// Lanes of the road the engine takes: the processor's widest, or 2 while the wide
// roads are switched off (EnableWideChains).
int SineLanes();

// sine[i] = SinPair's sine of x[i], every bit, for i < count; lanes (2, or 4 where
// ProcessorSineLanes() allows) at a time.
void SinOfValues(const double* x, double* sine, int count, int lanes = SineLanes());
