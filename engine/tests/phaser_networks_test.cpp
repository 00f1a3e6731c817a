/*
 * Checks the two-core phaser container against lone PhaserCore references. A structure change
 * accepted by FollowStructure starts a linear crossfade from the active core to the other one over
 * fadeLength samples, and further requests are refused until it ends. Each test drives the
 * networks and the reference cores with the same coefficient updates, every 16 input samples, and
 * the same sub-sample ticks, then compares the outputs either exactly or within a tolerance. The
 * tests cover a routing-only change that shares coefficients on both chain paths, an idle core
 * that is poisoned with NaN, and a randomized sweep that must keep every state finite and every
 * output bounded.
 */
#include "engine/phaser_networks.h"
#include "engine/wide_chains.h"
#include "engine/tests/network_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>

namespace {

// Sub-samples run at four times this rate, and every time value and coefficient update below uses
// kOversampled rather than kFs.
constexpr double kFs = 48000.0;
constexpr double kOversampled = 4.0 * kFs;
constexpr int kFadeLength = 1920;  // 0.04 s at 48 kHz

// One input sample's worth of oversampled values, laid out [channel][sub-sample] so that .v can be
// handed straight to RunNetworks.
struct SubSamples {
    double v[2][kSubSamples];
};

// A 1 kHz sine per channel (the right one a quarter turn later) at the oversampled rate.
SubSamples SineAt(int inputSample)
{
    SubSamples s{};
    for (int k = 0; k < kSubSamples; ++k) {
        // The time counts sub-samples across all input samples, so consecutive calls continue the
        // sine without a phase jump. For example, inputSample 2 with k 1 is sub-sample 2 *
        // kSubSamples + 1.
        const double t = (kSubSamples * inputSample + k) / kOversampled;
        s.v[0][k] = 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * t);
        s.v[1][k] = 0.5 * std::cos(2.0 * std::numbers::pi * 1000.0 * t);
    }
    return s;
}

// The fade length is set before the reset, and both cores start at the requested family, stage
// count and routing.
std::unique_ptr<PhaserNetworks> MakeNetworks(int family, int stages, int routing)
{
    auto networks = std::make_unique<PhaserNetworks>();
    networks->fadeLength = kFadeLength;
    ResetPhaserNetworks(*networks, family, stages, routing);
    return networks;
}

// The channels' LFO values and travel positions derived from one LFO value.
struct Modulation {
    double lfo[2];
    double barber[2];
};

Modulation ModulationFor(double lfo)
{
    // The right channel gets the negated LFO and a travel position a quarter further on. For
    // example, lfo 0.4 gives lfo {0.4, -0.4} and barber {0.4, 0.65}.
    return {{lfo, -lfo}, {lfo, lfo + 0.25}};
}

void UpdateNetworks(PhaserNetworks& networks, const SmoothedParams& p, double lfo)
{
    const Modulation m = ModulationFor(lfo);
    // Passes the same arguments, including 0.0, as UpdateReference does, so the networks and the
    // reference cores always see identical coefficient inputs.
    UpdateNetworkCoefficients(networks, p.data(), m.lfo, m.barber, 0.0, kOversampled);
}

void UpdateReference(PhaserCore& core, const SmoothedParams& p, double lfo)
{
    const Modulation m = ModulationFor(lfo);
    UpdateCoreCoefficients(core, p.data(), m.lfo, m.barber, 0.0, kOversampled);
}

// One input sample through a lone core.
void TickReference(PhaserCore& core, const SubSamples& in, const SmoothedParams& p, double out[2][kSubSamples])
{
    for (int k = 0; k < kSubSamples; ++k) {
        const double x[2] = {in.v[0][k], in.v[1][k]};
        double y[2];
        // The last argument is true only on the first sub-sample of each input sample. The tone
        // coefficient and gain 1.0 match the RunNetworks calls in these tests, so a lone core
        // computes what the active network should.
        TickCore(core, x, y, p.data(), ToneCoef(kOversampled), 1.0, k == 0);
        out[0][k] = y[0];
        out[1][k] = y[1];
    }
}

} // namespace

// The new structure fades in linearly over exactly the fade length while the old
// one keeps running underneath; a change asked for meanwhile waits its turn.
TEST(PhaserNetworks, StructureChangeCrossfadesOverExactlyTheFadeLength)
{
    SmoothedParams p = DefaultSmoothed();
    auto networks = MakeNetworks(kPhaserJfetSweep, 4, kRoutingStereo);
    // Asking for the structure already in place is not a change: the call returns false and no
    // fade starts.
    EXPECT_FALSE(FollowStructure(*networks, kPhaserJfetSweep, 4, kRoutingStereo));

    double wet[2][kSubSamples];
    double last[2] = {0.0, 0.0};
    double widestStep = 0.0;   // of the crossfaded output
    double naturalStep = 0.0;  // of the two networks on their own
    // Records the largest jump between consecutive sub-samples on either channel. previous carries
    // over between calls, so jumps across input-sample boundaries count as well.
    auto trackSteps = [](const double out[2][kSubSamples], double previous[2], double& step) {
        for (int k = 0; k < kSubSamples; ++k)
            for (int ch = 0; ch < 2; ++ch) {
                step = std::max(step, std::fabs(out[ch][k] - previous[ch]));
                previous[ch] = out[ch][k];
            }
    };

    int sample = 0;
    // The 800 warm-up samples let the first network settle, and the largest step seen here becomes
    // the baseline for the networks' natural step size.
    for (; sample < 800; ++sample) {
        if (sample % 16 == 0)
            UpdateNetworks(*networks, p, std::sin(sample * 0.001));
        RunNetworks(*networks, SineAt(sample).v, wet, p.data(), ToneCoef(kOversampled), 1.0);
        trackSteps(wet, last, widestStep);
    }
    naturalStep = widestStep;

    // The copy is taken before the change, so it holds exactly the state the fading network
    // continues from and can run alone as its reference.
    auto old = std::make_unique<PhaserCore>(networks->cores[networks->activeCore]);
    ASSERT_TRUE(FollowStructure(*networks, kPhaserResonant, 8, kRoutingStereo));
    EXPECT_EQ(networks->fadeRemaining, kFadeLength);
    // The new network must start from the same reset state as a freshly made core of the new
    // structure.
    auto fresh = MakeCore(kPhaserResonant, 8);
    // The old reference continues from the networks' last output, while the fresh one starts at
    // zero like a newly reset core.
    double oldLast[2] = {last[0], last[1]};
    double freshLast[2] = {0.0, 0.0};

    for (int n = 0; n < kFadeLength + 200; ++n, ++sample) {
        // Coefficients are due at once after the change, then every 16 samples.
        if (n % 16 == 0) {
            const double lfo = std::sin(sample * 0.001);
            UpdateNetworks(*networks, p, lfo);
            UpdateReference(*old, p, lfo);
            UpdateReference(*fresh, p, lfo);
        }
        if (n < kFadeLength) {
            // Every request made during the fade is refused; the same request is accepted once the
            // fade has ended.
            EXPECT_FALSE(FollowStructure(*networks, kPhaserBarberpole, 24, kRoutingMidSide));
        }
        const SubSamples in = SineAt(sample);
        double oldOut[2][kSubSamples];
        double freshOut[2][kSubSamples];
        TickReference(*old, in, p, oldOut);
        TickReference(*fresh, in, p, freshOut);
        RunNetworks(*networks, in.v, wet, p.data(), ToneCoef(kOversampled), 1.0);
        trackSteps(oldOut, oldLast, naturalStep);
        trackSteps(freshOut, freshLast, naturalStep);
        trackSteps(wet, last, widestStep);

        // The weight of the new network: n 0 gives 0 (all old), n 960 gives 0.5, and it stays at 1
        // after the fade.
        const double w = n < kFadeLength ? static_cast<double>(n) / kFadeLength : 1.0;
        for (int ch = 0; ch < 2; ++ch) {
            for (int k = 0; k < kSubSamples; ++k) {
                if (n < kFadeLength) {
                    // The blend is only required to match within 1e-12, but once the fade ends the
                    // new network alone must equal the fresh reference exactly.
                    ASSERT_NEAR(wet[ch][k], w * freshOut[ch][k] + (1.0 - w) * oldOut[ch][k], 1e-12) << n;
                } else {
                    ASSERT_EQ(wet[ch][k], freshOut[ch][k]) << n;
                }
            }
        }
    }
    // After kFadeLength + 200 samples the countdown has reached zero.
    EXPECT_EQ(networks->fadeRemaining, 0);
    // The weight moves by 1/1920 per sample: a step that much wider than the
    // networks' own would be a click.
    EXPECT_LT(widestStep, naturalStep + 2.0 / kFadeLength);
    EXPECT_TRUE(FollowStructure(*networks, kPhaserBarberpole, 24, kRoutingMidSide));
}

// A crossfade that only changes the routing works the coefficients and ramps out once
// for both networks; each network must still hold, and the blend sound, exactly what
// lone networks would (the fading one's own coefficients catch up at each update).
// A second change after the first crossfade has ended builds on the network that was
// left behind. Every first-order layout that shares, on both roads.
TEST(PhaserNetworks, RoutingCrossfadeSharesCoefficientsBitForBit)
{
    // Runs each layout on both chain paths, and leaves wide chains enabled at the end for the
    // tests that follow.
    struct Case { int family; int stages; };
    for (bool wide : {true, false}) {
        EnableWideChains(wide);
        for (const Case& c : {Case{kPhaserDualBank, 24}, Case{kPhaserJfetSweep, 6}, Case{kPhaserOtaSweep, 8}}) {
            SCOPED_TRACE(testing::Message() << (wide ? "wide" : "plain") << ", family " << c.family);
            SmoothedParams p = DefaultSmoothed();
            p[kPhaserType] = c.family;
            auto networks = MakeNetworks(c.family, c.stages, kRoutingStereo);
            auto old = MakeCore(c.family, c.stages, kRoutingStereo);
            std::unique_ptr<PhaserCore> fresh;
            bool shared = false;
            // 100 warm-up samples, then two changes spaced kFadeLength + 100 apart: sample 100
            // goes to mid-side and sample 2120 goes back to stereo. Each fade therefore ends 100
            // samples before the next change, 4140 samples in all.
            for (int sample = 0; sample < 100 + 2 * (kFadeLength + 100); ++sample) {
                const int since = sample - 100;
                if (since >= 0 && since % (kFadeLength + 100) == 0) {
                    const int routing = since == 0 ? kRoutingMidSide : kRoutingStereo;
                    ASSERT_TRUE(FollowStructure(*networks, c.family, c.stages, routing));
                    if (fresh != nullptr)
                        old = std::move(fresh);
                    fresh = MakeCore(c.family, c.stages, routing);
                }
                const double lfo = std::sin(sample * 0.003);
                // A change also forces an update off the 16-sample grid. For example, sample 100
                // (100 % 16 is 4) updates at once.
                if (sample % 16 == 0 || (since >= 0 && since % (kFadeLength + 100) == 0)) {
                    UpdateNetworks(*networks, p, lfo);
                    for (PhaserCore* core : {old.get(), fresh.get()}) {
                        if (core != nullptr)
                            UpdateReference(*core, p, lfo);
                    }
                    // Sharing has to be reported on at least one update per case, which is checked
                    // after the loop.
                    shared = shared || networks->coefficientsShared;
                }
                // Zeroed so that outFresh holds defined values even when there is no fresh core
                // yet.
                double outOld[2][kSubSamples] = {};
                double outFresh[2][kSubSamples] = {};
                TickReference(*old, SineAt(sample), p, outOld);
                if (fresh != nullptr)
                    TickReference(*fresh, SineAt(sample), p, outFresh);
                // Read before RunNetworks, so the weight reflects the count this sample uses: a
                // fadeRemaining of kFadeLength gives w 0.
                const bool fading = networks->fadeRemaining > 0;
                const double w = 1.0 - static_cast<double>(networks->fadeRemaining) / networks->fadeLength;
                double wet[2][kSubSamples];
                RunNetworks(*networks, SineAt(sample).v, wet, p.data(), ToneCoef(kOversampled), 1.0);
                for (int ch = 0; ch < 2; ++ch) {
                    for (int k = 0; k < kSubSamples; ++k) {
                        // Bit-for-bit agreement depends on the order of the floating-point
                        // operations, so the blend is written as fresh times w plus old times (1 -
                        // w).
                        const double expected = fresh == nullptr ? outOld[ch][k]
                                              : fading ? outFresh[ch][k] * w + outOld[ch][k] * (1.0 - w)
                                                       : outFresh[ch][k];
                        // Comparing bit patterns makes signed zeros count as differences too.
                        ASSERT_EQ(std::bit_cast<uint64_t>(wet[ch][k]), std::bit_cast<uint64_t>(expected))
                            << "sample " << sample << " channel " << ch << " sub-sample " << k;
                    }
                }
            }
            EXPECT_TRUE(shared);
        }
    }
    EnableWideChains(true);
}

// Outside a crossfade the idle network is neither run nor mixed in, whatever it holds.
TEST(PhaserNetworks, IdleNetworkNeverReachesTheOutput)
{
    SmoothedParams p = DefaultSmoothed();
    auto networks = MakeNetworks(kPhaserOtaSweep, 6, kRoutingMidSide);
    UpdateNetworks(*networks, p, 0.2);
    // The idle core is the fading one. Poisoning its feedback and stage memories with NaN means
    // any read of it would make the output NaN, and the exact comparison would then fail.
    PhaserCore& idle = networks->cores[networks->fadingCore];
    const double nan = std::nan("");
    idle.feedback[0] = idle.feedback[1] = nan;
    for (StageLanes& stage : idle.stage)
        std::fill(std::begin(stage.state), std::end(stage.state), nan);
    // Copied after the update, so the reference starts with the same coefficients and state as the
    // active core.
    auto reference = std::make_unique<PhaserCore>(networks->cores[networks->activeCore]);

    for (int sample = 0; sample < 200; ++sample) {
        const SubSamples in = SineAt(sample);
        double wet[2][kSubSamples];
        double expected[2][kSubSamples];
        RunNetworks(*networks, in.v, wet, p.data(), ToneCoef(kOversampled), 1.0);
        TickReference(*reference, in, p, expected);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < kSubSamples; ++k)
                ASSERT_EQ(wet[ch][k], expected[ch][k]);
    }
}

namespace {

// Every memory, coefficient and weight of a core: finite, coefficients inside +-1.
void ExpectSaneCore(const PhaserCore& core)
{
    // Any non-finite memory, target or step fails, as does an allpass coefficient of magnitude 1
    // or more. Such a coefficient would put the first-order allpass pole on or outside the unit
    // circle.
    for (const StageLanes& s : core.stage)
        for (int lane = 0; lane < kStageLanes; ++lane) {
            ASSERT_TRUE(std::isfinite(s.state[lane]) && std::isfinite(s.kTarget[lane]) && std::isfinite(s.kStep[lane]));
            ASSERT_LT(std::fabs(s.k[lane]), 1.0);
            ASSERT_TRUE(s.c[lane] >= 0.0 && s.c[lane] <= 1.0);
        }
    for (const auto& channel : core.section)
        for (const SecondOrderSection& s : channel) {
            ASSERT_TRUE(std::isfinite(s.inner.state) && std::isfinite(s.outerState));
            ASSERT_TRUE(std::isfinite(s.k1Target) && std::isfinite(s.k2Target));
            ASSERT_TRUE(std::isfinite(s.k1Step) && std::isfinite(s.k2Step));
            ASSERT_LT(std::fabs(s.inner.k), 1.0);
            ASSERT_LT(std::fabs(s.k2), 1.0);
        }
    for (int ch = 0; ch < 2; ++ch) {
        ASSERT_TRUE(std::isfinite(core.feedback[ch]) && std::isfinite(core.feedbackToneLp[ch]));
        for (double lag : core.opticalLag[ch])
            ASSERT_TRUE(std::isfinite(lag));
        for (double weight : core.barberWeight[ch])
            ASSERT_TRUE(weight >= 0.0 && weight <= 0.5);
    }
}

// A value drawn from lo..hi, landing on either end a third of the time.
double Draw(std::mt19937& random, double lo, double hi)
{
    // Two of the six equally likely picks return an end, so each end comes up one time in six.
    const int pick = std::uniform_int_distribution<int>(0, 5)(random);
    if (pick == 0)
        return lo;
    if (pick == 1)
        return hi;
    return std::uniform_real_distribution<double>(lo, hi)(random);
}

} // namespace

// Every family and stage count, with structure changes, random parameters at
// their extremes, travel jumps and hostile input, keeps every state and output sane.
TEST(PhaserNetworks, RandomSweepsWithExtremesStayFinite)
{
    // The fixed seed makes any failure reproducible.
    std::mt19937 random(2024);
    const double inf = std::numeric_limits<double>::infinity();
    const double wildInputs[] = {64.0, -64.0, 1e6, -inf, std::nan("")};
    const double wildPositions[] = {1e300, -1e300, inf, -inf, std::nan(""), 1e17, -3.5};
    const double rates[] = {8000.0, 44100.0, 48000.0, 96000.0, 384000.0};
    const int continuous[] = {kDepth, kCenter, kSweepRange, kFeedback, kDrive, kStageSpread, kQ,
                              kBankBalance, kBankOffset, kFeedbackTone, kCrossfeed};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int family = 0; family < kNumPhaserTypes; ++family) {
        for (int choice = 0; choice < kNumStageChoices; ++choice) {
            SCOPED_TRACE(testing::Message() << kPhaserTypeNames[family] << " " << kStageCounts[choice]);
            // Each family and stage case runs at one randomly chosen rate; the networks work at
            // four times that rate.
            const double fs = rates[std::uniform_int_distribution<int>(0, 4)(random)];
            auto networks = MakeNetworks(family, kStageCounts[choice], choice % kNumRoutings);
            // A 40-sample fade lets each structure request, made at samples 50, 150, 250 and 350,
            // finish well before the next one.
            networks->fadeLength = 40;
            SmoothedParams p = DefaultSmoothed();
            double position = 0.0;
            for (int sample = 0; sample < 400; ++sample) {
                if (sample % 16 == 0) {
                    for (int index : continuous)
                        p[index] = Draw(random, kParamMins[index], kParamMaxs[index]);
                    position += unit(random) * 3.0;
                    // Every 128 samples the travel position jumps to an extreme value. Adding
                    // choice to the index rotates through all seven values across cases.
                    if (sample % 128 == 0)
                        position = wildPositions[(sample / 128 + choice) % 7];
                    const double lfo[2] = {Draw(random, -1.0, 1.0), Draw(random, -1.0, 1.0)};
                    const double barber[2] = {position, -position};
                    UpdateNetworkCoefficients(*networks, p.data(), lfo, barber, unit(random), 4.0 * fs);
                }
                if (sample % 100 == 50) {
                    const int wanted = std::uniform_int_distribution<int>(0, kNumPhaserTypes - 1)(random);
                    // The result is ignored: a request may be refused or may ask for the structure
                    // already in place.
                    FollowStructure(*networks, wanted, kStageCounts[(choice + sample) % kNumStageChoices],
                                    sample % kNumRoutings);
                }
                double in[2][kSubSamples];
                for (auto& channel : in)
                    for (double& v : channel)
                        v = sample % 37 == 0 ? wildInputs[sample % 5] : 64.0 * unit(random);
                double wet[2][kSubSamples];
                // The input gain ranges over -24 to +24 dB.
                const double inputGain = std::pow(10.0, Draw(random, -24.0, 24.0) / 20.0);
                RunNetworks(*networks, in, wet, p.data(), ToneCoef(4.0 * fs), inputGain);
                for (auto& channel : wet)
                    for (double v : channel)
                        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 64.0 * std::numbers::sqrt2 + 1e-9) << v;
                // Every 50 samples both cores are inspected, including the idle one.
                if (sample % 50 == 49) {
                    ExpectSaneCore(networks->cores[0]);
                    ExpectSaneCore(networks->cores[1]);
                }
            }
        }
    }
}
