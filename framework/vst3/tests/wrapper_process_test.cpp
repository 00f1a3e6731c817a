// The process road as a host drives it: 32- and 64-bit buffers, parameter
// queues, bypass, bus activation and the host's transport.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "testing/parameter_changes.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kResultOk;
using vst3::testing::ParameterChanges;

// This frame count is both the host's block length and the maximum block size given to
// setupProcessing. Longer host blocks are therefore split into pieces of this size.
constexpr int kFrames = 64;

// Host-side buffers of one stereo input and one stereo output bus, in either
// sample size, with the input a ramp and the output full of a marker.
template <typename Sample>
struct HostBlock {
    // The marker is −7, while every input sample of the ramp is positive. An output sample that
    // still holds −7 after processing was never written.
    static constexpr Sample kMarker = Sample(-7);

    explicit HostBlock(int channels = 2, int frames = kFrames)
        : in(channels, std::vector<Sample>(frames)), out(channels, std::vector<Sample>(frames, kMarker))
    {
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < frames; ++i)
                in[c][i] = Sample((i + 1) * (c + 1)) / Sample(frames);
            // The pointer arrays point into the vectors' storage, and the vectors are never
            // resized afterwards, so the pointers stay valid.
            inPtr.push_back(in[c].data());
            outPtr.push_back(out[c].data());
        }
        inBus.numChannels = outBus.numChannels = channels;
        SetBuffers(inBus, inPtr.data());
        SetBuffers(outBus, outPtr.data());
        data.symbolicSampleSize = sizeof(Sample) == 8 ? vst3::kSample64 : vst3::kSample32;
        data.numSamples = frames;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
    }

    static void SetBuffers(vst3::AudioBusBuffers& bus, Sample** buffers)
    {
        // Only the field matching the sample size is set; the other stays null from the bus's
        // value-initialisation.
        if constexpr (sizeof(Sample) == 8)
            bus.channelBuffers64 = buffers;
        else
            bus.channelBuffers32 = buffers;
    }

    std::vector<std::vector<Sample>> in, out;
    std::vector<Sample*> inPtr, outPtr;
    vst3::AudioBusBuffers inBus{}, outBus{};
    vst3::ProcessData data{};
};

// The fixture's plug-in uses the default test options. Prepare can be called again mid-test to
// switch sample size or to reset processing.
class WrapperProcess : public ::testing::Test {
protected:
    void SetUp() override { Prepare(vst3::kSample32); }

    void Prepare(int sampleSize)
    {
        // setupProcessing comes before setActive and setProcessing, so each call reconfigures the
        // plug-in before it is started again.
        vst3::ProcessSetup setup{vst3::kRealtime, sampleSize, kFrames, 48000.0};
        ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
        plugin->setActive(true);
        plugin->setProcessing(true);
    }

    // One block carrying the given automation.
    template <typename Sample>
    void Run(HostBlock<Sample>& block, ParameterChanges* changes = nullptr)
    {
        block.data.inputParameterChanges = changes;
        ASSERT_EQ(plugin->process(block.data), kResultOk);
    }

    vst3::Ref<WrapperTestPlugin> plugin = MakeInitializedPlugin();
    vst3::Ref<ParameterChanges> changes = vst3::Ref<ParameterChanges>::adopt(new ParameterChanges());
};

// Every frame is compared with input × gain, within 1e-6. ASSERT_NEAR stops at the first mismatch
// but returns only from this helper; the test goes on.
template <typename Sample>
void ExpectGain(const HostBlock<Sample>& block, double gain)
{
    for (size_t c = 0; c < block.in.size(); ++c)
        for (size_t i = 0; i < block.in[c].size(); ++i)
            ASSERT_NEAR(block.out[c][i], block.in[c][i] * gain, 1e-6) << "channel " << c << " frame " << i;
}

TEST_F(WrapperProcess, BothSampleSizesCarryTheGainOfTheLastQueuePoint)
{
    for (int size : {vst3::kSample32, vst3::kSample64}) {
        Prepare(size);
        // The changes object is shared across loop passes, so the previous pass's points are
        // removed first.
        changes->clear();
        changes->add(kGain, 3, 1.0);
        // Normalized gain maps to plain values as twice the normalized value (0.25 → 0.5, 0.5 →
        // 1.0). Only the last point, at offset 40, sets the gain for the whole block.
        changes->add(kGain, 40, 0.25);  // gain 0.5 wins
        if (size == vst3::kSample32) {
            HostBlock<float> block;
            Run(block, changes.get());
            ExpectGain(block, 0.5);
        } else {
            HostBlock<double> block;
            Run(block, changes.get());
            ExpectGain(block, 0.5);
        }
        ASSERT_FALSE(plugin->changes.empty());
        EXPECT_EQ(plugin->changes.back().index, kGain);
        EXPECT_EQ(plugin->changes.back().source, kSourceHost);
        EXPECT_EQ(plugin->changes.back().offset, 40);
        plugin->changes.clear();
    }
}

TEST_F(WrapperProcess, UnreadableAndForeignPointsChangeNothing)
{
    changes->add(kGain, 0, 0.25);
    HostBlock<float> first;
    Run(first, changes.get());
    plugin->changes.clear();

    auto bad = vst3::Ref<ParameterChanges>::adopt(new ParameterChanges());
    bad->add(kGain, 5, 0.9);
    // A NaN last point makes the whole gain queue unusable, so the earlier 0.9 (gain 1.8) is not
    // applied either.
    bad->add(kGain, 9, std::numeric_limits<double>::quiet_NaN());  // the last point rules, and is unusable
    bad->add(kMode, 0, std::numeric_limits<double>::infinity());
    bad->addEmptyQueue(kEnabled);
    // The id kNumTestParams is one past the last test parameter. It, the preset id, the empty
    // queue and the infinite mode value are all expected to be ignored.
    bad->add(kNumTestParams, 0, 1.0);
    bad->add(kPresetParamId, 0, 1.0);
    bad->add(kMidiCCParamBase + 7, 0, 1.0);  // this plug-in takes no MIDI
    HostBlock<float> block;
    Run(block, bad.get());
    ExpectGain(block, 0.5);
    // Nothing from the bad queues is recorded: gain stays at the 0.5 set by the first block, and
    // mode stays at 0.
    EXPECT_TRUE(plugin->changes.empty());
    EXPECT_EQ(plugin->GetParam(kMode)->Value(), 0.0);
    EXPECT_TRUE(plugin->midiIn.empty());
}

TEST_F(WrapperProcess, OutOfRangePointsAreClamped)
{
    // A normalized 1.7 is clamped to 1.0, and 1.0 maps to the top gain of 2.0.
    changes->add(kGain, 0, 1.7);
    HostBlock<float> block;
    Run(block, changes.get());
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 2.0);
    ExpectGain(block, 2.0);
}

TEST_F(WrapperProcess, BypassAboveHalfPassesTheInputLateByTheLatency)
{
    changes->add(kGain, 0, 0.0);
    // Exactly 0.5 does not bypass; bypass needs a value strictly above half. With gain 0 the
    // output is silent.
    changes->add(kBypassParamId, 0, 0.5);
    HostBlock<float> block;
    Run(block, changes.get());
    EXPECT_FALSE(plugin->IsBypassed());
    ExpectGain(block, 0.0);

    changes->clear();
    changes->add(kBypassParamId, 0, 0.75);
    for (int size : {vst3::kSample32, vst3::kSample64}) {
        Prepare(size);  // a reset restarts the delay as well
        // The lambda is generic so one check serves both the float and double blocks.
        auto check = [&](auto& b) {
            Run(b, changes.get());
            EXPECT_TRUE(plugin->IsBypassed());
            for (size_t c = 0; c < 2; ++c)
                for (int i = 0; i < kFrames; ++i)
                    ASSERT_NEAR(b.out[c][i], i < 3 ? 0.0 : b.in[c][i - 3], 1e-6) << c << " " << i;
        };
        if (size == vst3::kSample32) {
            HostBlock<float> b;
            check(b);
        } else {
            HostBlock<double> b;
            check(b);
        }
    }
}

TEST_F(WrapperProcess, OutputsAreNeverLeftMarkedSilent)
{
    HostBlock<float> block;
    // Flags set by the host on the output are expected to read 0 after processing.
    block.outBus.silenceFlags = 3;
    Run(block);
    EXPECT_EQ(block.outBus.silenceFlags, 0u);
}

TEST_F(WrapperProcess, AnInactiveOutputBusIsLeftAlone)
{
    // With the output bus inactive, every output sample must still hold the marker.
    plugin->activateBus(vst3::kAudio, vst3::kOutput, 0, false);
    HostBlock<float> block;
    Run(block);
    for (const auto& channel : block.out)
        for (float sample : channel)
            ASSERT_EQ(sample, HostBlock<float>::kMarker);
}

TEST_F(WrapperProcess, MonoBusesAndMissingInputs)
{
    vst3::SpeakerArrangement mono = vst3::kArrangementMono;
    // The bus arrangement changes only after processing and activation are stopped; Prepare then
    // restarts both.
    plugin->setProcessing(false);
    plugin->setActive(false);
    ASSERT_EQ(plugin->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    Prepare(vst3::kSample32);
    HostBlock<float> block(1);
    Run(block);
    // At the default gain of 1.0, the mono output equals the mono input.
    ExpectGain(block, 1.0);
    EXPECT_EQ(plugin->ConnectedChannelCount(kOutput), 1);

    // No input bus at all: the plug-in reads silence, never a stale buffer.
    HostBlock<float> silent(1);
    silent.data.numInputs = 0;
    silent.data.inputs = nullptr;
    Run(silent);
    for (float sample : silent.out[0])
        ASSERT_EQ(sample, 0.0f);
}

TEST(WrapperSideChain, TheSecondInputBusConnectsOnlyWhileTheHostHasItActive)
{
    TestPluginOptions options;
    // The layout "2.2-2" gives two stereo inputs and one stereo output. The second input is an aux
    // bus whose flags are 0, so it is not active by default.
    options.channelIO = "2.2-2";
    auto plugin = MakeInitializedPlugin(options);
    ASSERT_EQ(plugin->getBusCount(vst3::kAudio, vst3::kInput), 2);
    vst3::BusInfo aux{};
    ASSERT_EQ(plugin->getBusInfo(vst3::kAudio, vst3::kInput, 1, aux), kResultOk);
    EXPECT_EQ(aux.busType, vst3::kAux);
    EXPECT_EQ(aux.flags, 0u);

    // A main bus of four channels and a side chain of two.
    HostBlock<float> main(4), side(2);
    // The array copies the two bus structs, but their channel pointers still point into the main
    // and side vectors.
    vst3::AudioBusBuffers inputs[] = {main.inBus, side.inBus};
    main.data.numInputs = 2;
    main.data.inputs = inputs;
    ASSERT_EQ(plugin->process(main.data), kResultOk);
    // The main buffers hold four channels, yet the connected input count moves between 2 and 4
    // only as the aux bus is activated and deactivated.
    EXPECT_EQ(plugin->ConnectedChannelCount(kInput), 2);

    plugin->activateBus(vst3::kAudio, vst3::kInput, 1, true);
    ASSERT_EQ(plugin->process(main.data), kResultOk);
    EXPECT_EQ(plugin->ConnectedChannelCount(kInput), 4);

    plugin->activateBus(vst3::kAudio, vst3::kInput, 1, false);
    ASSERT_EQ(plugin->process(main.data), kResultOk);
    EXPECT_EQ(plugin->ConnectedChannelCount(kInput), 2);
}

TEST_F(WrapperProcess, LongBlocksArePiecedAndEmptyOnesOnlyCarryAutomation)
{
    // 3 × 64 + 5 = 197 frames arrive in one host block. The test expects the plug-in to see them
    // as pieces of 64, 64, 64 and 5.
    HostBlock<double> block(2, 3 * kFrames + 5);
    Prepare(vst3::kSample64);
    plugin->blockFrames.clear();
    Run(block);
    EXPECT_EQ(plugin->blockFrames, (std::vector<int>{kFrames, kFrames, kFrames, 5}));
    ExpectGain(block, 1.0);

    HostBlock<float> empty(2, 0);
    empty.data.numSamples = 0;
    changes->add(kGain, 0, 0.25);
    Prepare(vst3::kSample32);
    plugin->blockFrames.clear();
    // A zero-frame block runs no audio pieces, but its automation still applies: 0.25 becomes gain
    // 0.5.
    Run(empty, changes.get());
    EXPECT_TRUE(plugin->blockFrames.empty());
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 0.5);
}

TEST_F(WrapperProcess, TheHostContextFillsTheTimeInfoAndIsKeptWhenMissing)
{
    vst3::ProcessContext context{};
    // The state flags decide the result. Playing makes transportRunning true, cycle active makes
    // loopEnabled true, and the valid flags let tempo and musical time through.
    context.state = vst3::ProcessContext::kPlaying | vst3::ProcessContext::kCycleActive |
                    vst3::ProcessContext::kProjectTimeMusicValid | vst3::ProcessContext::kTempoValid;
    context.tempo = 140.0;
    context.projectTimeSamples = 48000;
    context.projectTimeMusic = 4.0;
    context.barPositionMusic = 4.0;
    context.cycleStartMusic = 0.0;
    context.cycleEndMusic = 16.0;
    context.timeSigNumerator = 7;
    context.timeSigDenominator = 8;
    HostBlock<float> block;
    block.data.processContext = &context;
    // Offline mode is read per block. It is on here and off again in the next block, which has a
    // realtime mode.
    block.data.processMode = vst3::kOffline;
    Run(block);
    const TimeInfo& info = plugin->GetTimeInfo();
    EXPECT_EQ(info.tempo, 140.0);
    EXPECT_EQ(info.samplePos, 48000.0);
    EXPECT_EQ(info.ppqPos, 4.0);
    EXPECT_EQ(info.cycleEnd, 16.0);
    EXPECT_EQ(info.numerator, 7);
    EXPECT_EQ(info.denominator, 8);
    EXPECT_TRUE(info.transportRunning);
    EXPECT_TRUE(info.loopEnabled);
    EXPECT_TRUE(plugin->IsRenderingOffline());

    HostBlock<float> next;
    next.data.processMode = vst3::kRealtime;
    // This block has no context, so the time info from the previous block is kept: tempo 140,
    // numerator 7.
    Run(next);
    EXPECT_EQ(plugin->GetTimeInfo().tempo, 140.0);
    EXPECT_EQ(plugin->GetTimeInfo().numerator, 7);
    EXPECT_FALSE(plugin->IsRenderingOffline());

    context.state = 0;
    HostBlock<float> stopped;
    stopped.data.processContext = &context;
    Run(stopped);
    // With every state flag cleared, samplePos reads −1 and transport is stopped, even though
    // projectTimeSamples still holds 48000.
    EXPECT_EQ(plugin->GetTimeInfo().samplePos, -1.0);
    EXPECT_FALSE(plugin->GetTimeInfo().transportRunning);
}

}  // namespace
}  // namespace ikit::testing
