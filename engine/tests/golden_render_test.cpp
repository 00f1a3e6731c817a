// Checksums of whole renders, recorded from the plain sample-by-sample engine:
// any change of output bits (an optimisation that reorders arithmetic, a changed
// constant) shows here, on Windows and natively alike.
#include "engine_fixture.h"
#include "engine/wide_chains.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// 20 blocks of 480 frames make 9600 frames, 0.2 s at 48 kHz; kFrames is an exact multiple, so
// every block is full.
constexpr int kFrames = 9600;
constexpr int kBlock = 480;
// Block 8 starts at frame 3840, so each case renders with both parameter sets.
constexpr int kChangeBlock = 8;  // the second parameter set arrives here

enum class Input { Noise, Tone, NearDenormal };

Stereo MakeInput(Input kind)
{
    // Each noise input has its own seed. The near-denormal one stays within ±1e-37, just above the
    // smallest normal float, so processing quickly reaches denormal magnitudes.
    if (kind == Input::Noise)
        return Noise(kFrames, 99, 0.7f);
    if (kind == Input::NearDenormal)
        return Noise(kFrames, 98, 1e-37f);
    Stereo s{std::vector<float>(kFrames), std::vector<float>(kFrames)};
    for (int i = 0; i < kFrames; ++i) {
        const double t = i / 48000.0;
        s.left[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 220.0 * t));
        s.right[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 330.0 * t));
        // Four samples of 0.9 on both channels every 2400 samples (50 ms).
        if (i % 2400 < 4)
            s.left[i] = s.right[i] = 0.9f;  // bursts wake the envelope and ducking
    }
    return s;
}

uint64_t Checksum(const Stereo& s)
{
    // Each float's bit pattern is hashed, so +0 and -0 differ; left and right are folded in per
    // frame, so swapping the channels changes the result.
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the sample bits
    for (size_t i = 0; i < s.left.size(); ++i) {
        for (float v : {s.left[i], s.right[i]}) {
            h ^= std::bit_cast<uint32_t>(v);
            h *= 1099511628211ull;
        }
    }
    return h;
}

// A fixed scenario whose render must hash to checksum. first is applied before the rate is set, so
// it takes effect without a glide; second lands mid-render and goes through the usual ramps and
// crossfades.
struct GoldenCase {
    const char* name;
    std::function<void(ParamSet&)> first;
    std::function<void(ParamSet&)> second;  // applied on top of first at kChangeBlock
    Input input;
    int channels;
    uint64_t checksum;
};

// Shared by two cases: Dual Bank pushed to near-extreme drive, feedback and crossfeed, with
// smoothing, envelope and ducking active together.
void Heavy(ParamSet& p)
{
    p[kPhaserType] = kPhaserDualBank;
    p[kStages] = 8;
    p[kDrive] = 100.0f;
    p[kFeedback] = 95.0f;
    p[kCrossfeed] = 100.0f;
    p[kFeedbackTone] = -100.0f;
    p[kBankBalance] = 30.0f;
    p[kBankOffset] = -2.0f;
    p[kModulationSmoothing] = 50.0f;
    p[kEnvelopeAmount] = 80.0f;
    p[kDucking] = 60.0f;
}

// Each checksum belongs to the exact bits of its render; changing a setting, the input or the
// block layout of any case also changes its expected value.
const GoldenCase kCases[] = {
    {"defaults", [](ParamSet&) {}, [](ParamSet&) {}, Input::Noise, 2, 0xe4ed7343f40a4ef3ull},
    {"defaults tone", [](ParamSet&) {}, [](ParamSet&) {}, Input::Tone, 2, 0x2dbdb46bb92e870bull},
    {"defaults near denormal", [](ParamSet&) {}, [](ParamSet&) {}, Input::NearDenormal, 2, 0xd1072ca0488d95f3ull},
    {"jfet drive", [](ParamSet& p) { p[kDrive] = 70.0f; p[kFeedback] = 60.0f; p[kStages] = 4; },
     [](ParamSet& p) { p[kCenter] = 3000.0f; }, Input::Tone, 2, 0x88660905658c4d3cull},
    {"ota spread", [](ParamSet& p) { p[kPhaserType] = kPhaserOtaSweep; p[kStages] = 6; p[kFeedback] = -80.0f; p[kStageSpread] = 2.0f; },
     [](ParamSet& p) { p[kSkew] = 60.0f; }, Input::Noise, 2, 0xaf8c4c732c81fcb0ull},
    {"optical triangle", [](ParamSet& p) { p[kPhaserType] = kPhaserOpticalSweep; p[kStages] = 5; p[kRate] = 5.0f; p[kWaveform] = kWaveTriangle; p[kSkew] = 50.0f; },
     [](ParamSet& p) { p[kDepth] = 100.0f; }, Input::Noise, 2, 0x11b5937036db0332ull},
    {"heavy", Heavy, [](ParamSet& p) { p[kFeedback] = -95.0f; p[kCenter] = 200.0f; }, Input::Tone, 2, 0x2fd6bd2faf12d339ull},
    {"resonant random hold", [](ParamSet& p) { p[kPhaserType] = kPhaserResonant; p[kStages] = 5; p[kQ] = 8.0f; p[kWaveform] = kWaveRandomHold; p[kRate] = 8.0f; p[kModulationSmoothing] = 20.0f; },
     [](ParamSet& p) { p[kQ] = 0.5f; }, Input::Noise, 2, 0xb999e38bfd69bf6full},
    {"barberpole reverse", [](ParamSet& p) { p[kPhaserType] = kPhaserBarberpole; p[kStages] = 8; p[kDirection] = 1; p[kRate] = 2.0f; p[kWaveform] = kWaveSmoothRandom; },
     [](ParamSet& p) { p[kDirection] = 0; }, Input::Noise, 2, 0x8368c1e8d5da430dull},
    {"mono input routing", [](ParamSet& p) { p[kRouting] = kRoutingMonoInput; p[kWidth] = 0.0f; p[kPan] = -50.0f; p[kTone] = -70.0f; p[kLowCut] = 200.0f; p[kHighCut] = 3000.0f; },
     [](ParamSet& p) { p[kPan] = 80.0f; }, Input::Tone, 2, 0xdd7309b9a8f81db6ull},
    {"mid-side solo", [](ParamSet& p) { p[kRouting] = kRoutingMidSide; p[kWidth] = 200.0f; p[kMix] = 100.0f; p[kWetSolo] = 1; p[kTone] = 90.0f; },
     [](ParamSet& p) { p[kWetSolo] = 0; p[kInputTrim] = 12.0f; p[kOutputTrim] = -12.0f; }, Input::Noise, 2, 0xadbe8daace579813ull},
    {"tempo sync envelope", [](ParamSet& p) { p[kTempoSync] = 1; p[kNoteDivision] = 7; p[kStereoPhase] = -90.0f; p[kEnvelopeAmount] = -100.0f; p[kEnvelopeAttack] = 1.0f; },
     [](ParamSet& p) { p[kNoteDivision] = 12; p[kModulationHold] = 1; }, Input::Tone, 2, 0xe47d4cfd1ac1d3bull},
    {"structure change and bypass", [](ParamSet& p) { p[kFeedback] = 50.0f; },
     [](ParamSet& p) { p[kPhaserType] = kPhaserBarberpole; p[kStages] = 3; p[kBypass] = 1; }, Input::Noise, 2, 0x6d6fbcaa55ca9e1eull},
    {"dual bank routing crossfade", Heavy, [](ParamSet& p) { p[kRouting] = kRoutingMidSide; p[kBankBalance] = -60.0f; }, Input::Noise, 2, 0xaf6ede7ab9d14727ull},
    {"mono engine", [](ParamSet& p) { p[kPhaserType] = kPhaserResonant; },
     [](ParamSet& p) { p[kRouting] = kRoutingMidSide; }, Input::Tone, 1, 0x808bc296061729a0ull},
};

void ExpectChecksum(const GoldenCase& c, bool wide)
{
    ParamSet p = Defaults();
    c.first(p);
    PhaserEngineHandle engine = PreparedEngine(p, 48000.0, c.channels);
    // Fixed tempo and a 7/8 signature keep the tempo-synced case reproducible.
    SetTempo(engine.get(), 128.0);
    SetTimeSignature(engine.get(), 7, 8);
    const Stereo in = MakeInput(c.input);
    Stereo out{std::vector<float>(kFrames), std::vector<float>(kFrames)};
    for (int block = 0; block * kBlock < kFrames; ++block) {
        // The second set is applied between blocks, never inside one.
        if (block == kChangeBlock) {
            c.second(p);
            SetEngineParams(engine.get(), p.data());
        }
        const int start = block * kBlock;
        const float* inputs[2] = {in.left.data() + start, in.right.data() + start};
        float* outputs[2] = {out.left.data() + start, out.right.data() + start};
        ProcessEngine(engine.get(), inputs, outputs, kBlock, false);
    }
    // A mono engine's right output is not part of the recorded value, so it is zeroed before
    // hashing.
    if (c.channels == 1)
        out.right.assign(kFrames, 0.0f);
    // On failure the actual checksum is printed in the same form as the table entries.
    EXPECT_EQ(Checksum(out), c.checksum)
        << c.name << (wide ? "" : " (narrow)") << ": 0x" << std::hex << Checksum(out) << "ull";
}

}  // namespace

// Both roads of the Dual Bank chains: wide where the processor allows it, and narrow.
TEST(GoldenRender, WholeRendersKeepTheirChecksums)
{
    // Both passes are checked against the same table, so the wide chains must match the narrow
    // ones to the bit.
    for (bool wide : {true, false}) {
        EnableWideChains(wide);
        for (const GoldenCase& c : kCases)
            ExpectChecksum(c, wide);
    }
    // Leaves wide chains enabled after the test, whichever pass ran last.
    EnableWideChains(true);
}
