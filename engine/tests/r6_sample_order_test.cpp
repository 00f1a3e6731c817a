// The block path against a plain one-sample-at-a-time rendering of the same work:
// input, dry line, control tick, up-sampling, networks, wet filters, down-sampling,
// width, pan, ducking, switch ramps, mix, writing, meters and snapshot timing. Any
// reordering in the block path shows as different bits.
#include "engine/clamp_sample.h"
#include "engine/dry_delay.h"
#include "engine/engine_state.h"
#include "engine/oversampler.h"
#include "engine/wide_chains.h"
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Memories of the three one-pole wet filters, one per channel, kept across blocks; after each
// block the harsh-stream test compares the low-cut and tone entries bit for bit with the engine's
// wetFilters.
struct ScalarWetFilters {
    double lowCut[2] = {0.0, 0.0};
    double highCut[2] = {0.0, 0.0};
    double tone[2] = {0.0, 0.0};
};

// Running maxima over one block, started from zero in each comparison call and checked against
// GetEngineMeters, so the meters must hold the last call's peaks only.
struct Peaks {
    double input = 0.0, wet = 0.0, output = 0.0, duck = 0.0;
};

// One sample of every channel, in the order the engine documents.
void ReferenceSample(PhaserEngine& e, ScalarWetFilters& wf, const float* const* inputs, float* const* outputs,
                     int i, bool hostBypass, Peaks& peaks)
{
    // A null inputs array or a null channel pointer reads as silence, and every present sample is
    // clamped before use.
    float x[2];
    for (int j = 0; j < 2; ++j)
        x[j] = (inputs != nullptr && inputs[j] != nullptr) ? ClampSample(inputs[j][i]) : 0.0f;
    // A mono engine feeds its left input to both chains, and the outputs are averaged back into
    // one channel near the end.
    if (e.channels == 1)
        x[1] = x[0];
    // One level, the larger clamped magnitude of the two channels, feeds both the input meter and
    // the control tick.
    const float level = std::max(std::fabs(x[0]), std::fabs(x[1]));
    peaks.input = std::max<double>(peaks.input, level);
    float dry[2];
    for (int j = 0; j < 2; ++j)
        dry[j] = DelayDry(e.channel[j].dryDelay, e.channel[j].dryIndex, x[j]);
    // The control tick runs once per frame, after the dry delay and before up-sampling; moving it
    // shows up as different bits.
    TickControl(e, level);
    float sub[2][4];
    for (int j = 0; j < 2; ++j)
        UpsampleFourTimes(e.channel[j].upFir119, e.channel[j].upFir51, x[j], sub[j]);
    double in[2][kSubSamples];
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < kSubSamples; ++k)
            in[j][k] = sub[j][k];
    // Network output at the four-times rate; p below is read only after the networks have run.
    double m[2][kSubSamples];
    RunNetworks(e.networks, in, m, e.smoothed, e.toneCoef, e.inputGain);
    const double* p = e.smoothed;
    float wetSub[2][4];
    for (int k = 0; k < kSubSamples; ++k) {
        for (int j = 0; j < 2; ++j) {
            // Low cut keeps a one-pole low-pass in lc, and m - lc is the high-passed signal; the
            // high cut and tone stages are one-pole low-passes too, and each memory passes through
            // FlushTiny before it is stored.
            const double lc = FlushTiny((1 - e.lowCutCoef) * m[j][k] + e.lowCutCoef * wf.lowCut[j]);
            wf.lowCut[j] = lc;
            const double h = FlushTiny((m[j][k] - lc) * (1 - e.highCutCoef) + e.highCutCoef * wf.highCut[j]);
            wf.highCut[j] = h;
            const double t = FlushTiny((1 - e.toneCoef) * h + e.toneCoef * wf.tone[j]);
            wf.tone[j] = t;
            const double tone = p[kTone] * 0.01;
            // Both branches give h at tone 0. At Tone 40 %, y = 0.4(h - t) + 0.6h = h - 0.4t; at
            // -40 %, y = 0.6h + 0.4t.
            const double y = tone >= 0 ? (h - t) * tone + (1 - tone) * h : (tone + 1) * h - t * tone;
            // The guarded wet sub-sample is rounded to float before down-sampling.
            wetSub[j][k] = static_cast<float>(GuardSignal(y));
        }
    }
    double wet[2];
    for (int j = 0; j < 2; ++j)
        wet[j] = DownsampleFourTimes(e.channel[j].downFir35, e.channel[j].downFir79, e.channel[j].allpassState,
                                     wetSub[j]);
    // Mid/side width, skipped at exactly 1.0 so unit width leaves the bits untouched. At 150 % the
    // side grows by 1.5; at 0 both channels become the mid.
    const double wd = p[kWidth] * 0.01;
    if (wd != 1.0) {
        const double mid = (wet[0] + wet[1]) / 2;
        const double side = (wet[0] - wet[1]) / 2 * wd;
        wet[0] = mid + side;
        wet[1] = mid - side;
    }
    // Pan only scales the opposite side linearly: Pan -30 % multiplies the right by 0.7, and 100 %
    // zeroes the left.
    const double pan = p[kPan] * 0.01;
    if (pan > 0)
        wet[0] *= 1 - pan;
    if (pan < 0)
        wet[1] *= 1 + pan;
    // The duck meter reports this product, not the signal change; both channels get the same gain.
    const double dk = e.duckLevel * p[kDucking] * 0.01;
    peaks.duck = std::max(peaks.duck, dk);
    wet[0] *= 1 - dk;
    wet[1] *= 1 - dk;
    // The switch ramps step before they are read, so at 48 kHz the first frame after a bypass
    // change already uses 1/1920.
    AdvanceRamp(e.bypassRamp);
    AdvanceRamp(e.wetSoloRamp);
    const double byp = e.bypassRamp.current;
    const double solo = e.wetSoloRamp.current;
    // The wet meter sees the signal after width, pan and ducking, before mix and output gain.
    peaks.wet = std::max({peaks.wet, std::fabs(wet[0]), std::fabs(wet[1])});
    double out[2];
    for (int j = 0; j < 2; ++j) {
        // Host bypass writes only the delayed dry, yet the wet path, ramps and meters above have
        // already advanced.
        if (hostBypass) {
            out[j] = dry[j];
            continue;
        }
        // Dry/wet mix first, then a crossfade toward pure wet by the solo ramp, then output gain,
        // then the bypass crossfade to the dry, which gets no output gain. With solo 1 the mix
        // drops out.
        const double mix = p[kMix] * 0.01;
        out[j] = GuardSignal(((((1 - mix) * dry[j] + mix * wet[j]) * (1 - solo) + solo * wet[j]) * e.outputGain) *
                                 (1 - byp) + byp * dry[j]);
    }
    if (e.channels == 1)
        out[0] = (out[0] + out[1]) / 2;
    // The output meter counts every engine channel, written or not, on the value after rounding to
    // float.
    for (int j = 0; j < e.channels; ++j) {
        const float v = static_cast<float>(out[j]);
        if (outputs[j] != nullptr)
            outputs[j][i] = v;
        peaks.output = std::max<double>(peaks.output, std::fabs(v));
    }
    // The snapshot is published every sampleRate / 60 frames, at least 1: 800 at 48 kHz, 735 at
    // 44.1 kHz, 133 at 8 kHz. Host bypass does not stop the count.
    if (++e.sweepCounter == std::max(1, static_cast<int>(e.sampleRate / 60))) {
        e.sweepCounter = 0;
        PublishSweep(e);
    }
}

// memcmp compares bit patterns, so NaN and -0.0 outputs must match exactly, which == would not
// require.
void ExpectSameBits(const std::vector<float>& a, const std::vector<float>& b, const char* what, int block)
{
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0) << what << " block " << block;
}

// One block through the engine and the same frames one at a time through the
// reference: the outputs, meters and snapshot must agree to the bit.
void ExpectBlockMatchesReference(PhaserEngine& block, PhaserEngine& plain, ScalarWetFilters& filters,
                                 const float* const* inputs, float* const* ob, float* const* op,
                                 const Stereo& outBlock, const Stereo& outPlain, int frames, bool hostBypass,
                                 int b)
{
    // The engines are separate, so only the order of work inside each path can make them differ.
    ProcessEngine(&block, inputs, ob, frames, hostBypass);
    Peaks peaks;
    for (int i = 0; i < frames; ++i)
        ReferenceSample(plain, filters, inputs, op, i, hostBypass, peaks);
    ExpectSameBits(outBlock.left, outPlain.left, "left", b);
    ExpectSameBits(outBlock.right, outPlain.right, "right", b);
    const EngineMeters m = GetEngineMeters(&block);
    EXPECT_EQ(m.inputPeak, static_cast<float>(peaks.input)) << b;
    EXPECT_EQ(m.wetPeak, static_cast<float>(peaks.wet)) << b;
    EXPECT_EQ(m.outputPeak, static_cast<float>(peaks.output)) << b;
    EXPECT_EQ(m.duckAmount, static_cast<float>(peaks.duck)) << b;
    const SweepSnapshot sa = GetSweepSnapshot(&block);
    const SweepSnapshot sb = GetSweepSnapshot(&plain);
    ASSERT_EQ(std::memcmp(&sa, &sb, sizeof sa), 0) << "snapshot, block " << b;
}

}  // namespace

TEST(R6SampleOrder, BlockPathMatchesOneSampleAtATimeBitForBit)
{
    struct Case { double fs; int channels; };
    // Each case reseeds with 77, so all three see the same parameter and block-size sequence.
    for (const Case& c : {Case{48000.0, 2}, Case{44100.0, 1}, Case{8000.0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.fs << " Hz, " << c.channels << " channel(s)");
        std::mt19937 rng(77);
        ParamSet p = Defaults();
        // Non-default settings so ducking, envelope, tone, both cut filters, width above unity,
        // pan and trim all act.
        p[kDucking] = 50.0f;
        p[kEnvelopeAmount] = 40.0f;
        p[kModulationSmoothing] = 5.0f;
        p[kTone] = 40.0f;
        p[kLowCut] = 200.0f;
        p[kHighCut] = 5000.0f;
        p[kWidth] = 150.0f;
        p[kPan] = -30.0f;
        p[kMix] = 70.0f;
        p[kOutputTrim] = 3.0f;
        PhaserEngineHandle block = PreparedEngine(p, c.fs, c.channels);
        PhaserEngineHandle plain = PreparedEngine(p, c.fs, c.channels);
        ScalarWetFilters filters;
        for (int b = 0; b < 60; ++b) {
            // A new random value for a few parameters each block, structure changes included.
            for (int n = 0; n < 6; ++n) {
                // Any parameter may be drawn, switches included, uniformly within its range.
                const int i = static_cast<int>(rng() % kNumParams);
                p[i] = std::uniform_real_distribution<float>(kParamMins[i], kParamMaxs[i])(rng);
            }
            SetEngineParams(block.get(), p.data());
            SetEngineParams(plain.get(), p.data());
            // Blocks of 1 to 300 frames.
            const int frames = 1 + static_cast<int>(rng() % 300);
            // Host bypass on blocks 4, 13, 22 and every ninth after.
            const bool hostBypass = b % 9 == 4;
            const Stereo in = Noise(frames, 100 + b, b % 5 == 0 ? 3.0f : 0.5f);
            const float* inputs[2] = {in.left.data(), in.right.data()};
            Stereo outBlock{std::vector<float>(frames), std::vector<float>(frames)};
            Stereo outPlain = outBlock;
            float* ob[2] = {outBlock.left.data(), outBlock.right.data()};
            float* op[2] = {outPlain.left.data(), outPlain.right.data()};
            ExpectBlockMatchesReference(*block, *plain, filters, inputs, ob, op, outBlock, outPlain, frames,
                                        hostBypass, b);
        }
    }
}

// The same comparison through what a host may throw at the block path: block sizes
// around the chunk and vector widths, a mono engine, missing channel pointers, host
// bypass, silence long enough for every filter memory to reach the flush range,
// non-finite and huge input, tempo sync with every waveform and skew, parameters
// jumping every block, and a new rate (a reset) mid-stream; on both roads.
TEST(R6SampleOrder, HarshStreamsMatchOneSampleAtATimeBitForBit)
{
    // Sizes just around 64 and 128, plus tiny and long blocks.
    const int sizes[] = {1, 2, 3, 4, 5, 7, 63, 64, 65, 127, 128, 129, 300, 1000};
    const double rates[] = {48000.0, 44100.0, 96000.0, 8000.0};
    // Both chain settings run the same comparison; 490 restores true afterwards.
    for (bool wide : {true, false}) {
        EnableWideChains(wide);
        for (int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << (wide ? "wide" : "plain") << ", " << channels << " channel(s)");
            std::mt19937 rng(wide ? 5 : 6);
            ParamSet p = Defaults();
            p[kTempoSync] = 1.0f;
            PhaserEngineHandle block = PreparedEngine(p, 48000.0, channels);
            PhaserEngineHandle plain = PreparedEngine(p, 48000.0, channels);
            ScalarWetFilters filters;
            for (int b = 0; b < 70; ++b) {
                for (int n = 0; n < 4; ++n) {
                    const int i = static_cast<int>(rng() % kNumParams);
                    p[i] = std::uniform_real_distribution<float>(kParamMins[i], kParamMaxs[i])(rng);
                }
                if (b % 10 == 0) {
                    // Every ten blocks the next waveform is chosen and the skew redrawn.
                    p[kWaveform] = static_cast<float>(b / 10 % kNumWaveforms);
                    p[kSkew] = std::uniform_real_distribution<float>(kParamMins[kSkew], kParamMaxs[kSkew])(rng);
                }
                // Tempo 60 to 200 BPM in steps of 20.
                const double tempo = 60.0 + rng() % 8 * 20.0;
                for (PhaserEngine* e : {block.get(), plain.get()}) {
                    SetEngineParams(e, p.data());
                    SetTempo(e, tempo);
                    // The rate changes at blocks 22, 45 and 68, to 48000, 44100 and 96000 Hz.
                    if (b % 23 == 22)
                        SetSampleRate(e, rates[b / 23 % 4], channels);
                }
                if (b % 23 == 22)
                    filters = ScalarWetFilters{};
                // Blocks 8, 25, 42 and 59 are 24000 frames of zeros.
                const bool silence = b % 17 == 8;
                const int frames = silence ? 24000 : sizes[rng() % std::size(sizes)];
                Stereo in = Noise(frames, 300 + b, b % 5 == 0 ? 3.0f : 0.5f);
                for (int i = 0; i < frames; ++i) {
                    if (silence) {
                        in.left[i] = in.right[i] = 0.0f;
                    } else if (b % 7 == 3 && rng() % 5 == 0) {
                        const float wild[] = {std::numeric_limits<float>::quiet_NaN(),
                                              std::numeric_limits<float>::infinity(), -1e30f, -0.0f};
                        in.left[i] = wild[rng() % 4];
                        in.right[i] = wild[rng() % 4];
                    }
                }
                // A null left on b % 6 == 1, a null right on b % 6 == 2, and no inputs array at
                // all on b % 13 == 6.
                const float* channelsIn[2] = {b % 6 == 1 ? nullptr : in.left.data(),
                                              b % 6 == 2 ? nullptr : in.right.data()};
                const float* const* inputs = b % 13 == 6 ? nullptr : channelsIn;
                Stereo outBlock{std::vector<float>(frames), std::vector<float>(frames)};
                Stereo outPlain = outBlock;
                // Both sides skip the same output channel, so the unwritten vectors stay zero in
                // both and still compare equal.
                float* ob[2] = {b % 4 == 1 ? nullptr : outBlock.left.data(), b % 4 == 2 ? nullptr : outBlock.right.data()};
                float* op[2] = {b % 4 == 1 ? nullptr : outPlain.left.data(), b % 4 == 2 ? nullptr : outPlain.right.data()};
                const bool hostBypass = b % 9 == 4;
                ExpectBlockMatchesReference(*block, *plain, filters, inputs, ob, op, outBlock, outPlain, frames,
                                            hostBypass, b);
                for (int ch = 0; ch < 2; ++ch) {
                    // Bit casts catch a sign of zero or NaN payload that == would let through.
                    ASSERT_EQ(std::bit_cast<uint64_t>(block->wetFilters.lowCut[ch]), std::bit_cast<uint64_t>(filters.lowCut[ch]));
                    ASSERT_EQ(std::bit_cast<uint64_t>(block->wetFilters.tone[ch]), std::bit_cast<uint64_t>(filters.tone[ch]));
                }
            }
        }
    }
    // Later tests expect the wide chains on again.
    EnableWideChains(true);
}
