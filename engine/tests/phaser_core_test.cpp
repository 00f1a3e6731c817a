/*
 * Tests the phaser core's filter network by building cores with MakeCore, setting targets with
 * UpdateCore and running signals through RunCore. The rate passed is four times the sample rate,
 * so four frames of a Signal make one input sample. The tests measure stage or section centres
 * directly and compare whole outputs between families, routings and settings. They cover centre
 * placement, gliding, optical lag, bank selection, feedback paths, crossfeed, drive symmetry,
 * decay at extreme settings, feedback tone and the trim and drive shaping.
 */
#include "engine/phaser_core.h"
#include "engine/pair_math.h"
#include "engine/tests/allpass_measure.h"
#include "engine/tests/network_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Signal = std::vector<std::array<double, 2>>;

// Seeded, so every run gets the same noise. When rightToo is false the right channel is silent.
Signal Noise(size_t length, unsigned seed, bool rightToo = true)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    Signal s(length);
    for (auto& frame : s)
        frame = {noise(random), rightToo ? noise(random) : 0.0};
    return s;
}

// Walks the length of a, so b must be at least as long.
double MaxDifference(const Signal& a, const Signal& b)
{
    double d = 0.0;
    for (size_t n = 0; n < a.size(); ++n)
        for (int ch = 0; ch < 2; ++ch)
            d = std::max(d, std::fabs(a[n][ch] - b[n][ch]));
    return d;
}

// Where one element of a network should sit.
struct Centre {
    int channel;
    int bank;
    int index;
    double hz;
};

// Families from kPhaserResonant on in the enum keep sections instead of stage lattices, so this
// relies on that ordering.
double MeasuredCentre(const PhaserCore& core, const Centre& c, double rate)
{
    if (core.family >= kPhaserResonant)
        return MeasuredSectionCentre(core.section[c.channel][c.index], rate);
    return MeasuredStageCentre(StageLattice(core, c.channel, c.bank, c.index), rate);
}

struct CentreCase {
    const char* name;
    int family;
    int stages;
    double center;
    double depth;
    double sweepRange;
    double spread;
    double bankOffset;
    double lfo[2];
    double barberPosition;
    double envelopeOffset;
    double fs;
    std::vector<Centre> expected;
};

} // namespace

TEST(PhaserCore, StageCentresFollowCenterSpreadAndSweepRange)
{
    // Half the LFO is bent to tanh(0.7) / tanh(1.4) ≈ 0.68 of the full swing, instead of 0.5. With
    // a 2-octave range the full swing is one octave, as the next case shows, so the stage sits at
    // 1000 * 2^0.68.
    const double jfetHalfSwing = std::tanh(0.7) / std::tanh(1.4);
    // Worked spreads: JFET's 2 octaves put 2 stages at ±1 octave, 500 and 2000. OTA's 1.5 * 1.6 =
    // 2.4 octaves put 4 stages at ±0.4 and ±1.2, and optical's 1.8 octaves put them at ±0.9. An
    // envelope offset of 0.25 over a 4-octave range moves the sweep by one octave. The clamps give
    // 20000 Hz, 20 Hz and 0.45 * 44100 = 19845 Hz.
    const CentreCase cases[] = {
        {"JFET straddles the centre by the spread", kPhaserJfetSweep, 2, 1000, 0, 4, 2, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 500}, {0, 0, 1, 2000}, {1, 0, 1, 2000}}},
        {"JFET full swing moves the channels apart", kPhaserJfetSweep, 4, 1000, 100, 2, 0, 0, {1, -1}, 0, 0, 48000,
         {{0, 0, 0, 2000}, {0, 0, 3, 2000}, {1, 0, 0, 500}, {1, 0, 3, 500}}},
        {"JFET bends the LFO", kPhaserJfetSweep, 2, 1000, 100, 2, 0, 0, {0.5, 0}, 0, 0, 48000,
         {{0, 0, 0, 1000 * std::exp2(jfetHalfSwing)}, {1, 0, 0, 1000}}},
        {"OTA spreads 1.6 times wider", kPhaserOtaSweep, 4, 1000, 0, 4, 1.5, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 1000 * std::exp2(-1.2)}, {0, 0, 1, 1000 * std::exp2(-0.4)},
          {0, 0, 2, 1000 * std::exp2(0.4)}, {1, 0, 3, 1000 * std::exp2(1.2)}}},
        {"Optical spreads 1.8 times wider", kPhaserOpticalSweep, 2, 1000, 0, 4, 1, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 1000 * std::exp2(-0.9)}, {1, 0, 1, 1000 * std::exp2(0.9)}}},
        {"Dual Bank banks swing apart around the offset", kPhaserDualBank, 2, 1000, 100, 1, 0, 2, {0.5, 0.5}, 0, 0,
         48000, {{0, 0, 0, 1000 * std::exp2(-0.75)}, {0, 1, 1, 1000 * std::exp2(0.75)}}},
        {"Resonant with 2 stages ignores the spread", kPhaserResonant, 2, 1000, 0, 4, 4, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 1000}, {1, 0, 0, 1000}}},
        {"Resonant spreads its sections", kPhaserResonant, 8, 1000, 0, 4, 3, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 1000 * std::exp2(-1.5)}, {0, 0, 1, 1000 * std::exp2(-0.5)},
          {1, 0, 2, 1000 * std::exp2(0.5)}, {1, 0, 3, 1000 * std::exp2(1.5)}}},
        {"Barberpole grid at position 0", kPhaserBarberpole, 8, 1000, 100, 4, 0, 0, {0, 0}, 0, 0, 48000,
         {{0, 0, 0, 250}, {0, 0, 1, 500}, {0, 0, 2, 1000}, {1, 0, 3, 2000}}},
        {"Barberpole grid half a cell on", kPhaserBarberpole, 8, 1000, 100, 4, 0, 0, {0, 0}, 2.5, 0, 48000,
         {{0, 0, 0, 1000 * std::exp2(-1.5)}, {1, 0, 3, 1000 * std::exp2(1.5)}}},
        {"Barberpole span is at least half an octave", kPhaserBarberpole, 4, 1000, 100, 0, 0, 0, {0, 0}, 0, 0,
         48000, {{0, 0, 0, 1000 * std::exp2(-0.25)}, {0, 0, 1, 1000}}},
        {"Envelope offset moves the sweep", kPhaserJfetSweep, 2, 1000, 0, 4, 0, 0, {0, 0}, 0, 0.25, 48000,
         {{0, 0, 0, 2000}, {1, 0, 1, 2000}}},
        {"Envelope offset moves the Barberpole grid", kPhaserBarberpole, 8, 1000, 100, 4, 0, 0, {0, 0}, 0, -0.25,
         48000, {{0, 0, 1, 250}, {0, 0, 3, 1000}}},
        {"Centres stop at 20 kHz", kPhaserJfetSweep, 2, 12000, 100, 8, 0, 0, {1, 1}, 0, 0, 48000,
         {{0, 0, 0, 20000}}},
        {"Centres stop at 20 Hz", kPhaserOtaSweep, 2, 100, 100, 8, 0, 0, {-1, -1}, 0, 0, 48000,
         {{1, 0, 1, 20}}},
        {"Centres stop at 0.45 fs", kPhaserResonant, 2, 12000, 100, 8, 0, 0, {1, 1}, 0, 0, 44100,
         {{0, 0, 0, 19845}}},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmoothedParams p = DefaultSmoothed();
        p[kCenter] = c.center;
        p[kDepth] = c.depth;
        p[kSweepRange] = c.sweepRange;
        p[kStageSpread] = c.spread;
        p[kBankOffset] = c.bankOffset;
        // The core runs at four times the sample rate.
        const double rate = 4.0 * c.fs;
        auto core = MakeCore(c.family, c.stages);
        UpdateCore(*core, p, c.lfo[0], c.lfo[1], rate, c.barberPosition, c.envelopeOffset);
        // Allows a relative error of one part in a million.
        for (const Centre& e : c.expected)
            EXPECT_NEAR(MeasuredCentre(*core, e, rate), e.hz, 1e-6 * e.hz)
                << "channel " << e.channel << " bank " << e.bank << " index " << e.index;
    }
}

// After the first update each coefficient glides over the 16 input samples to
// the next update, so the centre moves steadily and lands on time.
TEST(PhaserCore, CentresGlideToTheirTargetsOverSixteenInputSamples)
{
    const double rate = 192000.0;
    SmoothedParams p = DefaultSmoothed();
    p[kDepth] = 0;
    p[kStageSpread] = 0;
    p[kCenter] = 1000;
    auto core = MakeCore(kPhaserJfetSweep, 2);
    // The first update sets the centre to 1000 at once, with no glide; the second only sets a
    // target of 2000.
    UpdateCore(*core, p, 0, 0, rate);
    p[kCenter] = 2000;
    UpdateCore(*core, p, 0, 0, rate);
    // Four frames at the core's rate make one input sample.
    const Signal silence(4);
    double previous = 1000.0;
    for (int sample = 1; sample <= 16; ++sample) {
        RunCore(*core, p, silence, rate);
        const double centre = MeasuredStageCentre(StageLattice(*core, 0, 0, 0), rate);
        if (sample < 16) {
            // Each input sample must move the centre by more than 10 Hz and keep it more than 10
            // Hz short of the target until the sixteenth, so the glide is steady and has no early
            // jump.
            EXPECT_GT(centre, previous + 10.0) << sample;
            EXPECT_LT(centre, 2000.0 - 10.0) << sample;
        } else {
            EXPECT_NEAR(centre, 2000.0, 2000.0 * 1e-6);
        }
        previous = centre;
    }
}

TEST(PhaserCore, OpticalCentresLagBehindRisingAndFallingTargets)
{
    const double fs = 48000.0;
    const double rate = 4.0 * fs;
    SmoothedParams p = DefaultSmoothed();
    p[kDepth] = 0;
    p[kStageSpread] = 0;
    p[kCenter] = 1000;
    auto core = MakeCore(kPhaserOpticalSweep, 2);
    UpdateCore(*core, p, 0, 0, rate);

    // 64 frames at four times fs are 16 input samples, the 16 in the formulas below.
    const Signal inputSamples(64);
    // Rising: 12 ms, stage 1 lags 8 % longer than stage 0.
    p[kCenter] = 2000;
    UpdateCore(*core, p, 0, 0, rate);
    RunCore(*core, p, inputSamples, rate);
    // One-pole approach with a 12 ms time constant: 16 / 576 ≈ 0.028, so the stage is near 2000 -
    // 972.6 ≈ 1027 Hz.
    const double rise0 = 2000 - 1000 * std::exp(-16 / (0.012 * fs));
    // Stage index 1, checked in channel 1, has a time constant 1.08 times longer and lags further
    // behind.
    const double rise1 = 2000 - 1000 * std::exp(-16 / (1.08 * 0.012 * fs));
    EXPECT_NEAR(MeasuredStageCentre(StageLattice(*core, 0, 0, 0), rate), rise0, 1e-6 * rise0);
    EXPECT_NEAR(MeasuredStageCentre(StageLattice(*core, 1, 0, 1), rate), rise1, 1e-6 * rise1);
    EXPECT_GT(rise0, rise1);

    // Falling: 90 ms.
    p[kCenter] = 500;
    UpdateCore(*core, p, 0, 0, rate);
    RunCore(*core, p, inputSamples, rate);
    // The fall starts from where the rise left stage 0, with a 90 ms time constant, 4320 samples
    // at 48 kHz.
    const double fall0 = 500 + (rise0 - 500) * std::exp(-16 / (0.09 * fs));
    EXPECT_NEAR(MeasuredStageCentre(StageLattice(*core, 0, 0, 0), rate), fall0, 1e-6 * fall0);
}

// At the ends of Bank Balance only one bank is heard, and each bank is a JFET
// ladder without drive half the Bank Offset below or above Center.
TEST(PhaserCore, DualBankBalanceSelectsEachBank)
{
    const double rate = 192000.0;
    struct Case {
        double balance;
        double bankOffset;
        double jfetOctaves;
    } cases[] = {{-100, 2, -1}, {100, 2, 1}, {0, 0, 0}, {-35, 0, 0}};
    SmoothedParams p = DefaultSmoothed();
    p[kDepth] = 0;
    p[kStageSpread] = 0.7;
    p[kFeedback] = 40;
    p[kFeedbackTone] = 30;
    p[kCrossfeed] = 20;
    const Signal in = Noise(3000, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        p[kBankBalance] = c.balance;
        p[kBankOffset] = c.bankOffset;
        auto dual = MakeCore(kPhaserDualBank, 6);
        UpdateCore(*dual, p, 0.3, -0.2, rate);
        SmoothedParams jfetParams = p;
        jfetParams[kCenter] = p[kCenter] * std::exp2(c.jfetOctaves);
        auto jfet = MakeCore(kPhaserJfetSweep, 6);
        UpdateCore(*jfet, jfetParams, 0.3, -0.2, rate);
        // 1e-9 allows for rounding differences between the two networks.
        EXPECT_LT(MaxDifference(RunCore(*dual, p, in, rate), RunCore(*jfet, jfetParams, in, rate)), 1e-9);
    }
}

// OTA outputs the end of its ladder but feeds back a blend with the middle: with
// the stages together it matches JFET until feedback is turned up.
TEST(PhaserCore, OtaFeedsBackFromTheMiddleOfItsLadder)
{
    const double rate = 192000.0;
    SmoothedParams p = DefaultSmoothed();
    p[kStageSpread] = 0;
    p[kDepth] = 0;
    const Signal in = Noise(2000, 9);
    for (double feedback : {0.0, 60.0}) {
        SCOPED_TRACE(feedback);
        p[kFeedback] = feedback;
        auto ota = MakeCore(kPhaserOtaSweep, 8);
        auto jfet = MakeCore(kPhaserJfetSweep, 8);
        UpdateCore(*ota, p, 0, 0, rate);
        UpdateCore(*jfet, p, 0, 0, rate);
        // With feedback at 0 the ladder taps are never used, so the outputs must match bit for
        // bit. At 60 % the blend with the middle must differ by more than 0.01.
        const double difference = MaxDifference(RunCore(*ota, p, in, rate), RunCore(*jfet, p, in, rate));
        if (feedback == 0.0)
            EXPECT_EQ(difference, 0.0);
        else
            EXPECT_GT(difference, 1e-2);
    }
}

// A network with the same filters in both channels and no crossfeed commutes
// with mid-side coding, and the mono routing feeds it the mean of the inputs.
TEST(PhaserCore, RoutingsAgreeOnSymmetricNetworks)
{
    const double rate = 192000.0;
    SmoothedParams p = DefaultSmoothed();
    p[kFeedback] = 60;
    p[kCrossfeed] = 0;
    const Signal in = Noise(2000, 5);
    Signal mean(in.size());
    // Both channels of mean get the average of the two inputs.
    for (size_t n = 0; n < in.size(); ++n)
        mean[n][0] = mean[n][1] = (in[n][0] + in[n][1]) / 2;
    for (int family = 0; family < kNumPhaserTypes; ++family) {
        SCOPED_TRACE(kPhaserTypeNames[family]);
        auto run = [&](int routing, const Signal& signal) {
            auto core = MakeCore(family, 8, routing);
            UpdateCore(*core, p, 0.4, 0.4, rate, 0.3);
            return RunCore(*core, p, signal, rate);
        };
        const Signal stereo = run(kRoutingStereo, in);
        // Mid-side coding and decoding add rounding, so agreement within 1e-9 is required.
        EXPECT_LT(MaxDifference(run(kRoutingMidSide, in), stereo), 1e-9);
        const Signal mono = run(kRoutingMonoInput, in);
        // The mono routing must give exactly the bits of a stereo network fed the mean.
        EXPECT_EQ(MaxDifference(mono, run(kRoutingStereo, mean)), 0.0);
    }
}

TEST(PhaserCore, CrossfeedCouplesTheChannelsThroughTheLoop)
{
    const double rate = 192000.0;
    Signal impulse(3000);
    // Only the left channel gets an impulse, so any energy on the right must come through the
    // loop.
    impulse[0][0] = 1.0;
    for (double crossfeed : {0.0, 50.0}) {
        for (double feedback : {0.0, 80.0}) {
            SCOPED_TRACE(testing::Message() << "crossfeed " << crossfeed << " feedback " << feedback);
            SmoothedParams p = DefaultSmoothed();
            p[kCrossfeed] = crossfeed;
            p[kFeedback] = feedback;
            auto core = MakeCore(kPhaserOtaSweep, 4);
            UpdateCore(*core, p, 0, 0, rate);
            double rightEnergy = 0.0;
            for (const auto& frame : RunCore(*core, p, impulse, rate))
                rightEnergy += frame[1] * frame[1];
            // The right channel may hear the left only when crossfeed and feedback are both on.
            if (crossfeed > 0 && feedback > 0)
                EXPECT_GT(rightEnergy, 1e-4);
            else
                EXPECT_EQ(rightEnergy, 0.0);
        }
    }
}

// Drive passes silence as silence; the JFET bias bends positive and negative
// halves differently while the other families stay symmetric.
TEST(PhaserCore, DriveIsAsymmetricOnlyForJfet)
{
    const double rate = 192000.0;
    SmoothedParams p = DefaultSmoothed();
    p[kDrive] = 100;
    p[kFeedback] = 0;
    for (int family = 0; family < kNumPhaserTypes; ++family) {
        SCOPED_TRACE(kPhaserTypeNames[family]);
        auto run = [&](double amplitude) {
            Signal in(400);
            for (size_t n = 0; n < in.size(); ++n)
                in[n] = {amplitude * std::sin(0.05 * n), 0.0};
            auto core = MakeCore(family, 4);
            UpdateCore(*core, p, 0, 0, rate, 0.3);
            return RunCore(*core, p, in, rate);
        };
        double asymmetry = 0.0;
        const Signal up = run(0.8);
        const Signal down = run(-0.8);
        for (size_t n = 0; n < up.size(); ++n)
            asymmetry = std::max(asymmetry, std::fabs(up[n][0] + down[n][0]));
        if (family == kPhaserJfetSweep)
            EXPECT_GT(asymmetry, 1e-3);
        else
            EXPECT_LT(asymmetry, 1e-12);
        // Silence in must give exact silence out, even with the JFET bias.
        EXPECT_EQ(MaxDifference(run(0.0), Signal(400)), 0.0);
    }
}

// The loop gain stays below one at every family and extreme setting: silence
// stays silence and an impulse dies away to nothing.
TEST(PhaserCore, ExtremeFeedbackDecaysInEveryFamily)
{
    const double rate = 192000.0;
    for (int family = 0; family < kNumPhaserTypes; ++family) {
        for (double feedback : {95.0, -95.0}) {
            for (double tone : {100.0, -100.0}) {
                SCOPED_TRACE(testing::Message() << kPhaserTypeNames[family] << " feedback " << feedback
                                                << " tone " << tone);
                SmoothedParams p = DefaultSmoothed();
                p[kFeedback] = feedback;
                p[kFeedbackTone] = tone;
                p[kCrossfeed] = 100;
                p[kDrive] = 100;
                p[kQ] = 12;
                p[kCenter] = 5000;
                p[kDepth] = 100;
                auto core = MakeCore(family, 8);
                UpdateCore(*core, p, 0.2, -0.6, rate, 0.4);
                // 260000 frames at 192 kHz give the impulse more than a second to die away.
                Signal in(260000);
                in[100] = {1.0, -1.0};
                const Signal out = RunCore(*core, p, in, rate);
                auto peak = [&](size_t from, size_t to) {
                    double level = 0.0;
                    for (size_t n = from; n < to; ++n)
                        level = std::max({level, std::fabs(out[n][0]), std::fabs(out[n][1])});
                    return level;
                };
                const double peakLevel = peak(100, 10000);
                // Nothing may come out before the impulse at frame 100.
                EXPECT_EQ(peak(0, 100), 0.0);
                // The impulse must actually reach the output, or the decay check below would prove
                // nothing.
                EXPECT_GT(peakLevel, 0.01);
                // Tiny memories are flushed, so the loop comes to rest instead of
                // circulating denormals.
                EXPECT_EQ(peak(out.size() - 20000, out.size()), 0.0);
            }
        }
    }
}

// Feedback Tone splits what circulates at 1 kHz: at -100 % only the lows feed
// back, at +100 % only the highs.
TEST(PhaserCore, FeedbackToneChoosesWhatCirculates)
{
    const double rate = 192000.0;
    // The output is measured from frame 30000 of 60000, after the loop has settled.
    auto steadyAmplitude = [&](double feedback, double tone, double hz) {
        SmoothedParams p = DefaultSmoothed();
        p[kDepth] = 0;
        p[kStageSpread] = 0;
        p[kCenter] = 1000;
        p[kFeedback] = feedback;
        p[kFeedbackTone] = tone;
        auto core = MakeCore(kPhaserJfetSweep, 2);
        UpdateCore(*core, p, 0, 0, rate);
        Signal in(60000);
        for (size_t n = 0; n < in.size(); ++n)
            in[n][0] = in[n][1] = std::sin(2.0 * std::numbers::pi * hz * n / rate);
        const Signal out = RunCore(*core, p, in, rate);
        double amplitude = 0.0;
        for (size_t n = 30000; n < out.size(); ++n)
            amplitude = std::max(amplitude, std::fabs(out[n][0]));
        return amplitude;
    };
    // How much 95 % feedback changes the level at a frequency.
    auto feedbackEffect = [&](double tone, double hz) {
        return std::fabs(steadyAmplitude(95, tone, hz) - steadyAmplitude(0, tone, hz));
    };
    const double low = 100.0;
    const double high = 15000.0;
    // With tone at 0 both test frequencies must change level by more than 0.5 under feedback.
    EXPECT_GT(feedbackEffect(0, low), 0.5);
    EXPECT_GT(feedbackEffect(0, high), 0.5);
    // At -100 % the highs keep less than a fifth of their feedback effect while the lows keep more
    // than half. The next two lines check the mirror case at +100 %.
    EXPECT_LT(feedbackEffect(-100, high), 0.2 * feedbackEffect(0, high));
    EXPECT_GT(feedbackEffect(-100, low), 0.5 * feedbackEffect(0, low));
    EXPECT_LT(feedbackEffect(100, low), 0.2 * feedbackEffect(0, low));
    EXPECT_GT(feedbackEffect(100, high), 0.5 * feedbackEffect(0, high));
}

// With every stage a pure delay the ladder hands back exactly what entered it:
// the input scaled by the trim gain, then by the drive gain, then bent by the
// drive curve (biased for JFET only), bit for bit.
TEST(PhaserCore, TrimThenDriveShapeWhatEntersTheLadder)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> sample(-1.5, 1.5);
    for (int family : {kPhaserJfetSweep, kPhaserOtaSweep}) {
        for (double drivePercent : {0.0, 37.0, 100.0}) {
            for (double trimDb : {0.0, -7.3, 11.0}) {
                SCOPED_TRACE(testing::Message() << kPhaserTypeNames[family] << " drive " << drivePercent
                                                << " trim " << trimDb);
                SmoothedParams p = DefaultSmoothed();
                p[kDrive] = drivePercent;
                p[kFeedback] = 0;
                // Decibels to gain, 10^(dB / 20). For example, -7.3 dB gives about 0.43 and 11 dB
                // about 3.55.
                const double gain = std::pow(10.0, trimDb * 0.05);
                auto core = MakeCore(family, 2);
                // A target of 0 applied at once, by the true argument, turns each stage into a
                // pure one-frame delay, as the comment above states.
                for (StageLanes& stage : core->stage)
                    for (int lane = 0; lane < kStageLanes; ++lane)
                        SetStageTarget(stage, lane, 0.0, true);
                const double d = drivePercent * 0.01;
                // g runs from 1 at no drive to 10 at full drive. Dividing by g keeps the slope at
                // zero input equal to the input gain.
                const double g = 9.0 * d + 1.0;
                // Subtracting Tanh(bias * g) makes zero input give exactly zero output despite the
                // bias. At d = 0.37, for example, the bias is 0.0444.
                const double bias = family == kPhaserJfetSweep ? 0.12 * d : 0.0;
                auto shaped = [&](double x) {
                    const double v = gain * x * (4.0 * d + 1.0);
                    // At zero drive no curve is applied and only the gains scale the input.
                    return d > 0.0 ? (Tanh((bias + v) * g) - Tanh(bias * g)) / g : v;
                };
                Signal in(64);
                for (auto& frame : in)
                    frame = {sample(random), sample(random)};
                const Signal out = RunCore(*core, p, in, 192000.0, gain);
                // The two stages delay by two frames, so the first two outputs hold the stages'
                // initial content and are skipped.
                for (size_t n = 2; n < in.size(); ++n)
                    for (int ch = 0; ch < 2; ++ch)
                        ASSERT_EQ(out[n][ch], shaped(in[n - 2][ch])) << n;
            }
        }
    }
}
