// Our tanh, exp2 and tan: errors against references of twice double precision,
// special values, each lane on its own, and the same bits on every platform.
#include "engine/pair_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The exact value as hi + lo, hi correctly rounded (from a 113-bit computation).
struct Case {
    // Argument given to both lanes of the function under test.
    double x;
    double hi;
    // Remainder of the exact value beyond hi. Its sign tells on which side of hi the exact value
    // lies, and its size against half an ulp of hi shows how close the case is to a rounding
    // boundary. Zero means hi is exact.
    double lo;
};

// Runs from the smallest subnormal, where tanh(x) rounds to x itself, to arguments whose hi is
// already ±1 and only lo still holds the shortfall from one.
const Case kTanhCases[] = {
    {0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x0p+0},
    {-0x1.56e1fc2f8f359p-997, -0x1.56e1fc2f8f359p-997, 0x0p+0},
    {0x1p-27, 0x1p-27, -0x1.5555555555555p-83},
    {0x1.6c4a9b15754p-9, 0x1.6c4a5d9c5f57fp-9, -0x1.ff86fe878aadcp-63},
    {-0x1.62e42fefa39efp-9, -0x1.62e3f7199cdd2p-9, -0x1.249fd980882e9p-63},
    {0x1.2p-8, 0x1.1fff86803d824p-8, 0x1.b8fcab2b7bab8p-62},
    {0x1.999999999999ap-4, 0x1.983d7795f413ap-4, 0x1.0562af1da747bp-58},
    {-0x1.6666666666666p-2, -0x1.5872d4a8651d6p-2, 0x1.3e55c4dabed96p-56},
    {0x1p-1, 0x1.d9353d7568af3p-2, 0x1.944a3b887196cp-56},
    {0x1.193ea7aad030ap-1, 0x1.fffffffffffffp-2, 0x1.ce09d9ac0078p-58},
    {-0x1p+0, -0x1.85efab514f394p-1, -0x1.5618caf8a4f11p-55},
    {0x1p+1, 0x1.ed9505e1bc3d4p-1, -0x1.661de681e0bedp-56},
    {0x1.3fffffffffffp+1, 0x1.f9258260a71cp-1, 0x1.3c09c40f1a31cp-57},
    {-0x1.4p+1, -0x1.f9258260a71c2p-1, 0x1.c47c0e1b448e9p-56},
    {0x1.473cd4b92f8ep+1, 0x1.f9dffdadd6d5bp-1, -0x1.ef83ffad33e92p-55},
    {0x1.8p+1, 0x1.fd77d111a0bp-1, -0x1.df50f574f4805p-57},
    {-0x1.ep+2, -0x1.ffffeb78a3c73p-1, -0x1.ca5af79411c48p-56},
    {0x1.3p+4, 0x1.fffffffffffffp-1, 0x1.bceea52a399fap-55},
    {0x1.319999999999ap+4, 0x1p+0, -0x1.da19c18dfb50dp-55},
    {-0x1.38p+4, -0x1p+0, 0x1.aa0de4bf35b38p-56},
    {0x1.4p+4, 0x1p+0, -0x1.39792499b1a24p-57},
    {0x1.626fda35242dp-2, 0x1.54ede8c559a7dp-2, 0x1.ba9b75f3d6cfep-57},
    {0x1.d894de6608fb1p-1, 0x1.74631b40e1525p-1, -0x1.22110319bd77p-55},
    {-0x1.194df4defbcf1p-1, -0x1.000b79bb39dbdp-1, 0x1.b62e806560421p-56},
    {0x1.684f2235fb41p-2, 0x1.5a23fe218a8b6p-2, 0x1.4b13ba20132d6p-56},
    {0x1.a376dcb1d782ap-1, 0x1.596e628a56321p-1, 0x1.526e0633a6418p-57},
    {-0x1.9d586909522bfp-1, -0x1.56120e046bcd6p-1, -0x1.e4a7708265bafp-55},
    {-0x1.635e0e37f4189p+4, -0x1p+0, 0x1.e26bf465ecf28p-64},
    {-0x1.6889368f048cp+3, -0x1.fffffffd3068dp-1, -0x1.68c4a26e0887fp-55},
    {0x1.1a373f7a723b6p+4, 0x1.ffffffffffff7p-1, 0x1.8ef25437baf17p-55},
    {-0x1.0d399e8033ffp+4, -0x1.fffffffffffd4p-1, -0x1.4b1eea227475cp-55},
    {0x1.ae1c9e8af4434p+4, 0x1p+0, -0x1.5a15a8699p-77},
    {0x1.133f8ae2b08p+2, 0x1.ffcfd1bcd55a7p-1, -0x1.24e0ea42a1e3ap-55},
};

// Integer arguments give exact powers of two, so lo is zero. The entries near -1022 reach the
// subnormal results, and those near 1023 reach the largest finite ones.
const Case kExp2Cases[] = {
    {0x0p+0, 0x1p+0, 0x0p+0},
    {0x1p+0, 0x1p+1, 0x0p+0},
    {-0x1p+0, 0x1p-1, 0x0p+0},
    {0x1p-1, 0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1p-60, 0x1p+0, 0x1.62e42fefa39fp-61},
    {-0x1p-60, 0x1p+0, -0x1.62e42fefa39efp-61},
    {0x1p-7, 0x1.0163da9fb3335p+0, 0x1.b61299ab8cdb7p-54},
    {-0x1.4p+3, 0x1p-10, 0x0p+0},
    {0x1.3ffffef39085fp+4, 0x1.ffffe8bde9c1dp+19, 0x1.79749e7293305p-36},
    {0x1.4p+4, 0x1p+20, 0x0p+0},
    {0x1.d9b547b8ecabap+3, 0x1.bec45c58f7419p+14, -0x1.f2211056aa629p-40},
    {-0x1.ffp+9, 0x1p-1022, 0x0p+0},
    {-0x1.ff4p+9, 0x0.b504f333f9de6p-1022, 0x0p+0},
    {0x1.ff8p+9, 0x1p+1023, 0x0p+0},
    {0x1.fffeb851eb852p+9, 0x1.fc769e9b9c396p+1023, 0x1.49ca8e06ea00bp+968},
    {-0x1.9bf82447d5288p+0, 0x1.4fa24b844b1c8p-2, -0x1.e39e477cbcb32p-56},
    {0x1.1bc4893accdb9p+4, 0x1.aa3a6f246b817p+17, -0x1.512216ee18ee5p-38},
    {-0x1.830a49490469p+0, 0x1.67121c29782f9p-2, -0x1.1b8eb4954bef4p-56},
    {-0x1.ffa453fc8c5ap-1, 0x1.001fc75d9108ep-1, 0x1.b00d878a36959p-55},
    {-0x1.651f31032497dp+2, 0x1.5680abdf6980ap-6, -0x1.5843dd56dcadcp-61},
    {0x1.a4e0027c84c7p+1, 0x1.3894bbcb79948p+3, 0x1.1ad3a2577759cp-55},
    {0x1.301de034a1a28p+4, 0x1.014c2c17f0873p+19, -0x1.408e81cd07c19p-35},
    {0x1.eb0dfdb1286eap+3, 0x1.454309b81bb71p+15, -0x1.901ee63246c8fp-40},
    {0x1.5c36aea3a446cp+1, 0x1.a5cd0f891a408p+2, 0x1.c3b94ca5e8608p-53},
    {0x1.b39a8048f5126p+3, 0x1.876e0b332211fp+13, -0x1.eba1d860c5f5fp-41},
    {-0x1.daa8f034df0ep+2, 0x1.7f983b97ed3b3p-8, -0x1.cf85897291db5p-62},
    {0x1.4470e8baedbe2p+2, 0x1.0c9d381514ecp+5, -0x1.65aa52bc1b543p-49},
};

// Every stage frequency up to 0.1125 of the rate, and a little beyond.
const Case kTanCases[] = {
    {0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x0p+0},
    {0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x0p+0},
    {0x1p-26, 0x1p-26, 0x1.5555555555556p-80},
    {0x1.0624dd2f1a9fcp-10, 0x1.0624e2e91ebe4p-10, -0x1.32550ec3a4a2cp-64},
    {0x1.a3e5p-12, 0x1.a3e501788c199p-12, 0x1.2017d43042d95p-68},
    {0x1.999999999999ap-4, 0x1.9af8877430b8p-4, 0x1.bbc144a47eb26p-60},
    {0x1.999999999999ap-3, 0x1.9f267068a55ecp-3, -0x1.436828ddca622p-57},
    {0x1.3333333333333p-2, 0x1.3cc2a44e29998p-2, -0x1.fad794f03f7b9p-56},
    {0x1.69d3p-2, 0x1.79aca69afd4ccp-2, 0x1.80ef2718bb83ep-57},
    {0x1.68a51074c687dp-2, 0x1.7855c9c8a75ddp-2, 0x1.fa640a9505862p-56},
    {0x1.8f5c28f5c28f6p-2, 0x1.a4eb9465c158p-2, -0x1.35608a2c7a479p-56},
    {0x1.999999999999ap-2, 0x1.b0f0b49dcdcd8p-2, 0x1.285076bea4adbp-57},
    {-0x1p-2, -0x1.05785a43c4c56p-2, 0x1.9c6bfe7769a3dp-58},
    {-0x1.999999999999ap-2, -0x1.b0f0b49dcdcd8p-2, -0x1.285076bea4adbp-57},
    {0x1.816acdfd38f3bp-4, 0x1.828f0a48bba3ep-4, 0x1.374f62569a76p-59},
    {0x1.094b1a95db445p-2, 0x1.0f6487729edf7p-2, -0x1.1fc515d63f556p-59},
    {0x1.2fdb9e40fbe3ep-4, 0x1.306aa0e68c98bp-4, -0x1.0ce2deb785757p-60},
    {0x1.62d31a6c30614p-3, 0x1.666b04345ce2ap-3, -0x1.93c6d5bc11468p-57},
    {0x1.09237bc54c6bbp-6, 0x1.092968c32cba1p-6, 0x1.d638d96bd3d0bp-60},
    {0x1.f23123fce297cp-3, 0x1.fc41c9fb49cbbp-3, 0x1.e85c2c17699fcp-57},
    {0x1.3512d9f6fad13p-2, 0x1.3ed07d20e98f5p-2, 0x1.60cc1e9af205cp-58},
    {0x1.d692d870a305ap-6, 0x1.d6b3fb5985897p-6, -0x1.ede19cae04d6ep-61},
    {0x1.43e1f6a6929cdp-6, 0x1.43ecc3ffb5051p-6, 0x1.a69d41a7f33a5p-63},
    {0x1.b68b46851565p-4, 0x1.b83a3ba8ecffbp-4, -0x1.72537c60698e5p-59},
    {0x1.394b3d7706e67p-5, 0x1.39725d56641e8p-5, 0x1.4392a46317304p-59},
    {0x1.990214083705fp-4, 0x1.9a5f7bf5150a5p-4, 0x1.53348f364600ap-63},
};

// Error in ulps of the correctly rounded value; ours - hi is exact, the two values being close.
double UlpError(double ours, const Case& c)
{
    // Spacing from |hi| to the next double upward. For hi = 1 this is 2^-52, the wider spacing
    // above a power of two rather than the narrower one below it.
    const double ulp = std::nextafter(std::fabs(c.hi), INFINITY) - std::fabs(c.hi);
    // Subtracting lo measures ours against the exact value rather than against hi. When ours == hi
    // the result is |lo| / ulp, which is at most 0.5 for a correctly rounded hi.
    return std::fabs((ours - c.hi) - c.lo) / ulp;
}

// The array size is deduced, so tables of any length pass without a separate count.
template <size_t kCount>
void ExpectAccurate(SignalPair (*function)(SignalPair), const Case (&cases)[kCount])
{
    // Counts results that stay within the ulp bound yet are not the correctly rounded hi.
    int roundedWrong = 0;
    for (size_t i = 0; i < kCount; ++i) {
        // With both lanes equal no different neighbour can influence lane 0. This result becomes
        // the reference bits for the checks below.
        const double alone = function(SignalPair{cases[i].x, cases[i].x})[0];
        // 0.52 ulp leaves a hair above the 0.5 ulp that correct rounding would give.
        EXPECT_LT(UlpError(alone, cases[i]), 0.52) << std::hexfloat << cases[i].x;
        // The bool adds 0 or 1.
        roundedWrong += alone != cases[i].hi;
        // Whatever the other lane holds, and whichever path it takes, the bits stay.
        for (const Case& other : cases) {
            // Pairs the argument with every table entry, itself included, in lane 0 here and in
            // lane 1 on the next line, so a table of n entries makes 2 n² calls.
            const SignalPair y = function(SignalPair{cases[i].x, other.x});
            const SignalPair swapped = function(SignalPair{other.x, cases[i].x});
            // Comparing bit patterns rather than values also catches a lost sign of zero, which ==
            // would let through.
            EXPECT_EQ(std::bit_cast<uint64_t>(y[0]), std::bit_cast<uint64_t>(alone)) << std::hexfloat << cases[i].x;
            EXPECT_EQ(std::bit_cast<uint64_t>(swapped[1]), std::bit_cast<uint64_t>(alone)) << std::hexfloat << cases[i].x;
        }
    }
    // The tables hold one of the hardest arguments found for each path.
    EXPECT_LE(roundedWrong, 1);
}

// Each call checks the accuracy bound, the count of misrounded results and lane independence for
// one function.
TEST(PairMath, ResultsLieWithinAHairOfHalfAnUlp)
{
    ExpectAccurate(TanhPair, kTanhCases);
    ExpectAccurate(Exp2Pair, kExp2Cases);
    ExpectAccurate(TanPair, kTanCases);
}

TEST(PairMath, SpecialValuesInEitherLane)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The function pointer lets one table mix all three functions.
    struct Special {
        SignalPair (*function)(SignalPair);
        double x;
        double expected;
    };
    // Saturation, underflow and overflow edges: tanh(19.07) is already exactly 1. Exp2 of -1074
    // gives the smallest subnormal, -1076 underflows to zero, and 1024 overflows to infinity.
    // tan(inf) gives NaN.
    const Special specials[] = {
        {TanhPair, 0.0, 0.0},        {TanhPair, -0.0, -0.0},   {TanhPair, 1e-300, 1e-300},
        {TanhPair, -0x1p-1074, -0x1p-1074}, {TanhPair, 19.07, 1.0}, {TanhPair, -700.0, -1.0},
        {TanhPair, 1e300, 1.0},      {TanhPair, inf, 1.0},     {TanhPair, -inf, -1.0},
        {TanhPair, nan, nan},        {Exp2Pair, 0.0, 1.0},     {Exp2Pair, -0.0, 1.0},
        {Exp2Pair, 10.0, 1024.0},    {Exp2Pair, -1074.0, 0x1p-1074}, {Exp2Pair, -1076.0, 0.0},
        {Exp2Pair, 1024.0, inf},     {Exp2Pair, 1e300, inf},   {Exp2Pair, -1e300, 0.0},
        {Exp2Pair, inf, inf},        {Exp2Pair, -inf, 0.0},    {Exp2Pair, nan, nan},
        {TanPair, 0.0, 0.0},         {TanPair, -0.0, -0.0},    {TanPair, -0x1p-1074, -0x1p-1074},
        {TanPair, inf, nan},         {TanPair, nan, nan},
    };
    for (const Special& s : specials) {
        for (int lane = 0; lane < 2; ++lane) {
            // The neighbour lane holds an ordinary value, 0.25, so the special value is the only
            // thing in the pair that can go wrong.
            SignalPair x = {0.25, 0.25};
            x[lane] = s.x;
            const SignalPair y = s.function(x);
            // NaN never equals NaN and its bits may vary, so only NaN-ness is checked.
            if (std::isnan(s.expected))
                EXPECT_TRUE(std::isnan(y[lane])) << s.x;
            else
                EXPECT_EQ(std::bit_cast<uint64_t>(y[lane]), std::bit_cast<uint64_t>(s.expected)) << s.x;
            // The other lane must give exactly what 0.25 gives when both lanes hold it, so a
            // special value never disturbs its neighbour.
            EXPECT_EQ(y[1 - lane], s.function(SignalPair{0.25, 0.25})[0]) << s.x;
        }
    }
}

// FNV-1a over the result bits of a sweep through each function's range.
uint64_t SweepChecksum(SignalPair (*function)(SignalPair), double low, double high)
{
    // The index advances by 2, so there are 32768 calls of two lanes each, 65536 results in all.
    constexpr int kSteps = 1 << 16;
    // The standard 64-bit FNV offset basis. The multiplier below is the 64-bit FNV prime.
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kSteps; i += 2) {
        // Steps span the range so that i * step stays below high - low for every i < kSteps.
        const double step = (high - low) / kSteps;
        // Lane 0 climbs from low while lane 1 falls from high, so the two lanes seldom take the
        // same path. For tanh the step is 48 / 65536, and lane 0 runs from -24 to just under 24.
        const SignalPair y = function(SignalPair{low + i * step, high - i * step});
        for (int lane = 0; lane < 2; ++lane) {
            // Each whole 64-bit result is one hashing step, not byte by byte. A change to any
            // single bit of any result changes the final value.
            h ^= std::bit_cast<uint64_t>(y[lane]);
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Recorded natively; the Windows build must give the same bits. A deliberate change
// of the algorithms changes them.
TEST(PairMath, EveryPlatformGetsTheSameBits)
{
    // Tanh sweeps into saturation on both sides, exp2 covers a wide span of exponents, and tan
    // stays within ±0.4.
    EXPECT_EQ(SweepChecksum(TanhPair, -24.0, 24.0), 0x68b91b758615d22bull);
    EXPECT_EQ(SweepChecksum(Exp2Pair, -12.0, 22.0), 0x4b48bdc0971c6eefull);
    EXPECT_EQ(SweepChecksum(TanPair, -0.4, 0.4), 0x39aa5ea0f7b1352dull);
}

} // namespace
