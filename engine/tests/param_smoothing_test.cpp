/*
 * Checks the engine's parameter smoothing at 48 kHz, where 20 ms is 960 ticks. The fixture keeps a
 * full copy of the parameter values, and each Send changes one of them and hands the whole array
 * to SetEngineParams, as a host would. Tick calls AdvanceParamRamps once per tick. The tests then
 * read engine->smoothed, the switch ramps and the held envelope offset to check ramp length,
 * geometric glides for log-scaled parameters, glide restarts and the rising edge of Hold.
 */
#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class ParamSmoothing : public testing::Test {
protected:
    void SetUp() override
    {
        // CreatePhaserEngine fills the handle; the ASSERT ends SetUp if it stays null.
        CreatePhaserEngine(engine);
        ASSERT_NE(engine, nullptr);
        // Starting from the defaults means every SetEngineParams resends the unchanged values
        // along with the one changed.
        std::copy(kParamDefaults, kParamDefaults + kNumParams, values);
        // At 48000 Hz, 20 ms is 960 ticks and 40 ms is 1920 ticks.
        SetSampleRate(engine.get(), 48000.0, 2);
    }

    void Send(int index, float value)
    {
        values[index] = value;
        SetEngineParams(engine.get(), values);
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
            AdvanceParamRamps(*engine);
    }

    PhaserEngineHandle engine;
    // The copy persists, so later sends repeat every value already sent.
    float values[kNumParams];
};

}  // namespace

TEST_F(ParamSmoothing, RampsReachTheirTargetAfterExactly20Milliseconds)
{
    struct Case { int index; float target; };
    const Case cases[] = {{kMix, 100.0f}, {kFeedback, -95.0f}, {kCenter, 2000.0f}, {kQ, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kParamNames[c.index]);
        const double start = engine->smoothed[c.index];
        Send(c.index, c.target);
        Tick(1);
        EXPECT_NE(engine->smoothed[c.index], start);  // moves at the first tick
        // Together with the first tick this makes 959, one short of the 960 a 20 ms ramp takes.
        Tick(958);
        EXPECT_NE(engine->smoothed[c.index], static_cast<double>(c.target));
        Tick(1);
        // log-scaled targets pass through a single-precision logarithm
        EXPECT_NEAR(engine->smoothed[c.index], c.target, 1e-6 * std::fabs(c.target));
        const double settled = engine->smoothed[c.index];
        // Further ticks leave the value untouched, so the ramp stops at its target instead of
        // overshooting.
        Tick(100);
        EXPECT_EQ(engine->smoothed[c.index], settled);
    }
}

TEST_F(ParamSmoothing, LogScaledParametersGlideGeometrically)
{
    Send(kRate, 1.0f);
    // 960 ticks lets the first glide finish at 1 Hz.
    Tick(960);
    Send(kRate, 4.0f);
    // Half the 20 ms. A geometric glide from 1 to 4 is at sqrt(1 * 4) = 2 here.
    Tick(480);
    EXPECT_NEAR(engine->smoothed[kRate], 2.0, 1e-6);  // halfway in octaves, not 2.5 Hz

    Send(kMix, 100.0f);  // a linear one for contrast: halfway is the arithmetic mean
    Tick(480);
    // 75 is the mean of 100 and a starting mix of 50.
    EXPECT_NEAR(engine->smoothed[kMix], 75.0, 1e-9);
}

TEST_F(ParamSmoothing, ResendingTheSameValuesNeverRestartsAGlide)
{
    Send(kDepth, 5.0f);
    // This is 300 of the 960 ticks. The resends below add 10 * 66 = 660 more.
    Tick(300);
    const double midway = engine->smoothed[kDepth];
    for (int block = 0; block < 10; ++block) {
        SetEngineParams(engine.get(), values);
        Tick(66);
    }
    EXPECT_LT(engine->smoothed[kDepth], midway);
    EXPECT_NEAR(engine->smoothed[kDepth], 5.0, 1e-9);  // 300 + 660 = 960 ticks: done on time
}

TEST_F(ParamSmoothing, ANewTargetGlidesFromWhereTheValueIs)
{
    Send(kMix, 100.0f);
    Tick(480);  // at 75
    Send(kMix, 0.0f);
    Tick(1);
    // The new glide covers 75 to 0 in 960 equal steps, so one tick removes 75 / 960 ≈ 0.078.
    EXPECT_NEAR(engine->smoothed[kMix], 75.0 - 75.0 / 960.0, 1e-9);
    Tick(959);
    EXPECT_EQ(engine->smoothed[kMix], 0.0);
}

TEST_F(ParamSmoothing, SwitchRampsTake40MillisecondsAndDirectionRunsFromPlusToMinusOne)
{
    EXPECT_EQ(engine->directionRamp.current, 1.0);
    Send(kDirection, 1.0f);
    Send(kBypass, 1.0f);
    for (int i = 0; i < 960; ++i) {
        AdvanceRamp(engine->directionRamp);
        AdvanceRamp(engine->bypassRamp);
    }
    // After 960 of 1920 ticks both ramps are halfway: direction has gone from 1 to 0 and bypass
    // from 0 to 0.5.
    EXPECT_NEAR(engine->directionRamp.current, 0.0, 1e-12);
    EXPECT_NEAR(engine->bypassRamp.current, 0.5, 1e-12);
    for (int i = 0; i < 960; ++i) {
        AdvanceRamp(engine->directionRamp);
        AdvanceRamp(engine->bypassRamp);
    }
    EXPECT_EQ(engine->directionRamp.current, -1.0);
    EXPECT_EQ(engine->bypassRamp.current, 1.0);
    // AdvanceRamp returns false once a ramp has finished.
    EXPECT_FALSE(AdvanceRamp(engine->bypassRamp));
}

TEST_F(ParamSmoothing, HoldFreezesTheEnvelopeOffsetOnlyAtItsRisingEdge)
{
    values[kEnvelopeAmount] = 50.0f;
    // Values are written without sending; the Send below carries them with it.
    values[kEnvelopeThreshold] = -20.0f;  // 0.1 linear
    engine->envelope = 0.05;
    Send(kModulationHold, 1.0f);
    // The offset is the envelope level relative to the threshold, capped at 1, times the amount:
    // 0.05 / 0.1 = 0.5, times 50 % gives 0.25.
    EXPECT_NEAR(engine->heldEnvelopeOffset, 0.25, 1e-6);

    engine->envelope = 0.08;
    // Hold was already 1, so this is no rising edge and the new envelope of 0.08 is ignored.
    Send(kModulationHold, 1.0f);  // still on: not refrozen
    EXPECT_NEAR(engine->heldEnvelopeOffset, 0.25, 1e-6);

    Send(kModulationHold, 0.0f);
    engine->envelope = 1.0;  // above the threshold: the level counts as 1
    Send(kModulationHold, 1.0f);
    // The level is capped at 1, times 50 % gives 0.5.
    EXPECT_NEAR(engine->heldEnvelopeOffset, 0.5, 1e-6);
}
