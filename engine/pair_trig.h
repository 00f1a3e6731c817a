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

// a = k pi / 64 + r taken apart for sin a = S cos r + C sin r and cos a = C cos r
// - S sin r: S and C from the table in two parts each, r = ru + rd + rl, and the
// tails of r.
struct ReducedAngle {
    SignalPair sh, sl, s; // S: its 26-bit part, the rest, and the sum
    SignalPair ch, cl, c; // C alike
    SignalPair ru, rd, rl;
    SignalPair sinTail; // sin r - r
    SignalPair cosTail; // cos r - 1
};

// 0 <= a <= kSinCosFastLimit; any other a (NaN included) gives garbage but stays
// inside the table.
inline ReducedAngle ReduceAngle(SignalPair a)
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
    ReducedAngle q;
    q.rl = (t - (rh - moved)) - ((p + moved) + kd * Splat(kPiOver64Part3));

    const SignalPair r2 = rh * rh;
    const SignalPair r4 = r2 * r2;
    q.sinTail = SinTail(rh, r2, r4);
    q.cosTail = CosTail(r2, r4);

    const double* first = kSinCosTable[j[0]];
    const double* second = kSinCosTable[j[1]];
    const SignalPair sines0 = (SignalPair)_mm_load_pd(first);
    const SignalPair sines1 = (SignalPair)_mm_load_pd(second);
    const SignalPair cosines0 = (SignalPair)_mm_load_pd(first + 2);
    const SignalPair cosines1 = (SignalPair)_mm_load_pd(second + 2);
    q.sh = __builtin_shuffle(sines0, sines1, SignalMask{0, 2});
    q.sl = __builtin_shuffle(sines0, sines1, SignalMask{1, 3});
    q.ch = __builtin_shuffle(cosines0, cosines1, SignalMask{0, 2});
    q.cl = __builtin_shuffle(cosines0, cosines1, SignalMask{1, 3});
    q.s = q.sh + q.sl;
    q.c = q.ch + q.cl;

    // ru has 26 bits: C ru and S ru are exact with the table's parts.
    q.ru = UpperHalf(rh);
    q.rd = rh - q.ru;
    return q;
}

// The leading sums are kept to twice the precision. Unless S (or C) is 0, where
// the sum is exact, |S| > sin(pi / 64) > |C ru|, so a fast two-sum holds. The
// small terms are grouped by when they are ready.
inline SignalPair SineOfReduced(const ReducedAngle& q)
{
    const SignalPair ps = q.ch * q.ru;
    const SignalPair hs = q.sh + ps;
    const SignalPair es = ps - (hs - q.sh);
    return hs + ((((q.sl + q.cl * q.ru) + q.c * q.rd) + (es + q.c * q.rl)) +
                 (q.c * q.sinTail + q.s * q.cosTail));
}

inline SignalPair CosineOfReduced(const ReducedAngle& q)
{
    const SignalPair pc = q.sh * q.ru;
    const SignalPair hc = q.ch - pc;
    const SignalPair ec = (q.ch - hc) - pc;
    return hc + ((((q.cl - q.sl * q.ru) - q.s * q.rd) + (ec - q.s * q.rl)) +
                 (q.c * q.cosTail - q.s * q.sinTail));
}

// sin and cos of a, 0 <= a <= kSinCosFastLimit (other a as in ReduceAngle).
inline void SinCosOfMagnitude(SignalPair a, SignalPair& sine, SignalPair& cosine)
{
    const ReducedAngle q = ReduceAngle(a);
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
    using namespace pair_math;
    const Bits sign = (Bits)x & kSignBit;
    const SignalPair a = (SignalPair)((Bits)x ^ sign);
    SignalPair sine = (SignalPair)((Bits)pair_trig::SineOfReduced(pair_trig::ReduceAngle(a)) ^ sign);
    const int slowLanes = pair_trig::LibraryLanes(a);
    if (slowLanes != 0) {
        SignalPair unused{};
        pair_trig::SinCosFromLibrary(x, slowLanes, sine, unused);
    }
    return sine;
}

inline SignalPair CosPair(SignalPair x)
{
    using namespace pair_math;
    const SignalPair a = (SignalPair)((Bits)x & ~kSignBit);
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
