// tanh, exp2 and tan of our own, two lanes at a time. Built only from +, -, *, /,
// comparisons and bit operations, so every platform gets the same bits (the C
// libraries differ), and close to correctly rounded: errors stay below 0.52 ulp,
// and fewer than 0.2% of the results miss the correctly rounded value.
// Relies on the engine's -ffp-contract=off: a fused multiply-add would break the
// exact products and sums below. Pure functions; any thread.
#pragma once

#include "engine/signal_guards.h"

#include <cmath>

namespace pair_math {

typedef unsigned long long Bits __attribute__((vector_size(16)));

// 2^(j/64) for j = 0..63 as a value rounded to double and its remainder.
extern const double kExp2Fraction[64][2];

inline SignalPair Select(SignalMask mask, SignalPair a, SignalPair b)
{
    return (SignalPair)((mask & (SignalMask)a) | (~mask & (SignalMask)b));
}

// Adding 1.5 * 2^52 rounds to an integer, which then sits in the low bits.
inline constexpr double kRoundShift = 0x1.8p52;
inline constexpr unsigned long long kRoundShiftBits = 0x4338000000000000ull;
inline constexpr unsigned long long kSignBit = 0x8000000000000000ull;

inline constexpr SignalPair Splat(double v)
{
    return SignalPair{v, v};
}

// The upper 26 bits of a value's significand; a product of two such halves, or of
// one and the remaining bits of another value, is exact.
inline SignalPair UpperHalf(SignalPair v)
{
    return (SignalPair)((Bits)v & 0xfffffffff8000000ull);
}

// a * b exactly as hi + lo (Dekker's product).
inline void TwoProduct(SignalPair a, SignalPair b, SignalPair& hi, SignalPair& lo)
{
    const SignalPair ah = UpperHalf(a);
    const SignalPair al = a - ah;
    const SignalPair bh = UpperHalf(b);
    const SignalPair bl = b - bh;
    hi = a * b;
    lo = ((ah * bh - hi) + (ah * bl + al * bh)) + al * bl;
}

// The two table entries of the fractions j, as values and remainders.
inline void LookUpFraction(Bits j, SignalPair& hi, SignalPair& lo)
{
    const SignalPair first = {kExp2Fraction[j[0]][0], kExp2Fraction[j[0]][1]};
    const SignalPair second = {kExp2Fraction[j[1]][0], kExp2Fraction[j[1]][1]};
    hi = __builtin_shuffle(first, second, SignalMask{0, 2});
    lo = __builtin_shuffle(first, second, SignalMask{1, 3});
}

// (e^r - 1 - r) / r^2 for |r| <= ln 2 / 128; r^2 times it is within 2^-61 |r|
// of e^r - 1 - r.
inline SignalPair ExpTail(SignalPair r)
{
    const SignalPair r2 = r * r;
    const SignalPair a = Splat(0x1p-1) + r * Splat(0x1.5555555554dd4p-3);
    const SignalPair b = Splat(0x1.5555555555195p-5) + r * Splat(0x1.111120af6be92p-7);
    return a + r2 * (b + r2 * Splat(0x1.6c16d10a71842p-10));
}

// The same within 2^-50 |r|, enough where e^r is needed only to the last bit.
inline SignalPair ExpTailShort(SignalPair r)
{
    const SignalPair a = Splat(0x1.ffffffffff57fp-2) + r * Splat(0x1.5555555555255p-3);
    const SignalPair b = Splat(0x1.55556b3307c9bp-5) + r * Splat(0x1.11111d8fc019ap-7);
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
struct ExpParts {
    SignalPair sh;  // 2^m * 2^(j/64) as sh + sl
    SignalPair sl;
    SignalPair r1;  // r = r1 + r2, r1 exact
    SignalPair r2;
};

inline ExpParts SplitExp(SignalPair y)
{
    const SignalPair shifted = y * Splat(k64OverLn2) + Splat(kRoundShift);
    const SignalPair kd = shifted - Splat(kRoundShift);
    const Bits k = (Bits)shifted - kRoundShiftBits;
    ExpParts e;
    // k * kLn2Over64Hi is exact and lies within a factor 2 of y, so r1 is exact too.
    e.r1 = y - kd * Splat(kLn2Over64Hi);
    e.r2 = kd * Splat(-kLn2Over64Lo);
    SignalPair th;
    SignalPair tl;
    LookUpFraction(k & 63, th, tl);
    const SignalPair scale = (SignalPair)(((k >> 6) + 1023) << 52);
    e.sh = th * scale;
    e.sl = tl * scale;
    return e;
}

// tanh(y / 2) for y >= 5: 1 - g with g = 2 / (e^y + 1) < 0.014, which shrinks g's
// own rounding errors by that factor, so e^y and g need no extra precision.
inline SignalPair TanhOfLarge(const ExpParts& e)
{
    const SignalPair r = e.r1 + e.r2;
    const SignalPair ey = e.sh + (e.sl + e.sh * (r + (r * r) * ExpTailShort(r)));
    return Splat(1.0) - Splat(2.0) / (ey + Splat(1.0));
}

// tanh(y / 2) for any y, to twice the precision until the final rounding.
inline SignalPair TanhOfSmall(const ExpParts& e)
{
    const SignalPair r1 = e.r1;
    const SignalPair r2 = e.r2;
    const SignalPair sh = e.sh;
    const SignalPair sl = e.sl;
    // e^r - 1 = ph + pl; r2 enters to first order, through r2 * (1 + r1 + r1^2 / 2).
    const SignalPair u = r2 * (Splat(1.0) + r1 * (Splat(1.0) + r1 * Splat(0.5))) + (r1 * r1) * ExpTail(r1);
    const SignalPair ph = r1 + u;
    const SignalPair pl = (r1 - ph) + u;

    // em = e^y - 1 = (sh - 1) + sh * ph + (sh * pl + sl * (1 + ph)), as emh + eml.
    // sh - 1 is exact, and it outweighs sh * ph unless it is 0.
    SignalPair qh;
    SignalPair ql;
    TwoProduct(sh, ph, qh, ql);
    const SignalPair s1 = sh - Splat(1.0);
    const SignalPair emh = s1 + qh;
    const SignalPair eml = ((s1 - emh) + qh) + ((ql + sh * pl) + (sl + sl * ph));

    // tanh = em / (em + 2), the quotient corrected by its exact residual; em may
    // exceed 2 in a lane that takes the other path.
    const SignalPair dh = emh + Splat(2.0);
    const SignalPair dl = (((SignalPair)_mm_max_pd((__m128d)emh, _mm_set1_pd(2.0)) - dh)
                           + (SignalPair)_mm_min_pd((__m128d)emh, _mm_set1_pd(2.0)))
                        + eml;
    const SignalPair reciprocal = Splat(1.0) / dh;
    const SignalPair q = emh * reciprocal;
    SignalPair ph2;
    SignalPair pl2;
    TwoProduct(q, dh, ph2, pl2);
    const SignalPair residual = ((emh - ph2) - pl2) + (eml - q * dl);
    return q + residual * reciprocal;
}

// (tan y - y - y^3 / 3) / y^5 as a ratio of quadratics in s = y^2, fitted on
// y^2 <= 0.16 to 2^-53.
inline SignalPair TanTail(SignalPair s)
{
    const SignalPair p = Splat(0x1.1111111111111p-3) + s * (Splat(-0x1.88c5f524be593p-8) + s * Splat(0x1.47e2d981a0b0cp-24));
    const SignalPair q = Splat(1.0) + s * (Splat(-0x1.cc811a58c82b9p-2) + s * Splat(0x1.2700100ef4ea2p-6));
    return p / q;
}

inline constexpr double kThird = 0x1.5555555555555p-2;

// The upper 17 bits of a value's significand: its cube is exact.
inline SignalPair Upper17(SignalPair v)
{
    return (SignalPair)((Bits)v & 0xfffffff000000000ull);
}

// Clears the last two bits of the significand, so that three times the value is exact.
inline SignalPair Upper51(SignalPair v)
{
    return (SignalPair)((Bits)v & 0xfffffffffffffffcull);
}

} // namespace pair_math

// tanh per lane. NaN stays NaN, +-inf and everything beyond +-19.5 give +-1, -0 stays -0.
inline SignalPair TanhPair(SignalPair x)
{
    using namespace pair_math;
    const Bits sign = (Bits)x & kSignBit;
    const SignalPair a = (SignalPair)((Bits)x ^ sign);
    // minpd hands back its second operand for NaN, which then runs through harmlessly.
    const SignalPair clamped = (SignalPair)_mm_min_pd((__m128d)Splat(kTanhSaturation), (__m128d)a);
    const ExpParts e = SplitExp(clamped + clamped);

    // Each lane takes its own path, whatever the other lane holds.
    const SignalMask small = a < kTanhDirect;
    const int smallLanes = _mm_movemask_pd((__m128d)small);
    SignalPair magnitude = smallLanes == 3 ? SignalPair{} : TanhOfLarge(e);
    if (smallLanes != 0)
        magnitude = Select(small, TanhOfSmall(e), magnitude);

    const SignalPair result = (SignalPair)((Bits)magnitude | sign);
    return Select(x == x, result, x);
}

// 2^x per lane. Results in the subnormal range may be off by one of their ulps.
inline SignalPair Exp2Pair(SignalPair x)
{
    using namespace pair_math;
    // Beyond +-1100 the result is inf or 0 anyway; the clamp keeps the scales finite.
    // minpd and maxpd hand back their second operand for NaN, so NaN passes through.
    const __m128d upper = _mm_min_pd((__m128d)Splat(1100.0), (__m128d)x);
    const SignalPair y = (SignalPair)_mm_max_pd((__m128d)Splat(-1100.0), upper) * Splat(64.0);

    // 2^x = 2^m * 2^(j/64) * 2^r, k = 64 m + j = round(64 x); 64 r = y - k is exact.
    const SignalPair shifted = y + Splat(kRoundShift);
    const SignalPair kd = shifted - Splat(kRoundShift);
    const SignalPair w = (y - kd) * Splat(kLn2Over64);
    const SignalPair p = w + w * w * ExpTail(w);

    // Biased so that the shifts see no sign: e = m + 2046, split into two scales
    // whose exponents both stay in range down to the subnormal results.
    const Bits biased = (Bits)shifted - kRoundShiftBits + 2046ull * 64;
    SignalPair th;
    SignalPair tl;
    LookUpFraction(biased & 63, th, tl);
    const Bits e = biased >> 6;
    const SignalPair scale1 = (SignalPair)((e >> 1) << 52);
    const SignalPair scale2 = (SignalPair)((e - (e >> 1)) << 52);
    return ((th + (tl + th * p)) * scale1) * scale2;
}

// Arguments this large leave the fast path for the C library.
inline constexpr double kTanFastLimit = 0.4;

// tan per lane, our own for |x| <= 0.4, which covers every stage frequency up to
// 0.127 of the sampling rate; -0 stays -0.
inline SignalPair TanPair(SignalPair x)
{
    using namespace pair_math;
    const Bits sign = (Bits)x & kSignBit;
    const SignalPair y = (SignalPair)((Bits)x ^ sign);

    // tan y = y + y^3 / 3 + y^5 * tail(y^2), y^3 / 3 to twice the precision:
    // with y = yh + yl, yh^3 is exact, and q0 + r0 / 3 is yh^3 / 3 exactly.
    const SignalPair yh = Upper17(y);
    const SignalPair yl = y - yh;
    const SignalPair yh2 = yh * yh;
    const SignalPair yh3 = yh2 * yh;
    const SignalPair q0 = Upper51(yh3 * Splat(kThird));
    const SignalPair r0 = yh3 - Splat(3.0) * q0;
    // y^3 / 3 - q0 = r0 / 3 + yh^2 yl + yl^2 (yh + yl / 3).
    const SignalPair yl2 = yl * yl;
    const SignalPair small = (r0 * Splat(kThird) + yh2 * yl) + yl2 * (yh + yl * Splat(kThird));
    const SignalPair s = y * y;
    const SignalPair rest = ((y * s) * s) * TanTail(s);

    const SignalPair h = y + q0;
    const SignalPair e = (y - h) + q0;
    const SignalPair magnitude = h + ((e + small) + rest);
    SignalPair result = (SignalPair)((Bits)magnitude | sign);

    // Beyond the fast range (and for NaN, inf) the library's tan takes over.
    const SignalMask slow = ~(y <= kTanFastLimit);
    if (slow[0])
        result[0] = std::tan(x[0]);
    if (slow[1])
        result[1] = std::tan(x[1]);
    return result;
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
