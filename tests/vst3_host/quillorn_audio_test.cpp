// QUILLORN's audio road as hosts drive it: every rate and sample size, the
// reported latency and the aligned host bypass, automation, block sizes that
// change from call to call, parameter flushes without audio, silence flags,
// two instances at once and processing on a thread of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host_test/module_fixture.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using QuillornAudioTest = host::ModuleFixture;

// Automation a host might send: the rate and mix moving, the family switched
// half-way, a point that is not a number, and an id that is not published.
void Automate(int64 start, int32 frames, doubles::ParameterChanges& changes)
{
    // The start frame is divided by 48000 at every rate under test, so the automation curve over
    // frames is the same in each round.
    const double t = static_cast<double>(start) / 48000.0;
    changes.add(kRate, 0, 0.2 + 0.1 * std::sin(t));
    // The Mix point sits on the block's last frame, or on frame 0 for blocks of one frame or none,
    // so the offset always stays inside the block.
    changes.add(kMix, frames > 1 ? frames - 1 : 0, 0.5 + 0.4 * std::cos(3 * t));
    // The family switches once the block start reaches frame 48000.
    changes.add(kPhaserType, 0, start < 48000 ? 0.0 : 1.0);
    changes.add(kFeedback, 0, std::nan(""));
    changes.add(0x7777, 0, 0.5);
}

// How far the output strays from the input delayed by the latency, relative
// to the input's level: near 0 for a plug-in that only passes its input on.
double WetShare(const Stereo& output, const Stereo& input)
{
    double difference = 0, level = 0;
    // Starts at kLatency so that output frame i is compared with input frame i - kLatency; output
    // 61 meets input 0.
    for (size_t i = kLatency; i < input.frames(); ++i) {
        const double inLeft = input.left[i - kLatency], inRight = input.right[i - kLatency];
        const double left = output.left[i] - inLeft, right = output.right[i] - inRight;
        difference += left * left + right * right;
        level += inLeft * inLeft + inRight * inRight;
    }
    // The square root of the error energy over the input energy. 0.1 means the difference carries
    // about 1% of the input's energy.
    return std::sqrt(difference / level);
}

TEST_F(QuillornAudioTest, ProcessesEveryRateAndSampleSizeWithLatency61AndAnAlignedHostBypass)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    const Stereo input = Noise(2 * 48000);
    // Six rounds on one instance: each sample size at each rate, started and stopped every time.
    for (int32 size : {kSample32, kSample64}) {
        for (double rate : {44100.0, 48000.0, 96000.0}) {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, sample size " << size);
            ASSERT_TRUE(plugin->start(rate, size, kMaxBlock));
            EXPECT_EQ(plugin->processor()->getLatencySamples(), kLatency);
            // The host lifts the bypass left on by the previous round.
            const host::Rendered processed = plugin->render(
                input, {kMaxBlock, 100, 1, 313, 64}, [](int64 start, int32 frames, doubles::ParameterChanges& c) {
                    if (start == 0) c.add(kBypassId, 0, 0.0);
                    Automate(start, frames, c);
                });
            EXPECT_TRUE(processed.allResultsOk);
            // The plug-in must not write into the host's input buffers.
            EXPECT_TRUE(processed.inputsUntouched);
            EXPECT_TRUE(AllFinite(processed.output));
            EXPECT_GT(WetShare(processed.output, input), 0.1) << "the phaser must be heard";

            // Host bypass on from the first block of a fresh activation: the
            // input delayed by the latency, sample for sample, under automation too.
            plugin->stop();
            // A fresh start, so the bypassed render begins from a new activation with bypass on
            // from its first block.
            ASSERT_TRUE(plugin->start(rate, size, kMaxBlock));
            const host::Rendered bypassed =
                plugin->render(input, {kMaxBlock, 7, 200}, [](int64 start, int32 frames, doubles::ParameterChanges& c) {
                    c.add(kBypassId, 0, 1.0);
                    Automate(start, frames, c);
                });
            for (size_t i = 0; i < input.frames(); ++i) {
                // The first kLatency frames are zero; after that, the input shifted by kLatency.
                const double expectLeft = i < kLatency ? 0.0 : input.left[i - kLatency];
                const double expectRight = i < kLatency ? 0.0 : input.right[i - kLatency];
                ASSERT_EQ(bypassed.output.left[i], expectLeft) << i;
                ASSERT_EQ(bypassed.output.right[i], expectRight) << i;
            }
            plugin->stop();
        }
    }
}

TEST_F(QuillornAudioTest, BlockSizesThatChangeFromCallToCallGiveTheSameSound)
{
    const Stereo input = Noise(48000);
    // The patterns include one-frame blocks, odd sizes and zero-frame blocks. Every pattern must
    // give exactly the sound of the first, so the result cannot depend on how the host cuts the
    // audio.
    std::vector<std::vector<int32>> patterns = {{kMaxBlock}, {1, 2, 3, 511, 512, 17}, {64}, {0, 480, 0, 32}};
    std::vector<Stereo> outputs;
    for (const auto& blocks : patterns) {
        auto plugin = MakePlugin(factory.get());
        ASSERT_TRUE(plugin);
        ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
        outputs.push_back(plugin->render(input, blocks).output);
    }
    ASSERT_GT(WetShare(outputs[0], input), 0.1) << "silence would match itself";
    for (size_t k = 1; k < outputs.size(); ++k) {
        EXPECT_EQ(outputs[k].left, outputs[0].left) << "pattern " << k;
        EXPECT_EQ(outputs[k].right, outputs[0].right) << "pattern " << k;
    }
}

TEST_F(QuillornAudioTest, BlocksLargerThanAnnouncedAndProcessingWithoutSetUpAreHandled)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    // Announces a maximum block of 64, then sends blocks of 1000 and 3000 frames.
    ASSERT_TRUE(plugin->start(48000, kSample64, 64));
    const Stereo input = Noise(4096);
    const host::Rendered r = plugin->render(
        input, {1000, 3000}, [](int64, int32, doubles::ParameterChanges& c) { c.add(kBypassId, 0, 1.0); });
    EXPECT_TRUE(r.allResultsOk);
    // With bypass on, the right channel from kLatency onward must be the delayed input, even in
    // the oversized blocks.
    for (size_t i = kLatency; i < input.frames(); ++i) ASSERT_EQ(r.output.right[i], input.right[i - kLatency]) << i;

    // Some hosts activate and process before any set-up.
    auto unprepared = MakePlugin(factory.get());
    ASSERT_TRUE(unprepared);
    // Activated without the set-up start performs, so the plug-in must cope without a prepared
    // sample rate or block size.
    ASSERT_EQ(unprepared->component()->setActive(1), kResultOk);
    const host::Rendered first = unprepared->render(Noise(2048), {kMaxBlock});
    EXPECT_TRUE(first.allResultsOk);
    EXPECT_TRUE(AllFinite(first.output));
    unprepared->component()->setActive(0);
}

TEST_F(QuillornAudioTest, ParameterFlushWithoutAudioIsTakenAndNullBuffersAreNotTouched)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
    const std::vector<uint8> before = plugin->saveState();
    auto changes = Ref<doubles::ParameterChanges>::adopt(new doubles::ParameterChanges());
    changes->add(kMix, 0, 1.0);
    changes->add(kBypassId, 0, 1.0);
    // Zero frames with null buffers: only the parameter changes are delivered.
    EXPECT_EQ(plugin->processBlock(nullptr, 2, nullptr, 2, 0, changes.get(), nullptr), kResultOk);
    void* none[2] = {nullptr, nullptr};
    EXPECT_EQ(plugin->processBlock(none, 2, none, 2, 0, nullptr, nullptr), kResultOk);
    // No input buses and null output channels at zero frames must still return kResultOk.
    EXPECT_EQ(plugin->processBlock(nullptr, 0, none, 2, 0, nullptr, nullptr), kResultOk);
    // Audio frames with no buses at all, as some hosts send while scanning.
    ProcessData bare{};
    bare.symbolicSampleSize = kSample32;
    bare.numSamples = 256;
    EXPECT_EQ(plugin->processor()->process(bare), kResultOk);
    const std::vector<uint8> after = plugin->saveState();
    ASSERT_EQ(after.size(), 344u);
    // The state differs because Mix and the bypass were taken during the audio-less flush.
    EXPECT_NE(after, before);
    const auto decoded = DecodeStateStream(after);
    ASSERT_TRUE(decoded);
    // Normalized 1.0 on Mix is stored as 100.
    EXPECT_EQ(decoded->record.currentValues[kMix], 100.0f);
    EXPECT_TRUE(decoded->hostBypass);
}

TEST_F(QuillornAudioTest, SilentInputFlaggedSilentStillLetsTheTailRingOut)
{
    float values[kNumParams];
    std::copy(kParamDefaults, kParamDefaults + kNumParams, values);
    // High feedback so that something is still ringing once the noise stops.
    values[kFeedback] = 90;
    auto plugin = MakePlugin(factory.get(), StateBytes(values));
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
    // Primes the phaser with noise so there is a tail to ring out.
    plugin->render(Noise(4800), {kMaxBlock});

    std::vector<float> silentIn[2] = {std::vector<float>(256), std::vector<float>(256)};
    // The 9.0 sentinel must be overwritten: the check below allows only magnitudes under 8.
    std::vector<float> out[2] = {std::vector<float>(256, 9.0f), std::vector<float>(256, 9.0f)};
    void* ins[2] = {silentIn[0].data(), silentIn[1].data()};
    void* outs[2] = {out[0].data(), out[1].data()};
    // Silence flags 0x3 set bits 0 and 1, marking both input channels silent.
    AudioBusBuffers in{2, 0x3, {reinterpret_cast<Sample32**>(ins)}};
    AudioBusBuffers outBus{2, 0, {reinterpret_cast<Sample32**>(outs)}};
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = 256;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &outBus;
    ASSERT_EQ(plugin->processor()->process(data), kResultOk);
    double energy = 0;
    for (int c = 0; c < 2; ++c)
        for (float v : out[c]) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LT(std::fabs(v), 8.0f);
            energy += static_cast<double>(v) * v;
        }
    EXPECT_GT(energy, 0.0) << "the tail must not be cut because the input is flagged silent";
    // A channel the plug-in calls silent must really be silent.
    for (int c = 0; c < 2; ++c) {
        // Only the channels the plug-in flags silent are checked for exact zeros.
        if ((outBus.silenceFlags & (uint64{1} << c)) == 0) continue;
        for (float v : out[c]) ASSERT_EQ(v, 0.0f);
    }
}

TEST_F(QuillornAudioTest, TwoInstancesAtOnceRunIndependently)
{
    float busy[kNumParams];
    std::copy(kParamDefaults, kParamDefaults + kNumParams, busy);
    busy[kPhaserType] = kPhaserBarberpole;
    busy[kFeedback] = -80;
    busy[kRate] = 5;
    const Stereo input = Noise(24000);
    // Renders one setting on an instance of its own, as the reference for the interleaved run
    // below.
    auto solo = [&](const std::vector<uint8>& state) {
        auto plugin = MakePlugin(factory.get(), state);
        EXPECT_TRUE(plugin && plugin->start(48000, kSample32, kMaxBlock));
        return plugin->render(input, {kMaxBlock}).output;
    };
    const Stereo soloA = solo(StateBytes(busy));
    const Stereo soloB = solo(StateBytes(kParamDefaults));

    auto a = MakePlugin(factory.get(), StateBytes(busy));
    auto b = MakePlugin(factory.get(), StateBytes(kParamDefaults));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->start(48000, kSample32, kMaxBlock));
    ASSERT_TRUE(b->start(48000, kSample32, kMaxBlock));
    Stereo outA = Stereo::sized(input.frames()), outB = Stereo::sized(input.frames());
    // Alternates a and b block by block. Each must then produce exactly its solo output, so
    // nothing is shared between the instances.
    for (size_t start = 0; start < input.frames(); start += kMaxBlock) {
        Stereo piece = Stereo::sized(std::min<size_t>(kMaxBlock, input.frames() - start));
        for (size_t i = 0; i < piece.frames(); ++i) {
            piece.left[i] = input.left[start + i];
            piece.right[i] = input.right[start + i];
        }
        const Stereo fromA = a->render(piece, {kMaxBlock}).output;
        const Stereo fromB = b->render(piece, {kMaxBlock}).output;
        for (size_t i = 0; i < piece.frames(); ++i) {
            outA.left[start + i] = fromA.left[i];
            outA.right[start + i] = fromA.right[i];
            outB.left[start + i] = fromB.left[i];
            outB.right[start + i] = fromB.right[i];
        }
    }
    ASSERT_NE(soloA.left, soloB.left) << "the two settings must sound different";
    EXPECT_EQ(outA.left, soloA.left);
    EXPECT_EQ(outA.right, soloA.right);
    EXPECT_EQ(outB.left, soloB.left);
    EXPECT_EQ(outB.right, soloB.right);
}

TEST_F(QuillornAudioTest, InstancesCreatedOnTwoThreadsAtOnceAreCompleteAndAlike)
{
    std::unique_ptr<HostedPlugin> made[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t)
        threads[t] = std::thread([&, t] { made[t] = std::make_unique<HostedPlugin>(factory.get(), ClassId()); });
    for (auto& thread : threads) thread.join();
    const Stereo input = Noise(9600);
    Stereo outputs[2];
    for (int t = 0; t < 2; ++t) {
        ASSERT_TRUE(made[t]->valid());
        ASSERT_EQ(made[t]->initialize(), kResultOk);
        // Both instances must publish the full table plus the host's bypass.
        ASSERT_EQ(made[t]->controller()->getParameterCount(), kNumParams + 1);
        ASSERT_TRUE(made[t]->start(48000, kSample32, kMaxBlock));
        outputs[t] = made[t]->render(input, {kMaxBlock}).output;
    }
    // Both use the default settings, so their outputs must be identical.
    EXPECT_EQ(outputs[0].left, outputs[1].left);
    // No references may remain once everything is released.
    for (auto& plugin : made) EXPECT_EQ(plugin->releaseAll(), 0u);
}

TEST_F(QuillornAudioTest, AnAudioThreadProcessesThousandsOfBlocksWhileAnotherTogglesProcessing)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(48000, kSample32, 128));
    std::atomic<bool> done{false};
    std::atomic<bool> allFinite{true};
    std::thread audio([&] {
        const Stereo input = Noise(128);
        for (int i = 0; i < 5000; ++i) {
            const host::Rendered r = plugin->render(
                input, {128}, [i](int64, int32, doubles::ParameterChanges& c) { c.add(kRate, 0, (i % 100) / 100.0); });
            if (!AllFinite(r.output) || !r.allResultsOk) allFinite = false;
        }
        done = true;
    });
    // The main thread keeps toggling processing off and on until the audio thread finishes. Every
    // block must still succeed with finite output.
    while (!done) {
        plugin->processor()->setProcessing(0);
        plugin->processor()->setProcessing(1);
    }
    audio.join();
    EXPECT_TRUE(allFinite);
    plugin->stop();
    EXPECT_EQ(plugin->releaseAll(), 0u);
}

TEST_F(QuillornAudioTest, MonoInAndOutIsAcceptedAndProcessed)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    SpeakerArrangement mono = kArrangementMono, stereo = kArrangementStereo, quad = 0xF;
    // The arrangement named quad is refused, and so is mono in with stereo out. Only mono on both
    // sides is accepted.
    EXPECT_EQ(plugin->processor()->setBusArrangements(&quad, 1, &quad, 1), kResultFalse);
    EXPECT_EQ(plugin->processor()->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
    ASSERT_EQ(plugin->processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
    std::vector<float> in(kMaxBlock, 0.25f), out(kMaxBlock, 9.0f);
    void* ins[1] = {in.data()};
    void* outs[1] = {out.data()};
    // Every block rewrites the same out buffer, so only the tenth block's contents are checked.
    for (int block = 0; block < 10; ++block)
        ASSERT_EQ(plugin->processBlock(ins, 1, outs, 1, kMaxBlock, nullptr, nullptr), kResultOk);
    for (float v : out) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 2.0f);
    // A non-zero last sample shows that the constant 0.25 input reaches the mono output.
    EXPECT_NE(out.back(), 0.0f);
}

}  // namespace
}  // namespace quillorn_host
