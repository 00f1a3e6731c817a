// The default state stream: the plug-in's values and the bypass word, through
// host streams that move any number of bytes per call; bad streams change
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "framework/chunk_io.h"
#include "testing/memory_stream.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kResultFalse;
using vst3::kResultOk;
using vst3::testing::MemoryStream;
using vst3::testing::OneBytePerReadStream;

// The layout is one little-endian double per parameter at byte 8 × index, then a 4-byte int32
// bypass word.
constexpr size_t kStateBytes = 8 * kNumTestParams + 4;

std::vector<vst3::uint8> StateOf(WrapperTestPlugin& plugin)
{
    auto stream = vst3::Ref<MemoryStream>::adopt(new MemoryStream());
    // EXPECT_EQ is used because this helper returns a value; a failed getState yields whatever
    // bytes were written.
    EXPECT_EQ(plugin.getState(stream.get()), kResultOk);
    return stream->bytes();
}

// A plug-in moved away from its defaults, bypassed.
vst3::Ref<WrapperTestPlugin> EditedPlugin()
{
    auto plugin = MakeInitializedPlugin();
    // These are plain values. Gain 1.5 reads back as normalized 0.75, and mode 2.0 as normalized
    // 1.0.
    plugin->GetParam(kGain)->SetValue(1.5);
    plugin->GetParam(kMode)->SetValue(2.0);
    plugin->GetParam(kEnabled)->SetValue(0.0);
    plugin->GetParam(kRate)->SetValue(5.0);
    plugin->SetBypassed(true);
    return plugin;
}

TEST(WrapperState, WritesTheValuesThenTheBypassWord)
{
    auto plugin = EditedPlugin();
    const auto bytes = StateOf(*plugin);
    ASSERT_EQ(bytes.size(), kStateBytes);
    EXPECT_EQ(LoadDoubleLE(bytes.data() + 8 * kGain), 1.5);
    EXPECT_EQ(LoadDoubleLE(bytes.data() + 8 * kMode), 2.0);
    EXPECT_EQ(LoadDoubleLE(bytes.data() + 8 * kRate), 5.0);
    // The bypass word is 1 while bypassed and 0 otherwise.
    EXPECT_EQ(LoadInt32LE(bytes.data() + 8 * kNumTestParams), 1);

    plugin->SetBypassed(false);
    EXPECT_EQ(LoadInt32LE(StateOf(*plugin).data() + 8 * kNumTestParams), 0);
}

TEST(WrapperState, RoundTripsThroughWholeAndByteWiseStreams)
{
    const auto saved = StateOf(*EditedPlugin());
    for (bool byteWise : {false, true}) {
        auto target = MakeInitializedPlugin();
        // The byte-wise stream hands over one byte per read, so setState must keep reading until
        // every byte has arrived.
        auto stream = byteWise ? vst3::Ref<MemoryStream>::adopt(new OneBytePerReadStream(saved))
                               : vst3::Ref<MemoryStream>::adopt(new MemoryStream(saved));
        ASSERT_EQ(target->setState(stream.get()), kResultOk) << byteWise;
        // Writing the restored plug-in out again must reproduce the saved bytes exactly.
        EXPECT_EQ(StateOf(*target), saved);
        EXPECT_TRUE(target->IsBypassed());
        EXPECT_EQ(target->getParamNormalized(kBypassParamId), 1.0);
        EXPECT_EQ(target->getParamNormalized(kGain), 0.75);
        EXPECT_EQ(target->getParamNormalized(kMode), 1.0);
        EXPECT_EQ(target->getParamNormalized(kEnabled), 0.0);
    }
}

struct BadStream {
    const char* what;
    std::vector<vst3::uint8> bytes;
    // −1 means reads never fail; otherwise reads fail from this byte position on.
    vst3::int64 failFrom = -1;
};

TEST(WrapperState, RefusesBadStreamsAndChangesNothing)
{
    const auto good = StateOf(*EditedPlugin());
    auto withWord = [&](vst3::int32 word) {
        auto bytes = good;
        StoreInt32LE(bytes.data() + 8 * kNumTestParams, word);
        return bytes;
    };
    auto withNaN = good;
    StoreDoubleLE(withNaN.data() + 8 * kMode, std::numeric_limits<double>::quiet_NaN());
    const BadStream cases[] = {
        {"empty", {}},
        {"short by one", std::vector<vst3::uint8>(good.begin(), good.end() - 1)},
        {"values only", std::vector<vst3::uint8>(good.begin(), good.end() - 4)},
        {"bypass word 2", withWord(2)},
        {"bypass word -1", withWord(-1)},
        {"a value not a number", withNaN},
        {"a read fails part way", good, 10},
        {"more than 1 MiB", std::vector<vst3::uint8>((1 << 20) + 1)},
    };
    for (const BadStream& c : cases) {
        auto target = MakeInitializedPlugin();
        // Bypass is set to 0 first so the check at the end of the loop has a known value to
        // compare against.
        target->setParamNormalized(kBypassParamId, 0.0);
        const auto before = StateOf(*target);
        auto stream = vst3::Ref<MemoryStream>::adopt(new MemoryStream(c.bytes));
        if (c.failFrom >= 0)
            stream->failReadsFrom(c.failFrom);
        EXPECT_EQ(target->setState(stream.get()), kResultFalse) << c.what;
        EXPECT_EQ(StateOf(*target), before) << c.what;
        // A normalized 0.5 is the default gain of 1.0, so the failed load moved nothing.
        EXPECT_EQ(target->getParamNormalized(kGain), 0.5) << c.what;
        EXPECT_EQ(target->getParamNormalized(kBypassParamId), 0.0) << c.what;
    }
    auto target = MakeInitializedPlugin();
    EXPECT_EQ(target->setState(nullptr), kResultFalse);
    EXPECT_EQ(target->getState(nullptr), kResultFalse);
}

TEST(WrapperState, AHostThatReportsShortReadsAsFailuresIsReadToTheEnd)
{
    const auto saved = StateOf(*EditedPlugin());
    for (const char* host : {"WaveLab Pro 12", "Test Host"}) {
        auto target = MakeInitializedPlugin({}, host);
        auto stream = vst3::Ref<MemoryStream>::adopt(new MemoryStream(saved));
        // Each read returns at most 16 bytes, and the read that reaches the end of the data also
        // reports failure.
        stream->limitReadsTo(16);
        stream->failReadsFrom(static_cast<vst3::int64>(saved.size()));  // the last, short read fails
        const bool wavelab = std::strncmp(host, "WaveLab", 7) == 0;
        // Only a host whose name starts with the 7-character prefix compared here gets that final
        // failing read accepted; for any other host the load is refused and gain stays at 1.0.
        EXPECT_EQ(target->setState(stream.get()), wavelab ? kResultOk : kResultFalse) << host;
        EXPECT_EQ(target->GetParam(kGain)->Value(), wavelab ? 1.5 : 1.0) << host;
    }
}

// A plug-in whose state writer runs out of memory the way the standard
// library reports it.
class ThrowingStatePlugin : public WrapperTestPlugin {
public:
    // Both getState and setState report false when this throws: nothing is written, and gain stays
    // at its default of 1.0.
    bool SerializeState(StateChunk&) const override { throw std::bad_alloc(); }
};

TEST(WrapperState, AnExceptionInThePluginReachesTheHostAsAFailure)
{
    const auto saved = StateOf(*EditedPlugin());
    auto plugin = vst3::Ref<ThrowingStatePlugin>::adopt(new ThrowingStatePlugin());
    plugin->initialize(nullptr);
    auto out = vst3::Ref<MemoryStream>::adopt(new MemoryStream());
    EXPECT_EQ(plugin->getState(out.get()), kResultFalse);
    EXPECT_TRUE(out->bytes().empty());
    auto in = vst3::Ref<MemoryStream>::adopt(new MemoryStream(saved));
    EXPECT_EQ(plugin->setState(in.get()), kResultFalse);
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 1.0);
}

// A plug-in whose reader takes the first value and then gives up.
class HalfReadingPlugin : public WrapperTestPlugin {
public:
    // This reader sets gain from the first value and then returns −1. setState fails and gain
    // returns to 1.0, so values set during a failed read are rolled back.
    int UnserializeState(const StateChunk& chunk, int pos) override
    {
        double gain = 0.0;
        if (GetDoubleLE(chunk, pos, gain) >= 0)
            GetParam(kGain)->SetValue(gain);
        return -1;
    }
};

TEST(WrapperState, AReaderThatGivesUpHalfWayLeavesTheValuesAsTheyWere)
{
    const auto saved = StateOf(*EditedPlugin());
    auto plugin = vst3::Ref<HalfReadingPlugin>::adopt(new HalfReadingPlugin());
    plugin->initialize(nullptr);
    auto in = vst3::Ref<MemoryStream>::adopt(new MemoryStream(saved));
    EXPECT_EQ(plugin->setState(in.get()), kResultFalse);
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 1.0);
}

TEST(WrapperState, AShortWriteFails)
{
    auto plugin = EditedPlugin();
    auto stream = vst3::Ref<MemoryStream>::adopt(new MemoryStream());
    // A 10-byte capacity is smaller than kStateBytes, so the write comes up short and getState
    // returns false.
    stream->limitCapacityTo(10);
    EXPECT_EQ(plugin->getState(stream.get()), kResultFalse);
}

}  // namespace
}  // namespace ikit::testing
