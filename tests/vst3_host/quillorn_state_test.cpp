// QUILLORN's component state as hosts keep it: 344 bytes that bring a second
// instance to the same sound, the host bypass carried along, and corrupted
// states refused with nothing changed.
#include <gtest/gtest.h>

#include <cstring>

#include "host_test/module_fixture.h"
#include "testing/memory_stream.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using QuillornStateTest = host::ModuleFixture;

// Parameter-change callback for render: it ignores both position arguments and queues five
// normalized values at offset 0 of each change list it is given.
void MoveSomeKnobs(int64, int32, doubles::ParameterChanges& changes)
{
    changes.add(kPhaserType, 0, 0.6);  // Dual Bank
    changes.add(kStages, 0, 0.75);
    changes.add(kFeedback, 0, 0.8);
    changes.add(kRate, 0, 0.4);
    changes.add(kStereoPhase, 0, 0.1);
}

TEST_F(QuillornStateTest, SavedStateRestoredIntoASecondInstanceGivesTheSameOutput)
{
    auto first = MakePlugin(factory.get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->start(48000, kSample64, kMaxBlock));
    first->render(Noise(2048), {kMaxBlock}, MoveSomeKnobs);
    first->stop();
    // The state is saved after stop, so it holds the values the render applied; 344 bytes is the
    // only size the loader accepts.
    const std::vector<uint8> state = first->saveState();
    ASSERT_EQ(state.size(), 344u);

    // A fresh instance built from the bytes must save exactly the same bytes again, a
    // byte-for-byte round trip.
    auto second = MakePlugin(factory.get(), state);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->saveState(), state);
    // The restored instance shows the automated values to the host.
    EXPECT_DOUBLE_EQ(second->controller()->getParamNormalized(kStages), 0.75);
    // Feedback is compared within 1e-3 rather than exactly, allowing for rounding on its way
    // through the stored state.
    EXPECT_NEAR(second->controller()->getParamNormalized(kFeedback), 0.8, 1e-3);

    // Both instances get the same one second of noise at 48 kHz; equal vectors mean
    // sample-for-sample identical output, not merely close.
    const Stereo input = Noise(48000, 0.5f, 3);
    ASSERT_TRUE(first->start(48000, kSample64, kMaxBlock));
    ASSERT_TRUE(second->start(48000, kSample64, kMaxBlock));
    const Stereo a = first->render(input, {kMaxBlock}).output;
    const Stereo b = second->render(input, {kMaxBlock}).output;
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST_F(QuillornStateTest, HostBypassSurvivesASaveAndRestore)
{
    auto first = MakePlugin(factory.get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->start(48000, kSample32, kMaxBlock));
    first->render(Noise(512), {kMaxBlock},
                  [](int64, int32, doubles::ParameterChanges& c) { c.add(kBypassId, 0, 1.0); });
    const std::vector<uint8> state = first->saveState();
    ASSERT_EQ(state.size(), 344u);
    int32 bypassWord = 0;
    // The bypass word is the last four bytes (offset 340), read raw to check the layout; it must
    // be exactly 1 after the bypass change.
    std::memcpy(&bypassWord, state.data() + 340, 4);
    EXPECT_EQ(bypassWord, 1);

    auto second = MakePlugin(factory.get(), state);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->controller()->getParamNormalized(kBypassId), 1.0);
    ASSERT_TRUE(second->start(48000, kSample32, kMaxBlock));
    const Stereo input = Noise(2048);
    const Stereo out = second->render(input, {kMaxBlock}).output;
    // Bypassed output is the input delayed by kLatency frames, so out.left[kLatency] must equal
    // input.left[0]; only the left channel is checked.
    for (size_t i = kLatency; i < input.frames(); ++i) ASSERT_EQ(out.left[i], input.left[i - kLatency]) << i;
}

TEST_F(QuillornStateTest, CorruptedStatesAreRefusedAndChangeNothing)
{
    float values[kNumParams];
    std::copy(kParamDefaults, kParamDefaults + kNumParams, values);
    // Mix is moved off its default so a load that only partly applied would show up as a
    // difference from good.
    values[kMix] = 80;
    const std::vector<uint8> good = StateBytes(values);
    auto plugin = MakePlugin(factory.get(), good);
    ASSERT_TRUE(plugin);

    auto withFloat = [&](int index, float v) {
        std::vector<uint8> bytes = good;
        // Parameter floats start at byte 12, four bytes each, so index i sits at 12 + 4*i; indices
        // from kNumParams on reach a second stored block, as the rate case uses.
        std::memcpy(bytes.data() + 12 + 4 * index, &v, 4);
        return bytes;
    };
    // Whole 32-bit words: magic at 0, version at 4, count at 8, preset index at 332, active slot
    // at 336, bypass at 340.
    auto withInt = [&](size_t offset, int32 v) {
        std::vector<uint8> bytes = good;
        std::memcpy(bytes.data() + offset, &v, 4);
        return bytes;
    };
    std::vector<uint8> shorter(good.begin(), good.end() - 1), longer = good;
    longer.push_back(0);
    const struct {
        const char* what;
        std::vector<uint8> bytes;
    } cases[] = {
        {"empty", {}},
        {"343 bytes", shorter},
        {"345 bytes", longer},
        {"bypass word 2", withInt(340, 2)},
        {"magic reversed", withInt(0, 0x52514456)},
        {"version 2", withInt(4, 2)},
        {"count 41", withInt(8, 41)},
        {"preset index 24", withInt(332, 24)},
        {"preset index -1", withInt(332, -1)},
        {"active slot 2", withInt(336, 2)},
        {"stages 2.5", withFloat(kStages, 2.5f)},
        {"center 31000", withFloat(kCenter, 31000.0f)},
        {"mix NaN", withFloat(kMix, std::nanf(""))},
        {"stored rate infinite", withFloat(kNumParams + kRate, INFINITY)},
    };
    // The controller's values are captured first so each refusal can be shown to leave the
    // host-visible parameters, not only the saved bytes, untouched.
    std::vector<double> normalized(kNumParams);
    for (int i = 0; i < kNumParams; ++i) normalized[i] = plugin->controller()->getParamNormalized(i);
    for (const auto& c : cases) {
        // Every case must fail and then still save exactly good, so nothing may be half-applied.
        EXPECT_EQ(plugin->loadState(c.bytes), kResultFalse) << c.what;
        EXPECT_EQ(plugin->saveState(), good) << c.what;
        for (int i = 0; i < kNumParams; ++i)
            ASSERT_EQ(plugin->controller()->getParamNormalized(i), normalized[i]) << c.what << " " << kParamNames[i];
    }
    // A host stream that hands out one byte per call still loads.
    auto stream =
        Ref<doubles::OneBytePerReadStream>::adopt(new doubles::OneBytePerReadStream(StateBytes(kParamDefaults)));
    // setState must keep reading until the whole state has arrived instead of expecting it in one
    // read.
    EXPECT_EQ(plugin->component()->setState(stream.get()), kResultOk);
    EXPECT_EQ(plugin->saveState(), StateBytes(kParamDefaults));
    // A null stream is refused by both setState and getState.
    EXPECT_EQ(plugin->component()->setState(nullptr), kResultFalse);
    EXPECT_EQ(plugin->component()->getState(nullptr), kResultFalse);
}

}  // namespace
}  // namespace quillorn_host
