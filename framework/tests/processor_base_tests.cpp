/*
 * Tests IKitProcessor's host-buffer handling: channel records built from a channel-I/O string,
 * connection marks, float and double host buffers, and pass-through with a latency delay. A host
 * block longer than the prepared block size is run as several pieces. DoublingProcessor writes
 * twice its input and records each piece's length, so the tests see both the split and the data
 * path. PassProcessor keeps the base's own block processing. Each test follows the same order:
 * config, ApplyBlockSize, optionally CreateLatencyDelayLine, connection marks, attached buffers,
 * then a run call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/processor_base.h"
#include "framework/sample_convert.h"

namespace ikit {
namespace {

// channelIO lists input-output pairs such as "1-1 2-2", and latency is given in samples.
PluginConfig Config(const char* channelIO, int latency)
{
    PluginConfig config;
    config.channelIO = channelIO;
    config.latency = latency;
    return config;
}

// Doubles every input into its output and records the pieces it was given.
class DoublingProcessor : public IKitProcessor {
public:
    using IKitProcessor::IKitProcessor;
    bool SendMidiMessage(const MidiMessage&) override { return true; }
    // frames is the length of one piece, not of the host block. Input channel c feeds output
    // channel c, which holds for the 2-2 configs used with this class.
    void ProcessBlock(float** inputs, float** outputs, int frames) override
    {
        pieces.push_back(frames);
        for (int c = 0; c < ChannelCount(kOutput); ++c)
            for (int i = 0; i < frames; ++i)
                outputs[c][i] = 2.0f * inputs[c][i];
    }
    std::vector<int> pieces;
};

// Overrides no ProcessBlock, so runs go through the base's block processing, which leaves in-place
// buffers unchanged in these tests.
class PassProcessor : public IKitProcessor {
public:
    using IKitProcessor::IKitProcessor;
    bool SendMidiMessage(const MidiMessage&) override { return true; }
};

// The 0.1 step makes most values inexact in float, which the float-rounding check relies on.
std::vector<double> Ramp(int frames, double start)
{
    std::vector<double> v(frames);
    for (int i = 0; i < frames; ++i)
        v[i] = start + 0.1 * i;
    return v;
}

// Marks every input and output record as connected.
void ConnectAll(IKitProcessor& p)
{
    p.MarkChannelsConnected(kInput, 0, p.ChannelCount(kInput), true);
    p.MarkChannelsConnected(kOutput, 0, p.ChannelCount(kOutput), true);
}

TEST(ProcessorBase, RunsDoubleHostBuffersThroughFloatsInPiecesOfTheBlockSize)
{
    DoublingProcessor p(Config("2-2", 0));
    p.ApplyBlockSize(64);
    ConnectAll(p);
    constexpr int kFrames = 200;  // more than the prepared block size
    std::vector<double> in0 = Ramp(kFrames, 0.0), in1 = Ramp(kFrames, -7.0);
    std::vector<double> out0(kFrames, 9.0), out1(kFrames, 9.0);
    double* ins[] = {in0.data(), in1.data()};
    double* outs[] = {out0.data(), out1.data()};
    p.AttachHostDoubleBuffers(kInput, 0, 2, ins, kFrames);
    p.AttachHostDoubleBuffers(kOutput, 0, 2, outs, kFrames);
    // 200 frames with a block size of 64 run as three pieces of 64 and one of 200 - 192 = 8.
    p.RunProcessBlockDouble(kFrames);

    EXPECT_EQ(p.pieces, (std::vector<int>{64, 64, 64, 8}));
    for (int i = 0; i < kFrames; ++i) {
        // The plug-in saw 32-bit samples: the result is the float-rounded input.
        EXPECT_EQ(out0[i], 2.0 * static_cast<float>(in0[i])) << i;
        EXPECT_EQ(out1[i], 2.0 * static_cast<float>(in1[i])) << i;
    }
    // Shows the data really passed through float: doubling the unrounded double gives a different
    // value.
    EXPECT_NE(out0[1], 2.0 * in0[1]);
}

TEST(ProcessorBase, OversizeFloatBlockWithAnUnconnectedOutputStaysInsideTheScratch)
{
    DoublingProcessor p(Config("2-2", 0));
    p.ApplyBlockSize(32);
    ConnectAll(p);
    p.MarkChannelsConnected(kOutput, 1, 1, false);  // written into scratch
    constexpr int kFrames = 100;
    std::vector<float> in0(kFrames, 0.25f), in1(kFrames, 0.5f), out0(kFrames, 0.0f);
    float* ins[] = {in0.data(), in1.data()};
    // Only one host output is given. Channel 1 is unconnected, so its writes go to internal
    // storage and must stay inside it while 100 frames run as 32 + 32 + 32 + 4.
    float* outs[] = {out0.data()};
    p.AttachHostBuffers(kInput, 0, 2, ins);
    p.AttachHostBuffers(kOutput, 0, 2, outs);
    p.RunProcessBlock(kFrames);

    EXPECT_EQ(p.pieces, (std::vector<int>{32, 32, 32, 4}));
    // 2 × 0.25 = 0.5 on every frame of the connected output.
    EXPECT_TRUE(std::all_of(out0.begin(), out0.end(), [](float v) { return v == 0.5f; }));
}

TEST(ProcessorBase, UnconnectedInputReadsSilenceEvenAfterCarryingAudio)
{
    DoublingProcessor p(Config("2-2", 0));
    p.ApplyBlockSize(16);
    ConnectAll(p);
    std::vector<double> in0(16, 1.0), in1(16, 1.0), out0(16), out1(16);
    double* ins[] = {in0.data(), in1.data()};
    double* outs[] = {out0.data(), out1.data()};
    p.AttachHostDoubleBuffers(kInput, 0, 2, ins, 16);
    p.AttachHostDoubleBuffers(kOutput, 0, 2, outs, 16);
    p.RunProcessBlockDouble(16);  // input 1's scratch now holds audio

    // Disconnects both inputs, then reconnects only channel 0. Channel 1's internal buffer still
    // holds 1.0 samples from the first run, so a silent output 1 shows it was cleared.
    p.MarkChannelsConnected(kInput, 0, 2, false);
    p.MarkChannelsConnected(kInput, 0, 1, true);
    p.AttachHostDoubleBuffers(kInput, 0, 2, ins, 16);  // one buffer, consumed by channel 0
    p.RunProcessBlockDouble(16);
    EXPECT_EQ(p.ConnectedChannelCount(kInput), 1);
    EXPECT_TRUE(std::all_of(out0.begin(), out0.end(), [](double v) { return v == 2.0; }));
    EXPECT_TRUE(std::all_of(out1.begin(), out1.end(), [](double v) { return v == 0.0; }));
}

TEST(ProcessorBase, ZeroFramesWithNullBufferArraysIsSafe)
{
    // With 0 frames, every entry point must accept null buffer arrays, even with a delay line, and
    // must never call ProcessBlock.
    DoublingProcessor p(Config("2-2", 61));
    p.ApplyBlockSize(64);
    p.CreateLatencyDelayLine();
    ConnectAll(p);
    p.AttachHostBuffers(kInput, 0, 2, nullptr);
    p.AttachHostBuffers(kOutput, 0, 2, nullptr);
    p.RunProcessBlock(0);
    p.PassThroughDelayed(0);
    p.AttachHostDoubleBuffers(kInput, 0, 2, nullptr, 0);
    p.AttachHostDoubleBuffers(kOutput, 0, 2, nullptr, 0);
    p.RunProcessBlockDouble(0);
    p.PassThroughDelayedDouble(0);
    EXPECT_TRUE(p.pieces.empty());
}

TEST(ProcessorBase, DoubleBuffersWithoutABlockSizeGiveSilence)
{
    // No ApplyBlockSize is called, so no piece runs. The outputs are still written with zeros
    // instead of keeping their 5.0.
    DoublingProcessor p(Config("1-1", 0));
    ConnectAll(p);
    std::vector<double> in(8, 1.0), out(8, 5.0);
    double* ins[] = {in.data()};
    double* outs[] = {out.data()};
    p.AttachHostDoubleBuffers(kInput, 0, 1, ins, 8);
    p.AttachHostDoubleBuffers(kOutput, 0, 1, outs, 8);
    p.RunProcessBlockDouble(8);
    EXPECT_TRUE(p.pieces.empty());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](double v) { return v == 0.0; }));
}

TEST(SampleConvert, DoublesBeyondTheFloatRangeSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Values beyond float range, infinities included, saturate to ±FLT_MAX. -3.4e38 is in range
    // and converts as usual, and NaN stays NaN.
    const double in[] = {1e300, -1e300, inf, -inf, 0.1, -3.4e38};
    float out[6] = {};
    ConvertDoubleToFloat(in, out, 6);
    EXPECT_EQ(out[0], FLT_MAX);
    EXPECT_EQ(out[1], -FLT_MAX);
    EXPECT_EQ(out[2], FLT_MAX);
    EXPECT_EQ(out[3], -FLT_MAX);
    EXPECT_EQ(out[4], 0.1f);
    EXPECT_EQ(out[5], -3.4e38f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ConvertDoubleToFloat(&nan, out, 1);
    EXPECT_TRUE(std::isnan(out[0]));
}

// Bypass with latency: every channel present on both sides comes out exactly
// `latency` samples late, across host blocks and pieces, with in-place buffers.
TEST(ProcessorBase, DelayedPassThroughDelaysByTheLatency)
{
    // Neither 61 nor the 150-frame host block is a multiple of the 64-sample block size, so the
    // delay has to carry across both host blocks and pieces.
    constexpr int kLatency = 61, kBlock = 150, kBlocks = 3;
    PassProcessor p(Config("1-1 2-2", kLatency));
    p.ApplyBlockSize(64);
    p.CreateLatencyDelayLine();
    ConnectAll(p);
    std::vector<float> all0, all1, in0, in1;
    for (int b = 0; b < kBlocks; ++b) {
        std::vector<float> buf0(kBlock), buf1(kBlock);
        for (int i = 0; i < kBlock; ++i) {
            // Inputs start at 1, so a zero output can only be the delay line's initial silence.
            buf0[i] = static_cast<float>(b * kBlock + i + 1);
            buf1[i] = -buf0[i];
        }
        in0.insert(in0.end(), buf0.begin(), buf0.end());
        in1.insert(in1.end(), buf1.begin(), buf1.end());
        float* bufs[] = {buf0.data(), buf1.data()};
        p.AttachHostBuffers(kInput, 0, 2, bufs);
        p.AttachHostBuffers(kOutput, 0, 2, bufs);  // in place
        p.PassThroughDelayed(kBlock);
        all0.insert(all0.end(), buf0.begin(), buf0.end());
        all1.insert(all1.end(), buf1.begin(), buf1.end());
    }
    for (int i = 0; i < kBlock * kBlocks; ++i) {
        // The first 61 outputs are silent. After that, output i equals input i - 61, across block
        // boundaries.
        const float want0 = i < kLatency ? 0.0f : in0[i - kLatency];
        const float want1 = i < kLatency ? 0.0f : in1[i - kLatency];
        ASSERT_EQ(all0[i], want0) << i;
        ASSERT_EQ(all1[i], want1) << i;
    }
}

TEST(ProcessorBase, DelayedPassThroughOfDoublesSilencesExtraOutputs)
{
    // One input and two outputs. With a latency of 3, input 1..5 comes out as 0 0 0 1 2, and
    // output 1 has no matching input, so it is silenced.
    PassProcessor p(Config("1-2", 3));
    p.ApplyBlockSize(8);
    p.CreateLatencyDelayLine();
    ConnectAll(p);
    std::vector<double> in{1, 2, 3, 4, 5}, out0(5, 9.0), out1(5, 9.0);
    double* ins[] = {in.data()};
    double* outs[] = {out0.data(), out1.data()};
    p.AttachHostDoubleBuffers(kInput, 0, 1, ins, 5);
    p.AttachHostDoubleBuffers(kOutput, 0, 2, outs, 5);
    p.PassThroughDelayedDouble(5);
    EXPECT_EQ(out0, (std::vector<double>{0, 0, 0, 1, 2}));
    EXPECT_EQ(out1, (std::vector<double>(5, 0.0)));

    p.SetLatencySamples(1);  // restarts the line silent
    p.PassThroughDelayedDouble(5);
    // With latency 1 on a silent line, the output is 0 followed by 1..4. Nothing held from the
    // previous call comes back.
    EXPECT_EQ(out0, (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(ProcessorBase, PlainPassThroughCopiesInPlaceAndWithoutLatency)
{
    // With latency 0, both the base block run and the delayed pass-through must leave the shared
    // buffers exactly as they were.
    PassProcessor p(Config("2-2", 0));
    p.ApplyBlockSize(4);
    p.CreateLatencyDelayLine();
    ConnectAll(p);
    std::vector<float> a{1, 2, 3, 4, 5, 6}, b{-1, -2, -3, -4, -5, -6};
    float* bufs[] = {a.data(), b.data()};
    p.AttachHostBuffers(kInput, 0, 2, bufs);
    p.AttachHostBuffers(kOutput, 0, 2, bufs);
    p.RunProcessBlock(6);
    EXPECT_EQ(a, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    p.PassThroughDelayed(6);
    EXPECT_EQ(b, (std::vector<float>{-1, -2, -3, -4, -5, -6}));
}

TEST(ProcessorBase, BuildsChannelRecordsFromTheLargestConfiguration)
{
    // Records follow the largest pair, 2-2, and every channel starts unconnected.
    PassProcessor stereo(Config("1-1 2-2", 0));
    EXPECT_EQ(stereo.ChannelCount(kInput), 2);
    EXPECT_EQ(stereo.ChannelCount(kOutput), 2);
    EXPECT_EQ(stereo.ConnectedChannelCount(kInput), 0);
    stereo.MarkChannelsConnected(kInput, 1, INT_MAX, true);  // ranges are clipped to the records
    // Start -3 with count 4 reaches only up to channel 0, so output 1 stays unconnected.
    stereo.MarkChannelsConnected(kOutput, -3, 4, true);
    EXPECT_EQ(stereo.ConnectedChannelCount(kInput), 1);
    EXPECT_TRUE(stereo.IsChannelConnected(kInput, 1));
    EXPECT_TRUE(stereo.IsChannelConnected(kOutput, 0));
    EXPECT_FALSE(stereo.IsChannelConnected(kOutput, 1));
    const int two[] = {2};
    // The result is the index of the matching pair: 2-2 is the second pair, index 1.
    EXPECT_EQ(stereo.FindMatchingIOConfig(two, two), 1);

    // "*-*" creates no channel records, and the bus channel maximum reads -1.
    PassProcessor any(Config("*-*", 0));
    EXPECT_EQ(any.ChannelCount(kInput), 0);
    EXPECT_EQ(any.MaxBusChannels(kInput, 0), -1);

    HeapString name;
    PassProcessor sidechain(Config("2.2-2", 0));
    // Input bus 1 of "2.2-2" is expected to be named "Aux".
    sidechain.BusDisplayName(kInput, 1, 2, name);
    EXPECT_STREQ(name.Get(), "Aux");
}

TEST(ProcessorBase, SendMidiMessagesSendsAllAndReportsAnyFailure)
{
    // Counts each send, and fails any message whose status is 0.
    struct Picky : IKitProcessor {
        using IKitProcessor::IKitProcessor;
        bool SendMidiMessage(const MidiMessage& m) override
        {
            ++sent;
            return m.status != 0;
        }
        int sent = 0;
    } p(Config("2-2", 0));
    const MidiMessage messages[] = {{0, 0x90, 1, 1}, {1, 0, 0, 0}, {2, 0x80, 1, 0}};
    // The second message fails, but the third is still sent, so sent is 3 and the overall result
    // is false.
    EXPECT_FALSE(p.SendMidiMessages(messages));
    EXPECT_EQ(p.sent, 3);
    // The first message alone succeeds.
    EXPECT_TRUE(p.SendMidiMessages(std::span<const MidiMessage>(messages, 1)));
}

}  // namespace
}  // namespace ikit
