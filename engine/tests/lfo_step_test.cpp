#include "engine/lfo.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/lfo_shape.h"
#include "engine/signal_guards.h"
#include "engine/smoothed_value.h"
#include "engine/wide_chains.h"
#include "plugin/parameter_table.h"

namespace {

constexpr double kFs = 48000.0;
constexpr int kSwitchRampSamples = 1920; // 0.04 s at 48 kHz

// One LFO driven the way the engine's control tick drives it: the hold ramp, then
// the direction ramp advance, then the LFO steps with their values.
struct LfoRig {
    LfoControls controls{false, 3, kWaveSine, 1.0, 120.0, 4, 4, kFs, 0.0, 90.0, 0.0, 0.0};
    double cycles = 0.0;
    LfoPoint points[2] = {};
    LfoQuotients quotients = {};
    LfoAhead ahead = {};
    double raw[2] = {};
    double smoothed[2] = {};
    double barber[2] = {};
    SmoothedValue hold{};
    SmoothedValue dir{};

    LfoRig()
    {
        SettleRamp(hold, 0.0, kSwitchRampSamples);
        SettleRamp(dir, 1.0, kSwitchRampSamples);
    }
    void Step()
    {
        AdvanceRamp(hold);
        AdvanceRamp(dir);
        StepLfo(controls, hold.current, dir.current, {cycles, points, smoothed, quotients, ahead});
        raw[0] = points[0].value;
        raw[1] = points[1].value;
        LfoTravel(points, controls.waveform, barber);
    }
    void Run(int samples)
    {
        for (int i = 0; i < samples; ++i)
            Step();
    }
};

TEST(LfoStepTest, ManualAndSyncedRates)
{
    LfoRig rig;
    rig.controls.rateHz = 2.5;
    rig.Run(48000);
    EXPECT_NEAR(rig.cycles, 2.5, 1e-9);

    // 120 BPM, "1/4": two cycles per second.
    rig.controls.tempoSync = true;
    rig.controls.noteDivision = 4;
    EXPECT_DOUBLE_EQ(LfoRateHz(rig.controls), 2.0);
    // "2 bars" of 6/8 are six beats: a third of a cycle per second.
    rig.controls.noteDivision = 11;
    rig.controls.timeSigNumerator = 6;
    rig.controls.timeSigDenominator = 8;
    EXPECT_DOUBLE_EQ(LfoRateHz(rig.controls), 1.0 / 3.0);
    // A rejected signature runs as 4/4: eight beats.
    rig.controls.timeSigDenominator = 6;
    EXPECT_DOUBLE_EQ(LfoRateHz(rig.controls), 0.25);
    rig.cycles = 0.0;
    rig.Run(48000);
    EXPECT_NEAR(rig.cycles, 0.25, 1e-9);
}

TEST(LfoStepTest, ChannelsReadTheirPhasesWithTheStereoOffset)
{
    LfoRig rig;
    rig.controls.waveform = kWaveSawUp;
    rig.controls.rateHz = 0.0;
    rig.controls.lfoPhaseDeg = 90.0;
    rig.controls.stereoPhaseDeg = -180.0;
    rig.Step();
    EXPECT_NEAR(rig.raw[0], 2.0 * 0.25 - 1.0, 1e-12);
    EXPECT_NEAR(rig.raw[1], 2.0 * 0.75 - 1.0, 1e-12); // 0.25 - 0.5 wraps to 0.75
    EXPECT_EQ(rig.barber[0], BarberpoleTravel(0.25, kWaveSawUp, 0.0));
    EXPECT_EQ(rig.barber[1], BarberpoleTravel(-0.25, kWaveSawUp, 0.0));
}

TEST(LfoStepTest, HoldStopsThePhaseWithinTheRampAndResumesWhereItStopped)
{
    LfoRig rig;
    rig.controls.rateHz = 3.0;
    rig.Run(1000);
    RetargetRamp(rig.hold, 1.0);
    rig.Run(kSwitchRampSamples);
    const double stopped = rig.cycles;
    const double value = rig.raw[0];
    rig.Run(10000);
    EXPECT_EQ(rig.cycles, stopped);
    EXPECT_EQ(rig.raw[0], value);

    // Off again: the phase moves on from where it stood, gliding back to speed.
    RetargetRamp(rig.hold, 0.0);
    rig.Step();
    EXPECT_GT(rig.cycles, stopped);
    EXPECT_LT(rig.cycles - stopped, 3.0 / kFs / 100.0);
    rig.Run(kSwitchRampSamples);
    const double before = rig.cycles;
    rig.Step();
    EXPECT_NEAR(rig.cycles - before, 3.0 / kFs, 1e-15);
}

TEST(LfoStepTest, DirectionChangeSlowsBarberpoleTravelToAStopAndReversesWithoutAJump)
{
    LfoRig rig;
    rig.controls.waveform = kWaveTriangle;
    rig.controls.rateHz = 5.0;
    rig.Run(2000);
    // Fastest possible movement per sample at 5 Hz: 1.75 times the mean speed.
    const double limit = 1.75 * 5.0 / kFs * 1.01;
    double previous = rig.barber[0];
    RetargetRamp(rig.dir, -1.0);
    double turning = 0.0;
    for (int i = 0; i < 3 * kSwitchRampSamples; ++i) {
        rig.Step();
        const double move = rig.barber[0] - previous;
        ASSERT_LE(std::abs(move), limit) << "sample " << i;
        if (i < kSwitchRampSamples / 2 - 1) {
            EXPECT_GT(move, 0.0) << "sample " << i;
        }
        if (i > kSwitchRampSamples / 2 + 1) {
            EXPECT_LT(move, 0.0) << "sample " << i;
        }
        if (i == kSwitchRampSamples / 2 - 1)
            turning = std::abs(move);
        previous = rig.barber[0];
    }
    EXPECT_LT(turning, limit / 100.0);
    EXPECT_EQ(rig.dir.current, -1.0);
}

TEST(LfoStepTest, SmoothingGlidesSquareEdgesOnlyWhenAskedTo)
{
    for (double smoothingMs : {0.0, 200.0}) {
        LfoRig rig;
        rig.controls.waveform = kWaveSquare;
        rig.controls.rateHz = 1.0;
        rig.controls.modSmoothingCoef = smoothingMs > 0.0 ? std::exp(-1.0 / (smoothingMs * kFs * 0.001)) : 0.0;
        rig.smoothed[0] = 1.0;
        // The edge from +1 to -1 comes half a cycle in.
        rig.Step();
        while (rig.raw[0] > 0.0)
            rig.Step();
        if (smoothingMs == 0.0) {
            EXPECT_EQ(rig.smoothed[0], -1.0);
        } else {
            EXPECT_GT(rig.smoothed[0], 0.99);
            // One time constant after the edge it has gone 63 % of the way.
            rig.Run(9599);
            EXPECT_NEAR(rig.smoothed[0], -1.0 + 2.0 * std::exp(-1.0), 1e-9);
        }
    }
}

TEST(LfoStepTest, SmoothingSettlesOnZeroWithoutDenormals)
{
    // Held at a zero crossing of the sine, the smoothed value glides from 1 to 0
    // and must come to rest on exactly 0.
    LfoRig rig;
    rig.controls.rateHz = 0.0;
    rig.controls.modSmoothingCoef = std::exp(-1.0 / (1.0 * kFs * 0.001));
    rig.smoothed[0] = rig.smoothed[1] = 1.0;
    rig.Run(48000);
    EXPECT_EQ(rig.raw[0], 0.0);
    EXPECT_EQ(rig.smoothed[0], 0.0);
}

// Runs a test with the wide roads on and off.
class LfoAheadTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { EnableWideChains(GetParam()); }
    void TearDown() override { EnableWideChains(true); }
};

// Sine's values come from a run worked out ahead; whatever moves in between (rate,
// offsets, skew, hold, direction, waveform, a jump of the phase), every step must
// still give the value of its own phase, to the bit, and smooth it the same way.

TEST_P(LfoAheadTest, ValuesWorkedOutAheadAreThoseOfEachStepsOwnPhase)
{
    LfoRig rig;
    rig.controls.rateHz = 2.0;
    rig.controls.modSmoothingCoef = 0.9;
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (int i = 0; i < 6000; ++i) {
        switch (i % 1000) {
        case 100: rig.controls.skew = 30.0 - rig.controls.skew; break;
        case 200: rig.controls.rateHz += 0.37; break;
        case 300: rig.controls.lfoPhaseDeg += 45.0; break;
        case 400: RetargetRamp(rig.hold, rig.hold.target == 0.0 ? 1.0 : 0.0); break;
        case 500: RetargetRamp(rig.dir, -rig.dir.target); break;
        case 600: rig.controls.waveform = rig.controls.waveform == kWaveSine ? kWaveSawUp : kWaveSine; break;
        case 700: rig.cycles += 0.123; break;
        default:
            if (i % 1000 > 900)
                rig.controls.stereoPhaseDeg += 0.5; // moving every step
        }
        const double before[2] = {rig.smoothed[0], rig.smoothed[1]};
        rig.Step();
        for (int ch = 0; ch < 2; ++ch) {
            const LfoPoint& point = rig.points[ch];
            const double expected = LfoValue(point.phaseCycles, rig.controls.waveform, rig.controls.skew);
            ASSERT_EQ(bits(point.value), bits(expected)) << "step " << i << " channel " << ch;
            ASSERT_EQ(bits(rig.smoothed[ch]), bits(FlushTiny((before[ch] - expected) * 0.9 + expected)))
                << "step " << i << " channel " << ch;
        }
        EXPECT_EQ(bits(rig.points[0].phaseCycles),
                  bits(rig.cycles + rig.controls.lfoPhaseDeg / 360.0)) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(WideRoadOnAndOff, LfoAheadTest, ::testing::Bool());

} // namespace
