#include "engine/lfo_shape.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/parameter_table.h"

namespace {

struct ShapeCase {
    int waveform;
    double phase;
    double value;
};

TEST(LfoShapeTest, WaveformsAtTheirKeyPhases)
{
    const ShapeCase cases[] = {
        {kWaveSine, 0.0, 0.0}, {kWaveSine, 0.25, 1.0}, {kWaveSine, 0.5, 0.0}, {kWaveSine, 0.75, -1.0},
        {kWaveSine, 3.25, 1.0}, {kWaveSine, -0.25, -1.0},
        {kWaveTriangle, 0.0, -1.0}, {kWaveTriangle, 0.25, 0.0}, {kWaveTriangle, 0.5, 1.0},
        {kWaveTriangle, 0.75, 0.0}, {kWaveTriangle, -0.5, 1.0},
        {kWaveSawUp, 0.0, -1.0}, {kWaveSawUp, 0.5, 0.0}, {kWaveSawUp, 0.75, 0.5}, {kWaveSawUp, -0.25, 0.5},
        {kWaveSawDown, 0.0, 1.0}, {kWaveSawDown, 0.25, 0.5}, {kWaveSawDown, -0.75, 0.5},
        {kWaveSquare, 0.0, 1.0}, {kWaveSquare, 0.499, 1.0}, {kWaveSquare, 0.5, -1.0}, {kWaveSquare, 0.99, -1.0},
        {kWaveSquare, -0.25, -1.0},
        // Unknown waveforms play Sine.
        {-1, 0.25, 1.0}, {7, 0.75, -1.0},
    };
    for (const ShapeCase& c : cases)
        EXPECT_NEAR(LfoValue(c.phase, c.waveform, 0.0), c.value, 1e-12)
            << "waveform " << c.waveform << " at phase " << c.phase;
}

TEST(LfoShapeTest, SkewMovesThePivotAndNegativePhasesFloor)
{
    // Skew 0: the warped position is the fraction of the cycle.
    for (double frac : {0.0, 0.1, 0.37, 0.5, 0.81, 0.999})
        EXPECT_NEAR(WarpPhase(5.0 + frac, 0.0).e, frac, 1e-12);
    // Skew +90: the first half of the waveform takes 90.5 % of the cycle.
    EXPECT_NEAR(WarpPhase(0.905, 90.0).e, 0.5, 1e-12);
    EXPECT_NEAR(LfoValue(0.905, kWaveSawUp, 90.0), 0.0, 1e-12);
    EXPECT_NEAR(LfoValue(0.4525, kWaveSawUp, 90.0), -0.5, 1e-12);
    EXPECT_NEAR(LfoValue(0.9525, kWaveSawUp, 90.0), 0.5, 1e-12);
    // Skew -90: the pivot sits at 9.5 %.
    EXPECT_NEAR(WarpPhase(0.095, -90.0).e, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(LfoValue(0.09, kWaveSquare, -90.0), 1.0);
    EXPECT_DOUBLE_EQ(LfoValue(0.1, kWaveSquare, -90.0), -1.0);

    // Unskewed, the position is exactly what the pivot formula gives, tiny and
    // subnormal fractions included.
    for (double phase : {0.0, 0x1p-1074, 0x1.8p-1022, 0x1p-1021, 1e-300, 0.25, 0.5, 0.75, 1.0 - 0x1p-53,
                         -1e-20, -0.3, 7.123456789}) {
        const double frac = phase - std::floor(phase);
        const double e = frac < 0.5 ? frac * 0.5 / 0.5 : 0.5 + (frac - 0.5) * 0.5 / (1.0 - 0.5);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(WarpPhase(phase, 0.0).e), std::bit_cast<std::uint64_t>(e))
            << phase;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(WarpPhase(phase, -0.0).e), std::bit_cast<std::uint64_t>(e))
            << phase;
    }

    // Negative phases belong to the cycle below them (floor, not truncation).
    const WarpedPhase w = WarpPhase(-0.25, 0.0);
    EXPECT_EQ(w.cycleFloor, -1.0);
    EXPECT_EQ(static_cast<std::int64_t>(w.cycle), -1);
    EXPECT_NEAR(w.e, 0.75, 1e-12);
    EXPECT_NEAR(WarpPhase(-2.9, 0.0).e, 0.1, 1e-12);
    EXPECT_EQ(LfoValue(-0.5, kWaveRandomHold, 0.0), HashToSigned(static_cast<std::uint64_t>(-1)));
    EXPECT_EQ(LfoValue(0.5, kWaveRandomHold, 0.0), HashToSigned(0));
}

TEST(LfoShapeTest, HashIsSplitMixMappedToTheSignedUnitRange)
{
    // SplitMix64's first output from a zero seed is 0xE220A8397B1DCDAF.
    const double expected = static_cast<double>(0xE220A8397B1DCDAFull >> 11) * 0x1.0p-53 * 2.0 - 1.0;
    EXPECT_EQ(HashToSigned(0), expected);
    double lowest = 1.0;
    double highest = -1.0;
    double sum = 0.0;
    for (std::uint64_t n = 0; n < 20000; ++n) {
        const double v = HashToSigned(n * 0x1234567ull - 9999);
        ASSERT_GE(v, -1.0);
        ASSERT_LT(v, 1.0);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_LT(lowest, -0.99);
    EXPECT_GT(highest, 0.99);
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.03);
}

TEST(LfoShapeTest, RandomWaveformsDependOnlyOnTheCycle)
{
    // Random Hold holds one value through each cycle and repeats it whenever the
    // phase comes back to that cycle.
    for (int cycle = -3; cycle < 3; ++cycle) {
        const double held = LfoValue(cycle + 0.01, kWaveRandomHold, 0.0);
        EXPECT_EQ(LfoValue(cycle + 0.99, kWaveRandomHold, 37.0), held);
        EXPECT_NE(LfoValue(cycle + 1.01, kWaveRandomHold, 0.0), held);
    }
    // Smooth Random glides from one cycle's value to the next one's without a step.
    for (int cycle = -2; cycle < 2; ++cycle) {
        EXPECT_EQ(LfoValue(cycle, kWaveSmoothRandom, 0.0), HashToSigned(static_cast<std::uint64_t>(cycle)));
        EXPECT_NEAR(LfoValue(cycle + 1 - 1e-9, kWaveSmoothRandom, 0.0),
                    HashToSigned(static_cast<std::uint64_t>(cycle + 1)), 1e-8);
    }
    // In between it eases along the cubic (3 - 2e) e^2, exactly.
    for (double e = 0.0; e < 1.0; e += 0.0123) {
        const double s = (3.0 - 2.0 * e) * (e * e);
        EXPECT_EQ(LfoValue(e, kWaveSmoothRandom, 0.0), HashToSigned(0) * (1.0 - s) + HashToSigned(1) * s) << e;
    }
}

// The per-sample pair evaluation and the travel taken from its points must give
// LfoValue's and BarberpoleTravel's very bits, edge phases included.
TEST(LfoShapeTest, CombinedEvaluationGivesTheSameValueAndTravel)
{
    std::vector<double> phases;
    for (double phase = -2.0; phase < 2.0; phase += 0.0371)
        phases.push_back(phase);
    for (double phase : {0.0, -0.0, 0x1p-1030, -0x1p-1030, 1e6 + 0.3, -1e300, 1e300,
                         std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        phases.push_back(phase);
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (int waveform = -1; waveform <= kNumWaveforms; ++waveform) {
        for (double skew : {-20.0, 0.0, 63.0}) {
            for (double phase : phases) {
                const double pair[2] = {phase, phase + 0.3};
                LfoPoint points[2];
                EvaluateLfoPair(pair, waveform, skew, points);
                double travel[2];
                LfoTravel(points, waveform, travel);
                for (int ch = 0; ch < 2; ++ch) {
                    EXPECT_EQ(bits(points[ch].value), bits(LfoValue(pair[ch], waveform, skew)))
                        << waveform << " at " << pair[ch];
                    EXPECT_EQ(bits(travel[ch]), bits(BarberpoleTravel(pair[ch], waveform, skew)))
                        << waveform << " at " << pair[ch];
                }
            }
        }
    }
}

// The angles of a run of steps, on the AVX2 road where the processor has it, are
// those of the pair form, to the bit.
TEST(LfoShapeTest, SineAnglesOfARunMatchThePairFormOnEveryRoad)
{
    std::vector<double> phases;
    for (double phase = -3.0; phase < 3.0; phase += 0.00731)
        phases.push_back(phase);
    for (double phase : {0.0, -0.0, 0x1p-1030, 1.0 - 0x1p-53, -0x1p-1074, 5.0 + 0x1p-1023, 1e300, -1e300,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), 0.5})
        phases.push_back(phase);
    if (phases.size() % 2 != 0)
        phases.push_back(0.25);
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (double skew : {0.0, -0.0, 25.0, -90.0, 90.0}) {
        for (int lanes : {2, ProcessorSineLanes()}) {
            std::vector<double> angles(phases.size());
            SineLfoAnglesOf(phases.data(), angles.data(), static_cast<int>(phases.size()), skew, lanes);
            for (size_t i = 0; i < phases.size(); i += 2) {
                const SignalPair pair = SineLfoAngles(&phases[i], skew);
                ASSERT_EQ(bits(angles[i]), bits(pair[0])) << lanes << " lanes, skew " << skew << " at " << phases[i];
                ASSERT_EQ(bits(angles[i + 1]), bits(pair[1]))
                    << lanes << " lanes, skew " << skew << " at " << phases[i + 1];
            }
        }
    }
}

TEST(LfoShapeTest, HugeAndNonFinitePhasesStayDefinedAndBounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Out-of-range cycles become the most negative 64-bit integer; the arithmetic on
    // it wraps instead of overflowing (the sanitizer build checks that).
    EXPECT_EQ(WarpPhase(1e30, 0.0).cycle, std::uint64_t{1} << 63);
    EXPECT_EQ(WarpPhase(-1e300, 0.0).cycle, std::uint64_t{1} << 63);
    EXPECT_EQ(WarpPhase(9223372036854775807.0, 0.0).cycle, std::uint64_t{1} << 63);
    EXPECT_EQ(static_cast<std::int64_t>(WarpPhase(-9223372036854775808.0, 0.0).cycle),
              std::numeric_limits<std::int64_t>::min());
    for (int waveform = 0; waveform < kNumWaveforms; ++waveform) {
        for (double phase : {1e30, -1e30, 9.3e18, -9.3e18, 4.6e18, inf, -inf,
                             std::numeric_limits<double>::quiet_NaN()}) {
            const double v = LfoValue(phase, waveform, 45.0);
            EXPECT_TRUE(v >= -1.0 && v <= 1.0) << waveform << " at " << phase;
        }
        for (double phase : {1e30, -1e30, 9.3e18, -9.3e18, 2.3e18, -2.3e18})
            EXPECT_TRUE(std::isfinite(BarberpoleTravel(phase, waveform, -45.0))) << waveform << " at " << phase;
    }
}

TEST(LfoShapeTest, BarberpoleTravelNeverDecreasesAndMeetsEveryWholeCycle)
{
    for (int waveform = 0; waveform < kNumWaveforms; ++waveform) {
        for (double skew : {-90.0, -30.0, 0.0, 55.0, 90.0}) {
            double previous = BarberpoleTravel(-4.0, waveform, skew);
            for (int step = 1; step <= 8 * 1999; ++step) {
                const double phase = -4.0 + step / 1999.0;
                const double position = BarberpoleTravel(phase, waveform, skew);
                ASSERT_GE(position, previous) << "waveform " << waveform << " skew " << skew << " phase " << phase;
                previous = position;
            }
            for (int k = -5; k <= 5; ++k)
                EXPECT_EQ(BarberpoleTravel(k, waveform, skew), k) << "waveform " << waveform << " skew " << skew;
            // On average it travels one cycle per cycle, whatever the shape.
            EXPECT_EQ(BarberpoleTravel(1000000.0, waveform, skew), 1000000.0);
        }
    }
}

} // namespace
