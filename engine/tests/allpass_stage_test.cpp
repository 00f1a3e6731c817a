/*
 * Checks the allpass stage and section against measurements: unit magnitude at a spread of probe
 * frequencies, centres where the coefficient formulas put them, and bounded, finite output for
 * out-of-range or non-finite coefficients.
 */
#include "engine/allpass_stage.h"
#include "engine/tests/allpass_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// High enough that the highest probe, 95 kHz, stays below Nyquist at 96 kHz.
constexpr double kSampleRate = 192000.0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kProbeHz[] = {10.0, 100.0, 1000.0, 5000.0, 20000.0, 60000.0, 95000.0};

LatticeState StageWith(double k)
{
    LatticeState stage{0.0, 0.0, 1.0};
    SetLatticeCoefficient(stage, k);
    return stage;
}

SecondOrderSection SectionWith(double k1, double k2)
{
    SecondOrderSection section;
    SetSectionTarget(section, k1, k2, true);
    return section;
}

} // namespace

TEST(AllpassStage, FirstOrderStageHasUnitMagnitudeEverywhere)
{
    for (double k : {-0.999, -0.9, -0.3, 0.0, 0.5, 0.99}) {
        SCOPED_TRACE(k);
        const std::vector<double> h = StageImpulseResponse(StageWith(k));
        for (double hz : kProbeHz)
            EXPECT_NEAR(std::abs(ResponseAt(h, hz, kSampleRate)), 1.0, 1e-9) << hz << " Hz";
    }
}

TEST(AllpassStage, SecondOrderSectionHasUnitMagnitudeEverywhere)
{
    for (double k1 : {-0.999, -0.5, 0.0, 0.7, 0.99}) {
        for (double k2 : {-0.3, 0.2, 0.9, 0.995}) {
            SCOPED_TRACE(testing::Message() << "k1 " << k1 << " k2 " << k2);
            const std::vector<double> h = SectionImpulseResponse(SectionWith(k1, k2));
            for (double hz : kProbeHz)
                EXPECT_NEAR(std::abs(ResponseAt(h, hz, kSampleRate)), 1.0, 1e-9) << hz << " Hz";
        }
    }
}

TEST(AllpassStage, CentresSitWhereTheCoefficientsPutThem)
{
    const double pi = std::numbers::pi;
    for (double hz : {20.0, 440.0, 7000.0, 21600.0}) {
        SCOPED_TRACE(hz);
        const double t = std::tan(pi * hz / kSampleRate);
        // The stage coefficient comes from t = tan(pi f / rate); the measured centre must match
        // within one part in a million.
        EXPECT_NEAR(MeasuredStageCentre(StageWith((t - 1.0) / (t + 1.0)), kSampleRate), hz, 1e-6 * hz);
        const double w = 2.0 * pi * hz / kSampleRate;
        const double alpha = std::sin(w) / (2.0 * 0.7);
        // k1 = -cos(w) places the section's centre at hz; k2 is built from alpha = sin(w) / (2 *
        // 0.7).
        const SecondOrderSection section = SectionWith(-std::cos(w), (1.0 - alpha) / (1.0 + alpha));
        EXPECT_NEAR(MeasuredSectionCentre(section, kSampleRate), hz, 1e-6 * hz);
    }
}

// Out-of-range and non-finite coefficients are pulled inside the unit circle, so a
// stage still passes no more energy than it receives.
TEST(AllpassStage, WildCoefficientsStayPassiveAndFinite)
{
    // A fixed seed, so every run feeds the same noise.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    // Covers the unit circle's edge, values beyond it, both infinities and NaN.
    for (double k : {1.0, -1.0, 1.5, -40.0, kInf, -kInf, std::nan("")}) {
        SCOPED_TRACE(k);
        LatticeState stage = StageWith(k);
        SecondOrderSection section = SectionWith(k, 0.5);
        EXPECT_LT(std::fabs(stage.k), 1.0);
        EXPECT_LT(std::fabs(section.inner.k), 1.0);
        double energyIn = 0.0;
        double stageOut = 0.0;
        double sectionOut = 0.0;
        for (int n = 0; n < 20000; ++n) {
            const double x = noise(random);
            const double a = LatticeStep(stage, x);
            const double b = SectionStep(section, x);
            // ASSERT ends the test at the first non-finite sample instead of summing NaN into the
            // energies.
            ASSERT_TRUE(std::isfinite(a) && std::isfinite(b));
            energyIn += x * x;
            stageOut += a * a;
            sectionOut += b * b;
        }
        // Over 20000 samples, output energy may not exceed input energy beyond a relative 1e-9
        // allowed for rounding.
        EXPECT_LE(stageOut, energyIn * (1.0 + 1e-9));
        EXPECT_LE(sectionOut, energyIn * (1.0 + 1e-9));
    }
}
