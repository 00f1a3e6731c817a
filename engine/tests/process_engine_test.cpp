/*
 * Checks the whole engine through its entry points, using the fixture's PreparedEngine, Render and
 * Noise helpers. Host bypass and a zero mix must return the input delayed by kLatencySamples,
 * after clamping to ±64 with non-finite values turned to zero. The four-lane clamp must match the
 * single-sample clamp bit for bit, in-place processing must match separate buffers, and both chain
 * paths must agree while switches fade. Further tests cover calls with no frames or null pointers,
 * meters that hold only the last call's maxima, the 1920-sample bypass fade, and the notch that
 * forms where aligned dry and wet signals cancel.
 */
#include "engine/clamp_sample.h"
#include "engine/wide_chains.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Non-default drive, feedback, width, ducking, envelope, trim and tone values, so that most of the
// wet path does work.
ParamSet BusySettings()
{
    ParamSet p = Defaults();
    p[kPhaserType] = kPhaserDualBank;
    p[kStages] = 8;
    p[kDrive] = 80.0f;
    p[kFeedback] = -90.0f;
    p[kMix] = 70.0f;
    p[kWidth] = 160.0f;
    p[kPan] = 30.0f;
    p[kDucking] = 40.0f;
    p[kEnvelopeAmount] = 60.0f;
    p[kOutputTrim] = 6.0f;
    p[kTone] = 50.0f;
    return p;
}

}  // namespace

TEST(ProcessEngine, HostBypassDelaysTheInputBy61SamplesBitForBit)
{
    const Stereo in = Noise(3000, 7, 0.9f);
    // Block sizes of 1, 7 and 512 show that the bypassed output does not depend on how the input
    // is split.
    for (int block : {1, 7, 512}) {
        SCOPED_TRACE(block);
        PhaserEngineHandle engine = PreparedEngine(BusySettings());
        const Stereo out = Render(engine.get(), in, block, true);
        for (int i = 0; i < 3000; ++i) {
            // The first kLatencySamples outputs must be exact zeros, and after that each output is
            // the input from kLatencySamples earlier.
            const float wantL = i < kLatencySamples ? 0.0f : in.left[i - kLatencySamples];
            const float wantR = i < kLatencySamples ? 0.0f : in.right[i - kLatencySamples];
            ASSERT_EQ(std::bit_cast<uint32_t>(out.left[i]), std::bit_cast<uint32_t>(wantL)) << i;
            ASSERT_EQ(std::bit_cast<uint32_t>(out.right[i]), std::bit_cast<uint32_t>(wantR)) << i;
        }
        EXPECT_GT(GetEngineMeters(engine.get()).wetPeak, 0.0f);  // the wet path keeps running
    }
}

TEST(ProcessEngine, WithMixZeroAnImpulseComesOutExactlyAt61)
{
    ParamSet p = Defaults();
    p[kMix] = 0.0f;
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        PhaserEngineHandle engine = PreparedEngine(p, 48000.0, channels);
        Stereo in{std::vector<float>(200), std::vector<float>(200)};
        in.left[0] = 1.0f;
        // In the mono engine the right input is silent and only the left output is checked.
        in.right[0] = channels == 2 ? -1.0f : 0.0f;
        const Stereo out = Render(engine.get(), in, 64);
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(out.left[i], i == kLatencySamples ? 1.0f : 0.0f) << i;
            if (channels == 2) {
                EXPECT_EQ(out.right[i], i == kLatencySamples ? -1.0f : 0.0f) << i;
            }
        }
    }
}

TEST(ProcessEngine, InputIsClampedBeforeAnythingElse)
{
    ParamSet p = Defaults();
    p[kMix] = 0.0f;
    PhaserEngineHandle engine = PreparedEngine(p);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Expected in order: ±1000 clamp to ±64, NaN and infinities of either sign become 0, 64.5
    // becomes 64, and in-range values pass unchanged.
    Stereo in{{1000.0f, -1000.0f, nan, inf, 0.25f}, {-inf, 64.5f, -nan, 3.0f, -0.25f}};
    // Padding with zeros makes the render long enough to reach kLatencySamples + 5.
    in.left.resize(80);
    in.right.resize(80);
    const Stereo out = Render(engine.get(), in, 80);
    const float wantL[] = {64.0f, -64.0f, 0.0f, 0.0f, 0.25f};
    const float wantR[] = {0.0f, 64.0f, 0.0f, 3.0f, -0.25f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out.left[kLatencySamples + i], wantL[i]) << i;
        EXPECT_EQ(out.right[kLatencySamples + i], wantR[i]) << i;
    }
    // The meter reports 64 although 1000 came in, so it measures the already clamped input.
    EXPECT_EQ(GetEngineMeters(engine.get()).inputPeak, 64.0f);
}

TEST(ProcessEngine, FourSampleClampMatchesTheSingleSampleClampBitForBit)
{
    // Every sign and exponent, with spread mantissas: NaNs, infinities, the limit's
    // neighbours, zeros and denormals included.
    for (uint64_t bits = 0; bits <= 0xffffffffull; bits += 0x1001) {
        float x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = std::bit_cast<float>(static_cast<uint32_t>(bits + 0x7fdul * k * k));
        float y[4];
        _mm_storeu_ps(y, ClampSamples(_mm_loadu_ps(x)));
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(std::bit_cast<uint32_t>(y[k]), std::bit_cast<uint32_t>(ClampSample(x[k])))
                << std::bit_cast<uint32_t>(x[k]);
    }
    // All four lanes hold the same edge value, so comparing lane 0 is enough.
    const float edges[] = {64.0f, -64.0f, std::nextafter(64.0f, 100.0f), std::nextafter(-64.0f, -100.0f),
                           -0.0f, 0.0f};
    for (float edge : edges) {
        float y[4];
        _mm_storeu_ps(y, ClampSamples(_mm_set1_ps(edge)));
        EXPECT_EQ(std::bit_cast<uint32_t>(y[0]), std::bit_cast<uint32_t>(ClampSample(edge))) << edge;
    }
}

TEST(ProcessEngine, ProcessingInPlaceGivesWhatSeparateBuffersGive)
{
    const Stereo in = Noise(1000, 11, 0.7f);
    PhaserEngineHandle separate = PreparedEngine(BusySettings());
    const Stereo want = Render(separate.get(), in, 300);
    PhaserEngineHandle inPlace = PreparedEngine(BusySettings());
    Stereo io = in;
    for (int start = 0; start < 1000; start += 300) {
        const int frames = std::min(300, 1000 - start);
        // Inputs and outputs point at the same memory. The 300-frame blocks match the separate
        // render, and the last block is 100 frames.
        float* buffers[2] = {io.left.data() + start, io.right.data() + start};
        ProcessEngine(inPlace.get(), buffers, buffers, frames, false);
    }
    EXPECT_EQ(io.left, want.left);
    EXPECT_EQ(io.right, want.right);
}

TEST(ProcessEngine, BothRoadsGiveTheSameBitsWhileTheSwitchesFade)
{
    // Odd blocks leave single samples after the vector steps; Bypass and Wet Solo
    // fade in the middle; the mono engine averages.
    const Stereo in = Noise(2500, 12, 0.8f);
    for (int channels : {1, 2}) {
        Stereo out[2];
        EngineMeters meters[2];
        for (int wide = 0; wide < 2; ++wide) {
            // wide 0 takes the plain chains and wide 1 the wide ones; the settings, input and
            // block sizes are the same on both.
            EnableWideChains(wide == 1);
            ParamSet p = BusySettings();
            PhaserEngineHandle engine = PreparedEngine(p, 48000.0, channels);
            out[wide] = Render(engine.get(), {{in.left.begin(), in.left.begin() + 1000},
                                              {in.right.begin(), in.right.begin() + 1000}}, 333);
            p[kBypass] = 1.0f;
            p[kWetSolo] = 1.0f;
            SetEngineParams(engine.get(), p.data());
            // The same engine continues with Bypass and Wet Solo switched on together, so both
            // fades run inside the 97-frame blocks.
            const Stereo rest = Render(engine.get(), {{in.left.begin() + 1000, in.left.end()},
                                                      {in.right.begin() + 1000, in.right.end()}}, 97);
            out[wide].left.insert(out[wide].left.end(), rest.left.begin(), rest.left.end());
            out[wide].right.insert(out[wide].right.end(), rest.right.begin(), rest.right.end());
            meters[wide] = GetEngineMeters(engine.get());
        }
        EnableWideChains(true);
        EXPECT_EQ(std::memcmp(out[0].left.data(), out[1].left.data(), out[0].left.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(out[0].right.data(), out[1].right.data(), out[0].right.size() * sizeof(float)), 0);
        // The meters must agree byte for byte as well.
        EXPECT_EQ(std::memcmp(&meters[0], &meters[1], sizeof meters[0]), 0);
    }
}

TEST(ProcessEngine, BeforeTheFirstRatePassesTheClampedInputThrough)
{
    // The engine is created but never prepared with a rate.
    PhaserEngineHandle engine;
    CreatePhaserEngine(engine);
    Stereo in = Noise(100, 3);
    in.left[10] = 99.0f;
    // Without a rate the output is the clamped input with no latency: 99 comes out as 64, and that
    // is also the input peak. Every other meter stays at zero.
    const Stereo out = Render(engine.get(), in, 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(out.left[i], ClampSample(in.left[i]));
        EXPECT_EQ(out.right[i], in.right[i]);
    }
    const EngineMeters m = GetEngineMeters(engine.get());
    EXPECT_EQ(m.inputPeak, 64.0f);
    EXPECT_EQ(m.wetPeak, 0.0f);
    EXPECT_EQ(m.outputPeak, 0.0f);
    EXPECT_EQ(m.duckAmount, 0.0f);
}

TEST(ProcessEngine, NoFramesOrNoOutputsChangeNothing)
{
    // The engine is primed with 256 samples before the degenerate calls are made.
    PhaserEngineHandle engine = PreparedEngine(Defaults());
    const Stereo in = Noise(256, 5);
    Render(engine.get(), in, 256);
    const EngineMeters before = GetEngineMeters(engine.get());
    const Stereo next = Noise(256, 6);
    const float* inputs[2] = {next.left.data(), next.right.data()};
    float outL[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    // Both output pointers alias one four-sample array, which must still hold 7.0 afterwards.
    float* outputs[2] = {outL, outL};
    ProcessEngine(engine.get(), inputs, outputs, 0, false);
    // Zero or negative frame counts, a null output array and a null engine must each leave the
    // output, the meters and the state untouched.
    ProcessEngine(engine.get(), inputs, outputs, -5, false);
    ProcessEngine(engine.get(), inputs, nullptr, 256, false);
    ProcessEngine(nullptr, inputs, outputs, 4, false);
    EXPECT_EQ(outL[0], 7.0f);
    const EngineMeters after = GetEngineMeters(engine.get());
    EXPECT_EQ(after.inputPeak, before.inputPeak);
    EXPECT_EQ(after.outputPeak, before.outputPeak);
    // The engine carries on exactly as one that never saw those calls.
    PhaserEngineHandle twin = PreparedEngine(Defaults());
    Render(twin.get(), in, 256);
    const Stereo a = Render(engine.get(), next, 256);
    const Stereo b = Render(twin.get(), next, 256);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(ProcessEngine, NullInputsAreSilenceAndNullOutputsAreSkipped)
{
    PhaserEngineHandle engine = PreparedEngine(BusySettings());
    std::vector<float> right(128, 0.5f);
    // A null left input counts as silence, so the input peak of 0.5 comes from the right channel
    // only.
    const float* inputs[2] = {nullptr, right.data()};
    std::vector<float> outL(128, 0.0f);
    float* outputs[2] = {outL.data(), nullptr};
    ProcessEngine(engine.get(), inputs, outputs, 128, false);
    EXPECT_EQ(GetEngineMeters(engine.get()).inputPeak, 0.5f);
    EXPECT_GT(GetEngineMeters(engine.get()).outputPeak, 0.0f);
    // A null inputs array makes both channels silent, and the peak drops to 0.
    ProcessEngine(engine.get(), nullptr, outputs, 128, false);
    EXPECT_EQ(GetEngineMeters(engine.get()).inputPeak, 0.0f);
}

TEST(ProcessEngine, MetersHoldTheMaximaOfTheLastCallOnly)
{
    ParamSet p = Defaults();
    p[kDucking] = 100.0f;
    p[kDuckRelease] = 50.0f;
    PhaserEngineHandle engine = PreparedEngine(p);
    Render(engine.get(), Noise(512, 1, 0.8f), 512);
    EngineMeters m = GetEngineMeters(engine.get());
    // The first call's noise peaks near 0.8, and full ducking with a 50 release drives the duck
    // amount above 0.5.
    EXPECT_NEAR(m.inputPeak, 0.8f, 0.01f);
    EXPECT_GT(m.duckAmount, 0.5f);
    EXPECT_LE(m.duckAmount, 1.0f);
    EXPECT_GT(m.outputPeak, 0.0f);

    Render(engine.get(), Noise(512, 2, 0.1f), 512);
    m = GetEngineMeters(engine.get());
    // The peak now reflects only the quieter second call, not the maximum over all calls.
    EXPECT_LE(m.inputPeak, 0.1f);
    EXPECT_GT(m.inputPeak, 0.09f);

    Render(engine.get(), Stereo{std::vector<float>(48000), std::vector<float>(48000)}, 512);
    m = GetEngineMeters(engine.get());
    EXPECT_EQ(m.inputPeak, 0.0f);
    EXPECT_LT(m.duckAmount, 0.01f);  // released after a second of silence
}

TEST(ProcessEngine, BypassParameterFadesToTheAlignedDryOver40Milliseconds)
{
    // The first 1000 samples run with the effect active, then Bypass is switched on.
    ParamSet p = BusySettings();
    PhaserEngineHandle engine = PreparedEngine(p);
    const Stereo in = Noise(4000, 9);
    Render(engine.get(), Stereo{{in.left.begin(), in.left.begin() + 1000},
                                {in.right.begin(), in.right.begin() + 1000}}, 100);
    p[kBypass] = 1.0f;
    SetEngineParams(engine.get(), p.data());
    const Stereo out = Render(engine.get(), Stereo{{in.left.begin() + 1000, in.left.end()},
                                                   {in.right.begin() + 1000, in.right.end()}}, 100);
    // 1920 samples of fade, then only the aligned dry signal, Output Trim no longer applied.
    for (int i = 1920; i < 3000; ++i) {
        // The second render starts at input 1000, so the aligned dry sample for output i is the
        // input at 1000 + i - kLatencySamples.
        ASSERT_EQ(out.left[i], in.left[1000 + i - kLatencySamples]) << i;
        ASSERT_EQ(out.right[i], in.right[1000 + i - kLatencySamples]) << i;
    }
    // Halfway through the fade the output is still a blend and differs from the dry sample.
    EXPECT_NE(out.left[1000], in.left[1000 + 1000 - kLatencySamples]);
}

namespace {

// Peak of the right half of a render of a sine at hz (after everything settled).
float SettledSinePeak(const ParamSet& p, double hz)
{
    // 9600 frames are rendered, and only the last 4800, on both channels, count towards the peak.
    PhaserEngineHandle engine = PreparedEngine(p);
    const int frames = 9600;
    Stereo in{std::vector<float>(frames), std::vector<float>(frames)};
    for (int i = 0; i < frames; ++i)
        in.left[i] = in.right[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.141592653589793 * hz * i / 48000.0));
    const Stereo out = Render(engine.get(), in, 512);
    float peak = 0.0f;
    for (int i = frames / 2; i < frames; ++i)
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    return peak;
}

}  // namespace

TEST(ProcessEngine, AlignedDryAndWetCancelAtTheNotchAndTheWetAloneKeepsItsLevel)
{
    // Two first-order stages at 1 kHz turn the phase by 180 degrees there.
    ParamSet p = Defaults();
    p[kStages] = 0;
    // Zero depth and zero spread hold every stage at kCenter, and zero feedback leaves a plain
    // allpass chain.
    p[kDepth] = 0.0f;
    p[kStageSpread] = 0.0f;
    p[kFeedback] = 0.0f;
    p[kCenter] = 1000.0f;
    EXPECT_LT(SettledSinePeak(p, 1000.0), 0.005f);  // Mix 50 %: a deep notch
    // Far below the notch the stages turn the phase only a little, so the 50 % blend stays close
    // to the input's 0.5 peak.
    EXPECT_NEAR(SettledSinePeak(p, 100.0), 0.5f, 0.02f);
    p[kWetSolo] = 1.0f;
    // An allpass keeps the level; only the gentle one-pole High Cut at 20 kHz shows.
    for (double hz : {100.0, 1000.0, 3000.0})
        EXPECT_NEAR(SettledSinePeak(p, hz), 0.5f, 0.01f) << hz;
}
