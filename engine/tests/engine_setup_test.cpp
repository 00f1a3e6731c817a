/*
 * Tests the engine's setup entry points on engines that are not yet prepared. It covers the
 * defaults of a new engine, how each call handles a null engine, and the sample-rate fallback with
 * the fade and ramp lengths taken from it. It also covers clamping of the channel count,
 * validation of tempo and time signature, and parameters that arrive before the rate. Each test
 * reads the fields the call should have set.
 */
#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Unlike PreparedEngine this never calls SetSampleRate, so the engine stays unprepared until a
// test sets a rate.
PhaserEngineHandle MakeEngine()
{
    PhaserEngineHandle handle;
    CreatePhaserEngine(handle);
    return handle;
}

}  // namespace

TEST(EngineSetup, StartsUnpreparedWithTheDefaults)
{
    PhaserEngineHandle engine = MakeEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->prepared);
    EXPECT_EQ(engine->sampleRate, 48000.0);
    EXPECT_EQ(engine->tempoBpm, 120.0);
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(engine->paramValues[i], kParamDefaults[i]) << kParamNames[i];
    DestroyPhaserEngine(engine);
    // Destroying clears the caller's handle, which is why a second destroy finds nothing to free.
    EXPECT_EQ(engine, nullptr);
    DestroyPhaserEngine(engine);  // a second destroy is harmless
}

TEST(EngineSetup, NullEngineIsIgnoredEverywhere)
{
    const float values[kNumParams] = {};
    SetSampleRate(nullptr, 44100.0, 2);
    SetEngineParams(nullptr, values);
    SetTempo(nullptr, 100.0);
    SetTimeSignature(nullptr, 3, 4);
    // A null engine yields meters of zero and an empty snapshot instead of reading state.
    const EngineMeters meters = GetEngineMeters(nullptr);
    EXPECT_EQ(meters.outputPeak, 0.0f);
    EXPECT_EQ(GetSweepSnapshot(nullptr).count, 0);
}

TEST(EngineSetup, UnusableRatesFallBackTo48k)
{
    struct Case { double fs; double expected; int fade; int paramRamp; };
    // Rates below 8000 Hz, above 384000 Hz or not finite fall back to 48000 Hz. The network fade
    // and bypass ramp span 40 ms of the accepted rate and parameter ramps span 20 ms: at 44100 Hz
    // that is 1764 and 882 samples.
    const Case cases[] = {
        {0.0, 48000.0, 1920, 960},      {kNaN, 48000.0, 1920, 960},   {kInf, 48000.0, 1920, 960},
        {7999.0, 48000.0, 1920, 960},   {400000.0, 48000.0, 1920, 960},
        {44100.0, 44100.0, 1764, 882},  {8000.0, 8000.0, 320, 160},   {384000.0, 384000.0, 15360, 7680},
    };
    PhaserEngineHandle engine = MakeEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        SetSampleRate(engine.get(), c.fs, 2);
        EXPECT_TRUE(engine->prepared);
        EXPECT_EQ(engine->sampleRate, c.expected);
        // Processing runs at four times the accepted rate, so 48000 Hz gives 192000 Hz.
        EXPECT_EQ(engine->oversampledRate, 4.0 * c.expected);
        EXPECT_EQ(engine->networks.fadeLength, c.fade);
        EXPECT_EQ(engine->bypassRamp.rampSamples, c.fade);
        EXPECT_EQ(engine->ramps[kMix].rampSamples, c.paramRamp);
    }
}

TEST(EngineSetup, ChannelCountIsClampedToOneOrTwo)
{
    const int cases[][2] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {3, 2}, {5, 2}};
    PhaserEngineHandle engine = MakeEngine();
    for (const auto& c : cases) {
        SetSampleRate(engine.get(), 48000.0, c[0]);
        EXPECT_EQ(engine->channels, c[1]) << "argument " << c[0];
    }
}

TEST(EngineSetup, TempoKeepsTheLastAcceptedValue)
{
    struct Case { double bpm; double expected; };
    // Zero, negative and non-finite tempos are ignored and the last value stays. Finite positive
    // tempos are clamped to 30 to 300 BPM, so 500 gives 300 and 12 gives 30, and the later
    // -infinity keeps 30.
    const Case cases[] = {{90.0, 90.0}, {0.0, 90.0}, {-10.0, 90.0}, {kInf, 90.0}, {kNaN, 90.0},
                          {500.0, 300.0}, {12.0, 30.0}, {-kInf, 30.0}};
    PhaserEngineHandle engine = MakeEngine();
    for (const Case& c : cases) {
        SetTempo(engine.get(), c.bpm);
        EXPECT_EQ(engine->tempoBpm, c.expected) << "bpm " << c.bpm;
    }
}

TEST(EngineSetup, TimeSignatureNeedsAPowerOfTwoDenominator)
{
    struct Case { int numerator; int denominator; int expectNumerator; int expectDenominator; };
    // A signature is accepted or rejected as a whole: 3/6 keeps 7/8 although 3 alone is valid.
    // Accepted numerators run from 1 to 32 and denominators are powers of two from 1 to 32, so
    // 33/8 and 5/64 are rejected while 32/32 and 1/1 pass.
    const Case cases[] = {{7, 8, 7, 8},  {3, 6, 7, 8},   {0, 4, 7, 8},   {33, 8, 7, 8},
                          {5, 0, 7, 8},  {5, 64, 7, 8},  {5, -4, 7, 8},  {32, 32, 32, 32},
                          {1, 1, 1, 1}};
    PhaserEngineHandle engine = MakeEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator);
        SetTimeSignature(engine.get(), c.numerator, c.denominator);
        EXPECT_EQ(engine->timeSigNumerator, c.expectNumerator);
        EXPECT_EQ(engine->timeSigDenominator, c.expectDenominator);
    }
}

TEST(EngineSetup, ParametersSetBeforeTheRateTakeEffectWithoutAGlide)
{
    PhaserEngineHandle engine = MakeEngine();
    float values[kNumParams];
    std::copy(kParamDefaults, kParamDefaults + kNumParams, values);
    values[kCenter] = 2000.0f;
    values[kBypass] = 1.0f;
    values[kPhaserType] = kPhaserResonant;
    SetEngineParams(engine.get(), values);
    SetSampleRate(engine.get(), 48000.0, 2);
    // Because the values came before the rate, preparation starts each smoother at its target: no
    // ramp is left, bypass is already at 1, and every network is built as the new type.
    EXPECT_EQ(engine->smoothed[kCenter], 2000.0);
    EXPECT_EQ(engine->ramps[kCenter].remaining, 0);
    EXPECT_EQ(engine->bypassRamp.current, 1.0);
    EXPECT_EQ(engine->bypassRamp.remaining, 0);
    for (const PhaserCore& core : engine->networks.cores)
        EXPECT_EQ(core.family, kPhaserResonant);
}
