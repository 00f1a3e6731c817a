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

// sin r - r and cos r - 1 for |r| <= pi / 128 (Taylor terms to r^9 and r^8: what
// they leave out stays below 2^-75 of the results), in halves that run side by side.
inline SignalPair SinTail(SignalPair r, SignalPair r2, SignalPair r4)
{
    using pair_math::Splat;
    const SignalPair r3 = r * r2;
    const SignalPair low = Splat(-0x1.5555555555555p-3) + r2 * Splat(0x1.1111111111111p-7);
    const SignalPair high = Splat(-0x1.a01a01a01a01ap-13) + r2 * Splat(0x1.71de3a556c734p-19);
    return r3 * low + (r3 * r4) * high;
}

inline SignalPair CosTail(SignalPair r2, SignalPair r4)
{
    using pair_math::Splat;
    const SignalPair low = Splat(-0.5) + r2 * Splat(0x1.5555555555555p-5);
    const SignalPair high = Splat(-0x1.6c16c16c16c17p-10) + r2 * Splat(0x1.a01a01a01a01ap-16);
    return r2 * low + (r2 * r4) * high;
}

// sin and cos of a, 0 <= a <= kSinCosFastLimit, with a = k pi / 64 + r:
// sin a = S cos r + C sin r and cos a = C cos r - S sin r, S and C from the table.
// Any other a (NaN included) gives garbage but stays inside the table.
inline void SinCosOfMagnitude(SignalPair a, SignalPair& sine, SignalPair& cosine)
{
    using namespace pair_math;
    const SignalPair shifted = a * Splat(k64OverPi) + Splat(kRoundShift);
    const SignalPair kd = shifted - Splat(kRoundShift);
    const Bits j = (Bits)shifted & 127;

    // r = rh + rl to about 2^-130. k * Part1 lies within a factor 2 of a, so t is
    // exact; the rounding of t - k * Part2 is caught (two-sum), and k * Part3 is
    // so small that its own rounding no longer counts.
    const SignalPair t = a - kd * Splat(kPiOver64Part1);
    const SignalPair p = kd * Splat(kPiOver64Part2);
    const SignalPair rh = t - p;
    const SignalPair moved = rh - t;
    const SignalPair rl = (t - (rh - moved)) - ((p + moved) + kd * Splat(kPiOver64Part3));

    const SignalPair r2 = rh * rh;
    const SignalPair r4 = r2 * r2;
    const SignalPair sinTail = SinTail(rh, r2, r4);  // sin r - r
    const SignalPair cosTail = CosTail(r2, r4);      // cos r - 1

    const double* first = kSinCosTable[j[0]];
    const double* second = kSinCosTable[j[1]];
    const SignalPair sines0 = (SignalPair)_mm_load_pd(first);
    const SignalPair sines1 = (SignalPair)_mm_load_pd(second);
    const SignalPair cosines0 = (SignalPair)_mm_load_pd(first + 2);
    const SignalPair cosines1 = (SignalPair)_mm_load_pd(second + 2);
    const SignalPair sh = __builtin_shuffle(sines0, sines1, SignalMask{0, 2});
    const SignalPair sl = __builtin_shuffle(sines0, sines1, SignalMask{1, 3});
    const SignalPair ch = __builtin_shuffle(cosines0, cosines1, SignalMask{0, 2});
    const SignalPair cl = __builtin_shuffle(cosines0, cosines1, SignalMask{1, 3});
    const SignalPair s = sh + sl;
    const SignalPair c = ch + cl;

    // r = ru + (rh - ru) + rl with ru of 26 bits: C ru and S ru are exact with the
    // table's parts, and the leading sums are kept to twice the precision. Unless S
    // (or C) is 0, where the sum is exact, |S| > sin(pi / 64) > |C ru|, so a fast
    // two-sum holds. The small terms are grouped by when they are ready.
    const SignalPair ru = UpperHalf(rh);
    const SignalPair rd = rh - ru;
    const SignalPair ps = ch * ru;
    const SignalPair hs = sh + ps;
    const SignalPair es = ps - (hs - sh);
    sine = hs + ((((sl + cl * ru) + c * rd) + (es + c * rl)) + (c * sinTail + s * cosTail));
    const SignalPair pc = sh * ru;
    const SignalPair hc = ch - pc;
    const SignalPair ec = (ch - hc) - pc;
    cosine = hc + ((((cl - sl * ru) - s * rd) + (ec - s * rl)) + (c * cosTail - s * sinTail));
}

// Fills in the lanes set in slowLanes (bit 0: lane 0) from the C library.
void SinCosFromLibrary(SignalPair x, int slowLanes, SignalPair& sine, SignalPair& cosine);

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
    const int slowLanes = _mm_movemask_pd((__m128d)~(a <= pair_trig::kSinCosFastLimit));
    if (slowLanes != 0)
        pair_trig::SinCosFromLibrary(x, slowLanes, sine, cosine);
}

inline double Sin(double x)
{
    SignalPair sine;
    SignalPair cosine;
    SinCosPair(SignalPair{x, x}, sine, cosine);
    return sine[0];
}

inline double Cos(double x)
{
    SignalPair sine;
    SignalPair cosine;
    SinCosPair(SignalPair{x, x}, sine, cosine);
    return cosine[0];
}
