// tanh, exp2 and tan of our own, two lanes at a time, and the same kernels for
// wider vectors (engine/wide_math.h). Built only from +, -, *, /, comparisons and
// bit operations, so every platform gets the same bits (the C libraries differ),
// and close to correctly rounded: errors stay below 0.52 ulp, and fewer than 0.2%
// of the results miss the correctly rounded value.
// Each kernel is written once over GCC vector types of any width: every lane runs
// the same operations in the same order, branches only skip work whose lanes a
// select would drop, and min and max are spelt as the comparisons minpd and maxpd
// stand for (NaN included). So a lane's bits depend neither on the width nor on
// its neighbours.
// Relies on the engine's -ffp-contract=off: a fused multiply-add would break the
// exact products and sums below. Pure functions; any thread.
#pragma once

#include "engine/signal_guards.h"

#include <cmath>
#include <cstring>

// 256- and 512-bit vectors pass by value only between kernels that are always
// inlined into functions compiled for their width, so no call meets the ABI change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pair_math {

// Vectors of kCount doubles, their bits and their comparison masks.
template <int kCount>
struct Lanes {
    typedef double Value __attribute__((vector_size(8 * kCount)));
    typedef unsigned long long Bits __attribute__((vector_size(8 * kCount)));
    typedef long long Mask __attribute__((vector_size(8 * kCount)));
};

template <class V>
inline constexpr int kLaneCount = sizeof(V) / 8;
template <class V>
using BitsOf = typename Lanes<kLaneCount<V>>::Bits;
template <class V>
using MaskOf = typename Lanes<kLaneCount<V>>::Mask;
template <class V>
using HalfOf = typename Lanes<kLaneCount<V> / 2>::Value;

typedef BitsOf<SignalPair> Bits;

// 2^(j/64) for j = 0..63 as a value rounded to double and its remainder.
extern const double kExp2Fraction[64][2];

template <class V>
[[gnu::always_inline]] inline V Select(MaskOf<V> mask, V a, V b)
{
    return (V)((mask & (MaskOf<V>)a) | (~mask & (MaskOf<V>)b));
}

// minpd and maxpd: the second operand unless the comparison holds (so for NaN too).
template <class V>
[[gnu::always_inline]] inline V Min(V a, V b)
{
    return a < b ? a : b;
}

template <class V>
[[gnu::always_inline]] inline V Max(V a, V b)
{
    return a > b ? a : b;
}

// The lower and upper halves of a vector.
template <class V, class H>
[[gnu::always_inline]] inline void SplitHalves(V v, H& low, H& high)
{
    static_assert(2 * sizeof(H) == sizeof(V));
    std::memcpy(&low, &v, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&v) + sizeof low, sizeof high);
}

template <class H>
[[gnu::always_inline]] inline auto JoinHalves(H low, H high)
{
    if constexpr (kLaneCount<H> == 2)
        return __builtin_shufflevector(low, high, 0, 1, 2, 3);
    else
        return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Whether a comparison held in every lane, and in any lane.
template <class M>
[[gnu::always_inline]] inline bool AllLanes(M mask)
{
    if constexpr (sizeof(M) == 16) {
        return _mm_movemask_pd((__m128d)mask) == 3;
    } else {
        MaskOf<HalfOf<M>> low;
        MaskOf<HalfOf<M>> high;
        SplitHalves(mask, low, high);
        return AllLanes(low & high);
    }
}

template <class M>
[[gnu::always_inline]] inline bool AnyLane(M mask)
{
    if constexpr (sizeof(M) == 16) {
        return _mm_movemask_pd((__m128d)mask) != 0;
    } else {
        MaskOf<HalfOf<M>> low;
        MaskOf<HalfOf<M>> high;
        SplitHalves(mask, low, high);
        return AnyLane(low | high);
    }
}

// Adding 1.5 * 2^52 rounds to an integer, which then sits in the low bits.
inline constexpr double kRoundShift = 0x1.8p52;
inline constexpr unsigned long long kRoundShiftBits = 0x4338000000000000ull;
inline constexpr unsigned long long kSignBit = 0x8000000000000000ull;

template <class V = SignalPair>
[[gnu::always_inline]] inline constexpr V Splat(double v)
{
    V result{};
    for (int i = 0; i < kLaneCount<V>; ++i)
        result[i] = v;
    return result;
}

// The upper 26 bits of a value's significand; a product of two such halves, or of
// one and the remaining bits of another value, is exact.
template <class V>
[[gnu::always_inline]] inline V UpperHalf(V v)
{
    return (V)((BitsOf<V>)v & 0xfffffffff8000000ull);
}

// a * b exactly as hi + lo (Dekker's product).
template <class V>
[[gnu::always_inline]] inline void TwoProduct(V a, V b, V& hi, V& lo)
{
    const V ah = UpperHalf(a);
    const V al = a - ah;
    const V bh = UpperHalf(b);
    const V bl = b - bh;
    hi = a * b;
    lo = ((ah * bh - hi) + (ah * bl + al * bh)) + al * bl;
}

// The table entries of the fractions j, as values and remainders: a row per lane,
// regrouped two lanes at a time.
template <class V>
[[gnu::always_inline]] inline void LookUpFraction(BitsOf<V> j, V& hi, V& lo)
{
    if constexpr (kLaneCount<V> == 2) {
        const SignalPair first = {kExp2Fraction[j[0]][0], kExp2Fraction[j[0]][1]};
        const SignalPair second = {kExp2Fraction[j[1]][0], kExp2Fraction[j[1]][1]};
        hi = __builtin_shufflevector(first, second, 0, 2);
        lo = __builtin_shufflevector(first, second, 1, 3);
    } else {
        BitsOf<HalfOf<V>> jLow;
        BitsOf<HalfOf<V>> jHigh;
        SplitHalves(j, jLow, jHigh);
        HalfOf<V> hiLow;
        HalfOf<V> loLow;
        HalfOf<V> hiHigh;
        HalfOf<V> loHigh;
        LookUpFraction(jLow, hiLow, loLow);
        LookUpFraction(jHigh, hiHigh, loHigh);
        hi = JoinHalves(hiLow, hiHigh);
        lo = JoinHalves(loLow, loHigh);
    }
}

// (e^r - 1 - r) / r^2 for |r| <= ln 2 / 128; r^2 times it is within 2^-61 |r|
// of e^r - 1 - r.
template <class V>
[[gnu::always_inline]] inline V ExpTail(V r)
{
    const V r2 = r * r;
    const V a = Splat<V>(0x1p-1) + r * Splat<V>(0x1.5555555554dd4p-3);
    const V b = Splat<V>(0x1.5555555555195p-5) + r * Splat<V>(0x1.111120af6be92p-7);
    return a + r2 * (b + r2 * Splat<V>(0x1.6c16d10a71842p-10));
}

// The same within 2^-50 |r|, enough where e^r is needed only to the last bit.
template <class V>
[[gnu::always_inline]] inline V ExpTailShort(V r)
{
    const V a = Splat<V>(0x1.ffffffffff57fp-2) + r * Splat<V>(0x1.5555555555255p-3);
    const V b = Splat<V>(0x1.55556b3307c9bp-5) + r * Splat<V>(0x1.11111d8fc019ap-7);
    return a + (r * r) * b;
}

// ln 2 / 64 in a part whose products with the multiples in use are exact, and the rest.
inline constexpr double kLn2Over64Hi = 0x1.62e42fefa4p-7;
inline constexpr double kLn2Over64Lo = -0x1.8432a1b0e2634p-49;
inline constexpr double kLn2Over64 = 0x1.62e42fefa39efp-7;
inline constexpr double k64OverLn2 = 0x1.71547652b82fep+6;

// Below this tanh takes the path with twice the precision.
inline constexpr double kTanhDirect = 2.5;

// From here on tanh rounds to 1; the multiples of ln 2 / 64 stay below 2^12.
inline constexpr double kTanhSaturation = 19.5;

// e^y for 0 <= y <= 39 as 2^m * 2^(j/64) * e^r, with k = 64 m + j = round(y * 64 / ln 2).
template <class V>
struct ExpParts {
    V sh;  // 2^m * 2^(j/64) as sh + sl
    V sl;
    V r1;  // r = r1 + r2, r1 exact
    V r2;
};

template <class V>
[[gnu::always_inline]] inline ExpParts<V> SplitExp(V y)
{
    const V shifted = y * Splat<V>(k64OverLn2) + Splat<V>(kRoundShift);
    const V kd = shifted - Splat<V>(kRoundShift);
    const BitsOf<V> k = (BitsOf<V>)shifted - kRoundShiftBits;
    ExpParts<V> e;
    // k * kLn2Over64Hi is exact and lies within a factor 2 of y, so r1 is exact too.
    e.r1 = y - kd * Splat<V>(kLn2Over64Hi);
    e.r2 = kd * Splat<V>(-kLn2Over64Lo);
    V th;
    V tl;
    LookUpFraction<V>(k & 63, th, tl);
    const V scale = (V)(((k >> 6) + 1023) << 52);
    e.sh = th * scale;
    e.sl = tl * scale;
    return e;
}

// tanh(y / 2) for y >= 5: 1 - g with g = 2 / (e^y + 1) < 0.014, which shrinks g's
// own rounding errors by that factor, so e^y and g need no extra precision.
template <class V>
[[gnu::always_inline]] inline V TanhOfLarge(const ExpParts<V>& e)
{
    const V r = e.r1 + e.r2;
    const V ey = e.sh + (e.sl + e.sh * (r + (r * r) * ExpTailShort(r)));
    return Splat<V>(1.0) - Splat<V>(2.0) / (ey + Splat<V>(1.0));
}

// tanh(y / 2) for any y, to twice the precision until the final rounding.
template <class V>
[[gnu::always_inline]] inline V TanhOfSmall(const ExpParts<V>& e)
{
    const V r1 = e.r1;
    const V r2 = e.r2;
    const V sh = e.sh;
    const V sl = e.sl;
    // e^r - 1 = ph + pl; r2 enters to first order, through r2 * (1 + r1 + r1^2 / 2).
    const V u = r2 * (Splat<V>(1.0) + r1 * (Splat<V>(1.0) + r1 * Splat<V>(0.5))) + (r1 * r1) * ExpTail(r1);
    const V ph = r1 + u;
    const V pl = (r1 - ph) + u;

    // em = e^y - 1 = (sh - 1) + sh * ph + (sh * pl + sl * (1 + ph)), as emh + eml.
    // sh - 1 is exact, and it outweighs sh * ph unless it is 0.
    V qh;
    V ql;
    TwoProduct(sh, ph, qh, ql);
    const V s1 = sh - Splat<V>(1.0);
    const V emh = s1 + qh;
    const V eml = ((s1 - emh) + qh) + ((ql + sh * pl) + (sl + sl * ph));

    // tanh = em / (em + 2), the quotient corrected by its exact residual; em may
    // exceed 2 in a lane that takes the other path.
    const V dh = emh + Splat<V>(2.0);
    const V dl = ((Max(emh, Splat<V>(2.0)) - dh) + Min(emh, Splat<V>(2.0))) + eml;
    const V reciprocal = Splat<V>(1.0) / dh;
    const V q = emh * reciprocal;
    V ph2;
    V pl2;
    TwoProduct(q, dh, ph2, pl2);
    const V residual = ((emh - ph2) - pl2) + (eml - q * dl);
    return q + residual * reciprocal;
}

// (tan y - y - y^3 / 3) / y^5 as a ratio of quadratics in s = y^2, fitted on
// y^2 <= 0.16 to 2^-53.
template <class V>
[[gnu::always_inline]] inline V TanTail(V s)
{
    const V p = Splat<V>(0x1.1111111111111p-3)
              + s * (Splat<V>(-0x1.88c5f524be593p-8) + s * Splat<V>(0x1.47e2d981a0b0cp-24));
    const V q = Splat<V>(1.0) + s * (Splat<V>(-0x1.cc811a58c82b9p-2) + s * Splat<V>(0x1.2700100ef4ea2p-6));
    return p / q;
}

inline constexpr double kThird = 0x1.5555555555555p-2;

// The upper 17 bits of a value's significand: its cube is exact.
template <class V>
[[gnu::always_inline]] inline V Upper17(V v)
{
    return (V)((BitsOf<V>)v & 0xfffffff000000000ull);
}

// Clears the last two bits of the significand, so that three times the value is exact.
template <class V>
[[gnu::always_inline]] inline V Upper51(V v)
{
    return (V)((BitsOf<V>)v & 0xfffffffffffffffcull);
}

// tanh per lane. NaN stays NaN, +-inf and everything beyond +-19.5 give +-1, -0 stays -0.
template <class V>
[[gnu::always_inline]] inline V TanhLanes(V x)
{
    const BitsOf<V> sign = (BitsOf<V>)x & kSignBit;
    const V a = (V)((BitsOf<V>)x ^ sign);
    // NaN fails the comparison and runs through harmlessly.
    const V clamped = Min(Splat<V>(kTanhSaturation), a);
    const ExpParts<V> e = SplitExp(clamped + clamped);

    // Each lane takes its own path, whatever the other lanes hold.
    const MaskOf<V> small = a < kTanhDirect;
    V magnitude = AllLanes(small) ? V{} : TanhOfLarge(e);
    if (AnyLane(small))
        magnitude = Select(small, TanhOfSmall(e), magnitude);

    const V result = (V)((BitsOf<V>)magnitude | sign);
    return Select(x == x, result, x);
}

// 2^x per lane. Results in the subnormal range may be off by one of their ulps.
template <class V>
[[gnu::always_inline]] inline V Exp2Lanes(V x)
{
    // Beyond +-1100 the result is inf or 0 anyway; the clamp keeps the scales finite.
    // NaN fails both comparisons, so it passes through.
    const V y = Max(Splat<V>(-1100.0), Min(Splat<V>(1100.0), x)) * Splat<V>(64.0);

    // 2^x = 2^m * 2^(j/64) * 2^r, k = 64 m + j = round(64 x); 64 r = y - k is exact.
    const V shifted = y + Splat<V>(kRoundShift);
    const V kd = shifted - Splat<V>(kRoundShift);
    const V w = (y - kd) * Splat<V>(kLn2Over64);
    const V p = w + w * w * ExpTail(w);

    // Biased so that the shifts see no sign: e = m + 2046, split into two scales
    // whose exponents both stay in range down to the subnormal results.
    const BitsOf<V> biased = (BitsOf<V>)shifted - kRoundShiftBits + 2046ull * 64;
    V th;
    V tl;
    LookUpFraction<V>(biased & 63, th, tl);
    const BitsOf<V> e = biased >> 6;
    const V scale1 = (V)((e >> 1) << 52);
    const V scale2 = (V)((e - (e >> 1)) << 52);
    return ((th + (tl + th * p)) * scale1) * scale2;
}

// Arguments this large leave the fast path for the C library.
inline constexpr double kTanFastLimit = 0.4;

// tan per lane, our own for |x| <= 0.4, which covers every stage frequency up to
// 0.127 of the sampling rate; -0 stays -0.
template <class V>
[[gnu::always_inline]] inline V TanLanes(V x)
{
    const BitsOf<V> sign = (BitsOf<V>)x & kSignBit;
    const V y = (V)((BitsOf<V>)x ^ sign);

    // tan y = y + y^3 / 3 + y^5 * tail(y^2), y^3 / 3 to twice the precision:
    // with y = yh + yl, yh^3 is exact, and q0 + r0 / 3 is yh^3 / 3 exactly.
    const V yh = Upper17(y);
    const V yl = y - yh;
    const V yh2 = yh * yh;
    const V yh3 = yh2 * yh;
    const V q0 = Upper51(yh3 * Splat<V>(kThird));
    const V r0 = yh3 - Splat<V>(3.0) * q0;
    // y^3 / 3 - q0 = r0 / 3 + yh^2 yl + yl^2 (yh + yl / 3).
    const V yl2 = yl * yl;
    const V small = (r0 * Splat<V>(kThird) + yh2 * yl) + yl2 * (yh + yl * Splat<V>(kThird));
    const V s = y * y;
    const V rest = ((y * s) * s) * TanTail(s);

    const V h = y + q0;
    const V e = (y - h) + q0;
    const V magnitude = h + ((e + small) + rest);
    V result = (V)((BitsOf<V>)magnitude | sign);

    // Beyond the fast range (and for NaN, inf) the library's tan takes over.
    const MaskOf<V> slow = ~(y <= kTanFastLimit);
    if (AnyLane(slow)) {
        for (int i = 0; i < kLaneCount<V>; ++i) {
            if (slow[i])
                result[i] = std::tan(x[i]);
        }
    }
    return result;
}

} // namespace pair_math

#pragma GCC diagnostic pop

inline SignalPair TanhPair(SignalPair x)
{
    return pair_math::TanhLanes(x);
}

inline SignalPair Exp2Pair(SignalPair x)
{
    return pair_math::Exp2Lanes(x);
}

inline SignalPair TanPair(SignalPair x)
{
    return pair_math::TanLanes(x);
}

inline double Tanh(double x)
{
    return TanhPair(SignalPair{x, x})[0];
}

inline double Exp2(double x)
{
    return Exp2Pair(SignalPair{x, x})[0];
}

inline double Tan(double x)
{
    return TanPair(SignalPair{x, x})[0];
}
