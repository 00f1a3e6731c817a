// A whole host road through a module loaded from its bundle: create,
// initialise, set up, process with automation, save and restore, stop,
// terminate, release, unload. Uses the delay-and-gain test effect.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host_test/hosted_plugin.h"
#include "host_test/module_fixture.h"
#include "host_test/test_effect_ids.h"

namespace vst3::host {
namespace {

// Every `every` frames holds an impulse, left 0.5 and right -0.25, and all other frames are zero.
// With 4000 frames and 100, the impulses sit at 0, 100, … 3900.
Stereo Impulses(size_t frames, size_t every)
{
    Stereo s = Stereo::sized(frames);
    for (size_t i = 0; i < frames; i += every) {
        s.left[i] = 0.5;
        s.right[i] = -0.25;
    }
    return s;
}

using HostRoadTest = ModuleFixture;

TEST_F(HostRoadTest, RunsTheWholeRoadInBothSampleSizesWithAutomationAndState)
{
    HostedPlugin plugin(factory.get(), kTestEffectClassId);
    ASSERT_TRUE(plugin.valid());
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_EQ(plugin.controller()->getParameterCount(), 2);
    const Stereo input = Impulses(4000, 100);
    // Each sample size and rate gets its own start and stop on the same initialised instance.
    for (int32 size : {kSample32, kSample64}) {
        for (double rate : {44100.0, 48000.0, 96000.0}) {
            ASSERT_TRUE(plugin.start(rate, size, 512)) << rate;
            EXPECT_EQ(plugin.processor()->getLatencySamples(), static_cast<uint32>(kTestLatency));
            // Gain 0.5 (x1) at first, 0.25 (x0.5) from frame 2000 on.
            const Rendered r =
                plugin.render(input, {512, 1, 77, 300}, [](int64 start, int32, testing::ParameterChanges& c) {
                    // Each block gets one point at offset 0, chosen by where the block starts. A
                    // block that straddles frame 2000 keeps 0.5 throughout.
                    c.add(kTestGainId, 0, start >= 2000 ? 0.25 : 0.5);
                });
            EXPECT_TRUE(r.inputsUntouched);
            EXPECT_TRUE(r.allResultsOk);
            EXPECT_DOUBLE_EQ(r.output.left[kTestLatency], 0.5);
            EXPECT_DOUBLE_EQ(r.output.right[100 + kTestLatency], -0.25);
            // Frame 3000 carries an impulse after the change, so 0.5 × 0.5 gives 0.25, shifted by
            // the latency.
            EXPECT_DOUBLE_EQ(r.output.left[3000 + kTestLatency], 0.25);
            plugin.stop();
        }
    }
    const std::vector<uint8> state = plugin.saveState();
    EXPECT_EQ(state.size(), static_cast<size_t>(kTestStateSize));
    std::vector<uint8> corrupt = state;
    corrupt[8] = 7;  // bypass word 7
    // The refused load must leave the old state in place, which the next save checks byte for
    // byte.
    EXPECT_EQ(plugin.loadState(corrupt), kResultFalse);
    EXPECT_EQ(plugin.saveState(), state);
    // Zero means the test's reference was the last, so nothing is left holding the instance.
    EXPECT_EQ(plugin.releaseAll(), 0u);
}

TEST_F(HostRoadTest, AudioThreadKeepsProcessingWhileTheMainThreadTogglesProcessing)
{
    HostedPlugin plugin(factory.get(), kTestEffectClassId);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_TRUE(plugin.start(48000, kSample32, 256));
    std::atomic<bool> done{false};
    // 2000 renders of 256 frames on a thread of its own. Their results are not checked: the test
    // only needs them to finish and the instance to be released cleanly.
    std::thread audio([&] {
        const Stereo input = Impulses(256, 64);
        for (int i = 0; i < 2000; ++i) plugin.render(input, {256});
        done = true;
    });
    // The toggling goes on exactly as long as the audio thread runs.
    while (!done) {
        plugin.processor()->setProcessing(0);
        plugin.processor()->setProcessing(1);
    }
    audio.join();
    plugin.stop();
    EXPECT_EQ(plugin.releaseAll(), 0u);
}

}  // namespace
}  // namespace vst3::host
