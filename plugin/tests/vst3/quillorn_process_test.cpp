/*
 * Drives the Quillorn plug-in through QuillornHost's Process calls and checks its audio path
 * against the phaser engine run on its own. The checks cover reported latency and tail, bus
 * layouts, chunking, disconnected or null outputs, deactivation, host bypass, automation and host
 * timing. ExpectedTail and ReferenceRender rebuild the plug-in's results from the same engine
 * functions, so each comparison is between like and like. Parameter changes, activation and tempo
 * persist between Process calls on one host. For that reason, the steps inside a test depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/phaser_engine.h"
#include "plugin/tests/vst3/quillorn_host.h"

namespace {

using vst3::ProcessContext;

// The tail rule: the engine's ring-out in seconds at the current settings, in
// samples rounded up.
vst3::uint32 ExpectedTail(Quillorn& plugin, double fs)
{
    // Reads the plug-in's present values, so the expectation follows any automation or preset
    // already applied. A tail of 0.00002 s at 48 kHz is 0.96 samples, which ceil turns into 1.
    const std::vector<float> values = CurrentValues(plugin);
    return static_cast<vst3::uint32>(std::ceil(TailSeconds(values.data(), fs) * fs));
}

// The engine run on its own the way the plug-in should drive it: prepared from the
// defaults on two channels, then per block the values, 120 BPM and 4/4, and the
// block in chunks of 512 frames.
Channels ReferenceRender(const Channels& stereoIn)
{
    PhaserEngineHandle engine;
    CreatePhaserEngine(engine);
    // This first call stands for the preparation from defaults. The call after SetSampleRate
    // stands for the per-block values, which here are still the defaults.
    SetEngineParams(engine.get(), kParamDefaults);
    SetSampleRate(engine.get(), 48000.0, 2);
    SetEngineParams(engine.get(), kParamDefaults);
    SetTempo(engine.get(), 120.0);
    SetTimeSignature(engine.get(), 4, 4);
    const int frames = static_cast<int>(stereoIn[0].size());
    Channels out(2, std::vector<float>(static_cast<size_t>(frames)));
    // The reference runs in chunks of 512 with a shorter last chunk, so 1000 frames run as 512
    // then 488. This splits the input exactly where the plug-in does, so any per-chunk state
    // matches.
    for (int offset = 0; offset < frames; offset += 512) {
        const int n = std::min(512, frames - offset);
        const float* in[2] = {stereoIn[0].data() + offset, stereoIn[1].data() + offset};
        float* o[2] = {out[0].data() + offset, out[1].data() + offset};
        ProcessEngine(engine.get(), in, o, n, false);
    }
    return out;
}

TEST(QuillornProcess, ReportsLatencyAndTheTailOfTheCurrentSettings)
{
    QuillornHost host;
    // The same 61 is the delay that the bypass test below expects on the dry signal.
    EXPECT_EQ(host.plugin().getLatencySamples(), 61u);
    EXPECT_EQ(host.plugin().getTailSamples(), ExpectedTail(host.plugin(), 48000.0));

    // Automated feedback lengthens the tail at once, before any audio runs.
    vst3::testing::ParameterChanges changes;
    // Normalized 0.99 only needs to map above 90 for the check below, so the exact feedback range
    // is not pinned here.
    changes.add(kFeedback, 0, 0.99);
    Channels out;
    // A zero-frame block still delivers the parameter changes, so the tail grows before any audio
    // runs.
    host.Process(TestSignal(2, 0), out, &changes);
    EXPECT_GT(host.plugin().GetParam(kFeedback)->Value(), 90.0);
    EXPECT_EQ(host.plugin().getTailSamples(), ExpectedTail(host.plugin(), 48000.0));

    QuillornHost fast({.sampleRate = 96000.0});
    EXPECT_EQ(fast.plugin().getTailSamples(), ExpectedTail(fast.plugin(), 96000.0));
    // A rate the engine cannot run at is taken as 48 kHz, and so is the tail.
    for (double rate : {std::numeric_limits<double>::quiet_NaN(), 0.0, 4000.0, 768000.0}) {
        QuillornHost odd({.sampleRate = rate});
        EXPECT_EQ(odd.plugin().getTailSamples(), ExpectedTail(odd.plugin(), 48000.0)) << rate;
    }
}

struct BusCase {
    int inputs;
    int outputs;
};

TEST(QuillornProcess, MonoAndStereoBusesRunTwoEngineChannels)
{
    const int frames = 1000;  // 512 + 488 inside the plug-in
    for (const BusCase c : {BusCase{1, 1}, BusCase{1, 2}, BusCase{2, 1}, BusCase{2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.inputs << " in, " << c.outputs << " out");
        QuillornHost host({.inputs = c.inputs, .outputs = c.outputs});
        const Channels in = TestSignal(c.inputs, frames);
        Channels out;
        host.Process(in, out);

        // A mono input goes to both engine channels, so the reference is fed the one channel
        // twice.
        const Channels stereoIn = c.inputs == 2 ? in : Channels{in[0], in[0]};
        const Channels expected = ReferenceRender(stereoIn);
        ASSERT_EQ(static_cast<int>(out.size()), c.outputs);
        for (int i = 0; i < frames; ++i) {
            if (c.outputs == 1) {
                // A mono output is the average of the two engine channels, compared exactly. The
                // multiply by 0.5f has to match the plug-in's float arithmetic bit for bit.
                ASSERT_EQ(out[0][i], (expected[0][i] + expected[1][i]) * 0.5f) << "frame " << i;
            } else {
                ASSERT_EQ(out[0][i], expected[0][i]) << "frame " << i;
                ASSERT_EQ(out[1][i], expected[1][i]) << "frame " << i;
            }
        }
        // The wet path is audible, not a copy of the input.
        EXPECT_NE(out[0][700], in[0][700]);
    }
}

TEST(QuillornProcess, LongBlocksRunInChunksOf512Frames)
{
    QuillornHost host;
    Channels in(2, std::vector<float>(1000, 0.1f));
    std::fill(in[0].begin(), in[0].begin() + 512, 0.9f);  // loud only in the first chunk
    Channels out;
    host.Process(in, out);
    // The meters describe the engine's last call: the 488 quiet frames.
    EXPECT_EQ(GetEngineMeters(host.plugin().Engine()).inputPeak, 0.1f);
}

TEST(QuillornProcess, WritesNothingWithoutConnectedOutputs)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    // Marks every output channel disconnected. ProcessBlock must then leave the 7.0 sentinel in
    // both buffers untouched.
    plugin.MarkChannelsConnected(ikit::kOutput, 0, plugin.ChannelCount(ikit::kOutput), false);
    const Channels in = TestSignal(2, 64);
    std::vector<float> left(64, 7.0f), right(64, 7.0f);
    // The const_cast is needed only because ProcessBlock takes non-const input pointers. The input
    // is not meant to be written.
    float* inputs[2] = {const_cast<float*>(in[0].data()), const_cast<float*>(in[1].data())};
    float* outputs[2] = {left.data(), right.data()};
    plugin.ProcessBlock(inputs, outputs, 64);
    EXPECT_EQ(left, std::vector<float>(64, 7.0f));
    EXPECT_EQ(right, std::vector<float>(64, 7.0f));

    float* missing[2] = {nullptr, nullptr};
    plugin.MarkChannelsConnected(ikit::kOutput, 0, 2, true);
    // Nothing is checked afterwards: the test passes if the call returns with the outputs
    // connected but null.
    plugin.ProcessBlock(inputs, missing, 64);  // must not write through null pointers
}

TEST(QuillornProcess, InactivePluginIsSilentAndLeavesTheEngineAlone)
{
    QuillornHost host;
    Channels out;
    host.Process(TestSignal(2, 256), out);
    // The meters taken before deactivation act as a fingerprint. If they are unchanged afterwards,
    // the engine did not run while the plug-in was inactive.
    const EngineMeters before = GetEngineMeters(host.plugin().Engine());
    ASSERT_GT(before.inputPeak, 0.0f);

    host.plugin().setActive(false);
    Channels loud(2, std::vector<float>(256, 0.9f));
    host.Process(loud, out);
    for (const auto& channel : out)
        EXPECT_EQ(channel, std::vector<float>(256, 0.0f));
    const EngineMeters after = GetEngineMeters(host.plugin().Engine());
    EXPECT_EQ(after.inputPeak, before.inputPeak);
    EXPECT_EQ(after.outputPeak, before.outputPeak);

    // Reactivation prepares the engine again and sound returns.
    host.plugin().setActive(true);
    host.Process(loud, out);
    EXPECT_NE(out[0][200], 0.0f);
}

TEST(QuillornProcess, HostBypassGivesTheInputDelayedBy61Samples)
{
    QuillornHost host;
    const Channels in = TestSignal(2, 1500);
    vst3::testing::ParameterChanges changes;
    // Bypass at offset 0 puts the whole block under host bypass. The Mix and Center points later
    // in the same block must not colour the dry signal.
    changes.add(ikit::kBypassParamId, 0, 1.0);
    changes.add(kMix, 0, 0.1);  // automation in the same block changes nothing
    changes.add(kMix, 700, 0.9);
    changes.add(kCenter, 300, 0.2);
    Channels out;
    host.Process(in, out, &changes);
    EXPECT_TRUE(host.plugin().HostBypass());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(out[c][i], i < 61 ? 0.0f : in[c][i - 61]) << "channel " << c << " frame " << i;

    changes.clear();
    // A normalized 0.5 counts as off, because HostBypass is expected false afterwards.
    changes.add(ikit::kBypassParamId, 0, 0.5);
    host.Process(in, out, &changes);
    EXPECT_FALSE(host.plugin().HostBypass());
}

TEST(QuillornProcess, HostAutomationTakesEachQueuesLastFinitePoint)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    vst3::testing::ParameterChanges changes;
    changes.add(kMix, 0, 0.2);
    changes.add(kMix, 100, 0.8);      // last point wins
    changes.add(kWetSolo, 0, 1.7);    // held to the range
    changes.add(kDepth, 0, 0.3);
    changes.add(kDepth, 10, nan);     // a non-finite last point is ignored
    changes.add(kDrive, 5, inf);
    changes.add(kStages, 0, 0.5);     // a list takes the nearest entry: 4 of 0..8
    // A program change sent as automation is not applied: PresetIndex stays as it was.
    changes.add(ikit::kPresetParamId, 0, 1.0);
    // Id 77 is not published, and it must leave every table value as before.
    changes.add(77, 0, 1.0);
    changes.addEmptyQueue(kFeedback);
    const std::vector<float> before = CurrentValues(plugin);
    const int presetBefore = plugin.PresetIndex();
    Channels out;
    host.Process(TestSignal(2, 32), out, &changes);

    std::vector<float> expected = before;
    // The last Mix point, 0.8 normalized, reads back as 80 in plain units.
    expected[kMix] = 80.0f;
    // The out-of-range 1.7 on WetSolo is held to its maximum of 1.
    expected[kWetSolo] = 1.0f;
    expected[kStages] = 4.0f;
    // Every value not overwritten above must be unchanged, Depth included: its last point is NaN,
    // so the earlier 0.3 is not used in its place either.
    EXPECT_EQ(CurrentValues(plugin), expected);
    EXPECT_EQ(plugin.PresetIndex(), presetBefore);
    EXPECT_FALSE(plugin.HostBypass());
}

struct ContextCase {
    const char* what;
    bool passContext;
    vst3::uint32 state;
    double tempo;
    int numerator;
    int denominator;
    double expectTempo;
    int expectNumerator;
    int expectDenominator;
};

TEST(QuillornProcess, SanitisesTheHostsTempoAndTimeSignature)
{
    constexpr vst3::uint32 kTempo = ProcessContext::kTempoValid;
    constexpr vst3::uint32 kSig = ProcessContext::kTimeSigValid;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row follows the one before it: invalid values keep the last accepted.
    const ContextCase cases[] = {
        {"no context at start", false, 0, 0.0, 0, 0, 120.0, 4, 4},
        {"valid", true, kTempo | kSig, 140.0, 7, 8, 140.0, 7, 8},
        {"zero tempo, 3/6", true, kTempo | kSig, 0.0, 3, 6, 140.0, 7, 8},
        {"NaN tempo, 0/4", true, kTempo | kSig, nan, 0, 4, 140.0, 7, 8},
        {"fast, 33/4", true, kTempo | kSig, 500.0, 33, 4, 300.0, 7, 8},
        {"slow, 3/64", true, kTempo | kSig, 10.0, 3, 64, 30.0, 7, 8},
        {"flags missing", true, 0, 90.0, 5, 4, 30.0, 7, 8},
        {"negative, 32/32", true, kTempo | kSig, -90.0, 32, 32, 30.0, 32, 32},
        {"1/1", true, kTempo | kSig, 97.5, 1, 1, 97.5, 1, 1},
        {"no context", false, 0, 0.0, 0, 0, 97.5, 1, 1},
    };
    QuillornHost host;
    Channels out;
    const Channels in = TestSignal(2, 16);
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh context for each row, so only the flags set in c.state mark its fields as valid.
        ProcessContext context{};
        context.state = c.state;
        context.tempo = c.tempo;
        context.timeSigNumerator = c.numerator;
        context.timeSigDenominator = c.denominator;
        // Passing nullptr stands for a host that sends no ProcessContext, which must keep the last
        // accepted timing.
        host.Process(in, out, nullptr, c.passContext ? &context : nullptr);
        const ikit::TimeInfo& time = host.plugin().GetTimeInfo();
        EXPECT_EQ(time.tempo, c.expectTempo);
        EXPECT_EQ(time.numerator, c.expectNumerator);
        EXPECT_EQ(time.denominator, c.expectDenominator);
    }
}

}  // namespace
