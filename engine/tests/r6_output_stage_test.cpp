// Output stage and meters measured from the output: exact meter maxima, a
// skipped output channel still counted, width, pan, wet solo and the bypass fade.
#include "engine/clamp_sample.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float PeakOf(const std::vector<float>& v)
{
    float peak = 0.0f;
    for (float x : v)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

ParamSet WetOnly()
{
    ParamSet p = Defaults();
    p[kMix] = 100.0f;
    p[kDucking] = 30.0f;
    p[kFeedback] = 60.0f;
    return p;
}

}  // namespace

TEST(R6OutputStage, MetersAreTheExactMaximaOfTheLastCall)
{
    // With Mix 100 %, unit Output Trim and no bypass, every output sample is the
    // shaped wet sample, so the output and wet peaks must agree to the bit.
    PhaserEngineHandle engine = PreparedEngine(WetOnly());
    Render(engine.get(), Noise(2048, 31, 0.6f), 512);
    Stereo in = Noise(700, 32, 0.6f);
    in.left[100] = 1000.0f;  // the input meter reads the clamped sample
    const Stereo out = Render(engine.get(), in, 700);
    const EngineMeters m = GetEngineMeters(engine.get());
    EXPECT_EQ(m.inputPeak, 64.0f);
    EXPECT_EQ(m.outputPeak, std::max(PeakOf(out.left), PeakOf(out.right)));
    EXPECT_EQ(m.wetPeak, m.outputPeak);
    EXPECT_GT(m.duckAmount, 0.0f);
    EXPECT_LE(m.duckAmount, 0.3f);  // duckLevel <= 1 times Ducking 30 %
}

TEST(R6OutputStage, PanFullyRightSilencesTheWetLeftAndASkippedOutputStillCounts)
{
    ParamSet p = WetOnly();
    p[kPan] = 100.0f;
    const Stereo in = Noise(1500, 33, 0.5f);
    PhaserEngineHandle both = PreparedEngine(p);
    const Stereo full = Render(both.get(), in, 1500);
    for (float x : full.left)
        ASSERT_EQ(x, 0.0f);
    ASSERT_GT(PeakOf(full.right), 0.0f);

    PhaserEngineHandle leftOnly = PreparedEngine(p);
    std::vector<float> outL(1500, 1.0f);
    const float* inputs[2] = {in.left.data(), in.right.data()};
    float* outputs[2] = {outL.data(), nullptr};
    ProcessEngine(leftOnly.get(), inputs, outputs, 1500, false);
    EXPECT_EQ(outL, full.left);
    // The right channel was computed but not written; its level still shows.
    EXPECT_EQ(GetEngineMeters(leftOnly.get()).outputPeak, PeakOf(full.right));
}

TEST(R6OutputStage, WidthZeroMakesTheWetPathMono)
{
    ParamSet p = WetOnly();
    p[kWidth] = 0.0f;
    PhaserEngineHandle engine = PreparedEngine(p);
    const Stereo out = Render(engine.get(), Noise(3000, 34, 0.5f), 256);
    EXPECT_GT(PeakOf(out.left), 0.0f);
    EXPECT_EQ(out.left, out.right);
}

TEST(R6OutputStage, WetSoloWithMixZeroGivesTheWetSignalOnly)
{
    ParamSet solo = Defaults();
    solo[kMix] = 0.0f;
    solo[kWetSolo] = 1.0f;
    ParamSet wet = Defaults();
    wet[kMix] = 100.0f;
    const Stereo in = Noise(3000, 35, 0.5f);
    PhaserEngineHandle a = PreparedEngine(solo);
    PhaserEngineHandle b = PreparedEngine(wet);
    const Stereo outA = Render(a.get(), in, 128);
    const Stereo outB = Render(b.get(), in, 128);
    EXPECT_EQ(outA.left, outB.left);
    EXPECT_EQ(outA.right, outB.right);
}

TEST(R6OutputStage, BypassParameterMovesLinearlyToTheAlignedDry)
{
    ParamSet p = Defaults();
    p[kMix] = 80.0f;
    p[kOutputTrim] = -6.0f;
    const Stereo lead = Noise(1000, 36, 0.5f);
    const Stereo in = Noise(2500, 37, 0.5f);
    PhaserEngineHandle fading = PreparedEngine(p);
    PhaserEngineHandle steady = PreparedEngine(p);
    Render(fading.get(), lead, 100);
    Render(steady.get(), lead, 100);
    ParamSet bypassed = p;
    bypassed[kBypass] = 1.0f;
    SetEngineParams(fading.get(), bypassed.data());
    const Stereo out = Render(fading.get(), in, 100);
    const Stereo processed = Render(steady.get(), in, 100);  // the wet path is the same in both
    for (int i = 0; i < 2500; ++i) {
        const double b = std::min(1.0, (i + 1) / 1920.0);
        const float dry = i < kLatencySamples ? lead.left[1000 + i - kLatencySamples] : in.left[i - kLatencySamples];
        const double want = processed.left[i] * (1.0 - b) + b * dry;
        ASSERT_NEAR(out.left[i], want, 1e-6) << i;
    }
}
