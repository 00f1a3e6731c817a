// Our sine and cosine: errors against a quadruple-precision reference, the hard
// arguments next to the zeros, special values, each lane on its own, and the same
// bits on every platform.
#include "engine/pair_trig.h"
#include "engine/tests/quad_trig_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kPiOver2 = 0x1.921fb54442d18p+0;

// The doubles nearest the zeros of sine and cosine up to 16, with neighbours (there
// the reduction's extra precision is all that counts), then random arguments over
// the engine's angles (up to 4 pi) and the rest of the fast range.
std::vector<double> Arguments()
{
    std::vector<double> x;
    for (int m = 0; m <= 10; ++m) {
        double below = m * kPiOver2;
        double above = below;
        for (int step = 0; step < 3; ++step) {
            x.push_back(below);
            x.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 20.0);
        }
    }
    // The raw bits of mt19937_64 are the same everywhere, unlike its distributions.
    std::mt19937_64 random(7);
    const auto uniform = [&random](double low, double high) {
        return low + static_cast<double>(random() >> 11) * 0x1p-53 * (high - low);
    };
    for (int i = 0; i < 12000; ++i)
        x.push_back(uniform(-12.6, 12.6));
    for (int i = 0; i < 2000; ++i)
        x.push_back(uniform(-16.0, 16.0));
    for (int i = 0; i < 1000; ++i)
        x.push_back(uniform(-0.05, 0.05));
    return x;
}

uint64_t Bits(double v)
{
    return std::bit_cast<uint64_t>(v);
}

TEST(PairTrig, ResultsLieWithinAHairOfHalfAnUlp)
{
    const std::vector<double> x = Arguments();
    int roundedWrong = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        SignalPair sine;
        SignalPair cosine;
        SinCosPair(SignalPair{x[i], -x[i]}, sine, cosine);
        const QuadSinCos exact = ReferenceSinCos(x[i]);
        EXPECT_LT(ErrorInUlps(sine[0], exact.sine), 0.502) << std::hexfloat << x[i];
        EXPECT_LT(ErrorInUlps(cosine[0], exact.cosine), 0.502) << std::hexfloat << x[i];
        roundedWrong += (sine[0] != static_cast<double>(exact.sine)) + (cosine[0] != static_cast<double>(exact.cosine));
        // Odd and even to the bit.
        EXPECT_EQ(Bits(sine[1]), Bits(-sine[0])) << std::hexfloat << x[i];
        EXPECT_EQ(Bits(cosine[1]), Bits(cosine[0])) << std::hexfloat << x[i];
    }
    // About one in ten thousand misses the correctly rounded value.
    EXPECT_LE(roundedWrong, 2 * static_cast<int>(x.size()) / 2000);
}

// Each lane gives the bits it gives alone, whichever path its neighbour takes.
TEST(PairTrig, LanesAreIndependent)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double arguments[] = {0.0, -0.0, 0x1p-1074, 1e-9, 0.3, -1.9, kPiOver2, 3.14159265358979, 6.2,
                                -12.5, 15.99, 16.0, -16.0000001, 1e5, -1e300, nan};
    for (double a : arguments) {
        SignalPair sineAlone;
        SignalPair cosineAlone;
        SinCosPair(SignalPair{a, a}, sineAlone, cosineAlone);
        for (double b : arguments) {
            SignalPair sine;
            SignalPair cosine;
            SinCosPair(SignalPair{a, b}, sine, cosine);
            EXPECT_EQ(Bits(sine[0]), Bits(sineAlone[0])) << a << " beside " << b;
            EXPECT_EQ(Bits(cosine[0]), Bits(cosineAlone[0])) << a << " beside " << b;
            SinCosPair(SignalPair{b, a}, sine, cosine);
            EXPECT_EQ(Bits(sine[1]), Bits(sineAlone[0])) << a << " beside " << b;
            EXPECT_EQ(Bits(cosine[1]), Bits(cosineAlone[0])) << a << " beside " << b;
        }
    }
}

// The one-sided kernels and the scalar forms must give SinCosPair's very bits,
// fast range, library range and special values alike, in either lane.
TEST(PairTrig, SineAloneAndCosineAloneGiveTheBitsOfThePair)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> x = Arguments();
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i)
        x.push_back(static_cast<double>(random() >> 11) * 0x1p-53 * 6.283185307179586);
    for (double v : {0.0, -0.0, 0x1p-1074, -0x1p-1030, 16.0, 16.000000000000004, -17.0, 1e300, inf, -inf,
                     std::numeric_limits<double>::quiet_NaN()})
        x.push_back(v);
    for (size_t i = 0; i < x.size(); ++i) {
        const SignalPair pair{x[i], x[(i * 7919 + 1) % x.size()]};
        SignalPair sine;
        SignalPair cosine;
        SinCosPair(pair, sine, cosine);
        const SignalPair sineAlone = SinPair(pair);
        const SignalPair cosineAlone = CosPair(pair);
        for (int lane = 0; lane < 2; ++lane) {
            EXPECT_EQ(Bits(sineAlone[lane]), Bits(sine[lane])) << std::hexfloat << pair[lane];
            EXPECT_EQ(Bits(cosineAlone[lane]), Bits(cosine[lane])) << std::hexfloat << pair[lane];
        }
        EXPECT_EQ(Bits(Sin(pair[0])), Bits(sine[0])) << std::hexfloat << pair[0];
        EXPECT_EQ(Bits(Cos(pair[0])), Bits(cosine[0])) << std::hexfloat << pair[0];
    }
}

// Every road of the array form, at every count, gives SinPair's bits: the wide
// roads, the halves and the odd last value, and the library's lanes among them.
TEST(PairTrig, SinesOfValuesGiveTheBitsOfSinPairOnEveryRoad)
{
    std::vector<double> x = Arguments();
    x.resize(4000);
    for (size_t i : {5u, 17u, 130u, 999u})
        x[i] = std::vector<double>{-17.0, 1e300, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()}[i % 4];
    for (int lanes = 2; lanes <= ProcessorSineLanes(); lanes *= 2) {
        for (int count : {1, 2, 3, 7, 8, 13, 32, 4000}) {
            std::vector<double> sine(count);
            SinOfValues(x.data(), sine.data(), count, lanes);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(Bits(sine[i]), Bits(SinPair(SignalPair{x[i], x[i]})[0]))
                    << lanes << " lanes, " << count << " values, " << std::hexfloat << x[i];
        }
    }
}

TEST(PairTrig, SpecialValues)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Special {
        double x;
        double sine;
        double cosine;
    };
    const Special specials[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {0x1p-1074, 0x1p-1074, 1.0},
        {-0x1.8p-1022, -0x1.8p-1022, 1.0},
        {0x1p-27, 0x1p-27, 1.0},
        {-0x1p-25, -0x1.fffffffffffffp-26, 0x1.ffffffffffffcp-1},
    };
    for (const Special& s : specials) {
        SignalPair sine;
        SignalPair cosine;
        SinCosPair(SignalPair{s.x, s.x}, sine, cosine);
        EXPECT_EQ(Bits(sine[0]), Bits(s.sine)) << s.x;
        EXPECT_EQ(Bits(cosine[0]), Bits(s.cosine)) << s.x;
    }
    // Beyond the fast range the library answers, NaN for inf and NaN.
    for (double x : {16.000000000000004, -17.0, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SignalPair sine;
        SignalPair cosine;
        SinCosPair(SignalPair{x, x}, sine, cosine);
        if (std::isfinite(x)) {
            EXPECT_EQ(Bits(sine[0]), Bits(std::sin(x))) << x;
            EXPECT_EQ(Bits(cosine[0]), Bits(std::cos(x))) << x;
        } else {
            EXPECT_TRUE(std::isnan(sine[0]) && std::isnan(cosine[0])) << x;
        }
    }
}

// Recorded natively; the Windows build must give the same bits. A deliberate change
// of the algorithm changes it.
TEST(PairTrig, EveryPlatformGetsTheSameBits)
{
    constexpr int kSteps = 1 << 16;
    constexpr double kLow = -16.0;
    constexpr double kStep = 32.0 / kSteps;
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the result bits
    for (int i = 0; i < kSteps; i += 2) {
        SignalPair sine;
        SignalPair cosine;
        SinCosPair(SignalPair{kLow + i * kStep, -kLow - i * kStep * 0.75}, sine, cosine);
        for (double v : {sine[0], sine[1], cosine[0], cosine[1]}) {
            h ^= Bits(v);
            h *= 1099511628211ull;
        }
    }
    EXPECT_EQ(h, 0x73505f685bff310eull);
}

} // namespace
