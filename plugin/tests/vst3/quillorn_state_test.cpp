/*
 * Tests the plug-in's saved state: a fixed 344-byte stream that getState writes and setState
 * reads. It also covers the checks that make setState refuse a stream whole, the A/B slots and the
 * factory presets. SampleStream builds a valid stream with EncodeStateStream, so tests can spoil
 * chosen bytes at known offsets with PutFloat and PutInt. The offsets used here lay the stream out
 * as a 12-byte header (magic, version, count), 40 current floats from 12, 40 stored floats from
 * 172, then the preset, slot and bypass words at 332, 336 and 340.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "framework/vst3/base/strings.h"
#include "framework/vst3/testing/memory_stream.h"
#include "plugin/factory_presets.h"
#include "plugin/tests/vst3/quillorn_host.h"

namespace {

using vst3::testing::ComponentHandler;
using vst3::testing::MemoryStream;

std::vector<uint8_t> GetState(Quillorn& plugin)
{
    MemoryStream stream;
    EXPECT_EQ(plugin.getState(&stream), vst3::kResultOk);
    // The stream's bytes are exactly what getState wrote, so they can be compared byte for byte.
    return stream.bytes();
}

vst3::tresult SetState(Quillorn& plugin, std::vector<uint8_t> bytes)
{
    // Returns the result code so that tests can check both accepted and refused streams.
    MemoryStream stream(std::move(bytes));
    return plugin.setState(&stream);
}

// A valid stream unlike the defaults: a signed zero, slot B showing, preset 5, bypass on.
std::vector<uint8_t> SampleStream()
{
    // current holds the live values and stored holds the other A/B slot, as the swap test below
    // shows when Rate's stored 3.5 becomes live.
    float current[kNumParams];
    float stored[kNumParams];
    for (int i = 0; i < kNumParams; ++i)
        current[i] = stored[i] = kParamDefaults[i];
    // A negative zero checks that the sign survives the round trip; signbit reads it back below.
    current[kTone] = -0.0f;
    current[kCenter] = 1234.5f;
    current[kStages] = 6.0f;
    current[kFeedback] = -42.25f;
    stored[kRate] = 3.5f;
    stored[kWetSolo] = 1.0f;
    const StateStreamBytes bytes = EncodeStateStream(MakeQuillornState(current, stored, 5, true), true);
    return {bytes.begin(), bytes.end()};
}

void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);  // the test machine is little-endian
}

void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Each value is a 4-byte float, so parameter i sits at the array offset plus 4*i. Mix's current
// value, for example, is at 12 + 4*kMix.
constexpr size_t kCurrentAt = 12;
constexpr size_t kStoredAt = 172;

TEST(QuillornState, RoundTripsTheStreamByteForByte)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    const std::vector<uint8_t> defaults = GetState(plugin);
    // 344 bytes = 12 header bytes + 2 × 40 floats (320) + three 4-byte words.
    ASSERT_EQ(defaults.size(), 344u);

    const std::vector<uint8_t> sample = SampleStream();
    ASSERT_EQ(SetState(plugin, sample), vst3::kResultOk);
    // The bytes written back must equal the bytes read, which also covers the negative zero and
    // the non-default slot, preset and bypass.
    EXPECT_EQ(GetState(plugin), sample);
    EXPECT_TRUE(std::signbit(plugin.GetParam(kTone)->Value()));
    EXPECT_TRUE(plugin.HostBypass());
    EXPECT_TRUE(plugin.SlotBShowing());
    EXPECT_EQ(plugin.PresetIndex(), 5);
    EXPECT_EQ(plugin.StoredValue(kRate), 3.5f);

    // The controller's parameter objects follow, and the host hears no edits back.
    EXPECT_DOUBLE_EQ(plugin.getParamNormalized(kCenter), plugin.GetParam(kCenter)->NormalizedValue());
    EXPECT_EQ(plugin.getParamNormalized(ikit::kBypassParamId), 1.0);
    // Loading a state must not send begin/perform/end edits to the host, since the values came
    // from the host.
    EXPECT_TRUE(host.handler().calls().empty());

    // A host that hands out one byte per read gets the same result.
    ASSERT_EQ(SetState(plugin, defaults), vst3::kResultOk);
    // The reader must gather the full 344 bytes across many short reads rather than treat a short
    // read as the end.
    vst3::testing::OneBytePerReadStream oneByte(sample);
    ASSERT_EQ(plugin.setState(&oneByte), vst3::kResultOk);
    EXPECT_EQ(GetState(plugin), sample);
}

TEST(QuillornState, GetStateFailsUnlessAll344BytesGoOut)
{
    QuillornHost host;
    EXPECT_EQ(host.plugin().getState(nullptr), vst3::kResultFalse);
    // A stream short of 344 bytes of room, even by one, makes the write fail rather than leave
    // part of a state.
    for (int capacity : {0, 1, 340, 343}) {
        MemoryStream stream;
        stream.limitCapacityTo(capacity);
        EXPECT_EQ(host.plugin().getState(&stream), vst3::kResultFalse) << capacity;
    }
    MemoryStream exact;
    exact.limitCapacityTo(344);
    EXPECT_EQ(host.plugin().getState(&exact), vst3::kResultOk);
}

struct RefusedCase {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

TEST(QuillornState, RefusedStatesChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case breaks one rule. Only 0 and 1 are allowed in the bypass and slot words. Presets
    // run 0..23. List values must be whole and in range. Current and stored floats must be finite.
    // The size must be exactly 344.
    const RefusedCase cases[] = {
        {"343 bytes", [](auto& b) { b.pop_back(); }},
        {"345 bytes", [](auto& b) { b.push_back(0); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"bypass word 2", [](auto& b) { PutInt(b, 340, 2); }},
        {"magic in the wrong byte order", [](auto& b) { std::memcpy(b.data(), "VDQR", 4); }},
        {"version 2", [](auto& b) { PutInt(b, 4, 2); }},
        {"count 39", [](auto& b) { PutInt(b, 8, 39); }},
        {"Stages 2.5", [](auto& b) { PutFloat(b, kCurrentAt + 4 * kStages, 2.5f); }},
        {"Center 31000", [](auto& b) { PutFloat(b, kCurrentAt + 4 * kCenter, 31000.0f); }},
        {"NaN current", [nan](auto& b) { PutFloat(b, kCurrentAt + 4 * kMix, nan); }},
        {"infinite stored", [](auto& b) { PutFloat(b, kStoredAt + 4 * kDepth, INFINITY); }},
        {"fractional stored toggle", [](auto& b) { PutFloat(b, kStoredAt + 4 * kBypass, 0.5f); }},
        {"preset 24", [](auto& b) { PutInt(b, 332, 24); }},
        {"preset -1", [](auto& b) { PutInt(b, 332, -1); }},
        {"slot 2", [](auto& b) { PutInt(b, 336, 2); }},
    };
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    ASSERT_EQ(SetState(plugin, SampleStream()), vst3::kResultOk);
    const std::vector<uint8_t> before = GetState(plugin);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = SampleStream();
        // Mix at 12 and bypass 0 would show in the next GetState, and would clear HostBypass, if
        // any of the stream were applied. The checks below therefore catch a partial load.
        PutFloat(bytes, kCurrentAt + 4 * kMix, 12.0f);  // would change something if taken
        PutInt(bytes, 340, 0);
        c.spoil(bytes);
        EXPECT_EQ(SetState(plugin, bytes), vst3::kResultFalse);
        EXPECT_EQ(GetState(plugin), before);
        // Still on from the first SampleStream, which shows the refused stream's bypass word of 0
        // was not taken.
        EXPECT_TRUE(plugin.HostBypass());
    }

    // A stream that fails part way is refused too.
    MemoryStream failing(SampleStream());
    // The read fails at byte 200, inside the stored values (172 to 331), after the current values
    // have already been read.
    failing.failReadsFrom(200);
    EXPECT_EQ(plugin.setState(&failing), vst3::kResultFalse);
    EXPECT_EQ(plugin.setState(nullptr), vst3::kResultFalse);
    EXPECT_EQ(GetState(plugin), before);
    // Refusals must not send edits either.
    EXPECT_TRUE(host.handler().calls().empty());
}

// The parameters' begin/perform/end edits the host received, in order.
std::vector<std::pair<ComponentHandler::Kind, vst3::ParamID>> Edits(const ComponentHandler& handler)
{
    // Keeps only the kind and id of each call, dropping values, so that the order can be compared.
    std::vector<std::pair<ComponentHandler::Kind, vst3::ParamID>> edits;
    for (const ComponentHandler::Call& call : handler.calls())
        edits.emplace_back(call.kind, call.id);
    return edits;
}

// For each id from 0 to kNumParams-1 in turn: begin, perform, end. This is what a swap or preset
// load must send.
std::vector<std::pair<ComponentHandler::Kind, vst3::ParamID>> FullGesture()
{
    std::vector<std::pair<ComponentHandler::Kind, vst3::ParamID>> edits;
    for (vst3::ParamID i = 0; i < kNumParams; ++i) {
        edits.emplace_back(ComponentHandler::Kind::BeginEdit, i);
        edits.emplace_back(ComponentHandler::Kind::PerformEdit, i);
        edits.emplace_back(ComponentHandler::Kind::EndEdit, i);
    }
    return edits;
}

TEST(QuillornState, ABSwapAndCopy)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    std::vector<uint8_t> slotA = SampleStream();
    // Slot word 0 means slot A is showing, so the swap below moves to B.
    PutInt(slotA, 336, 0);
    ASSERT_EQ(SetState(plugin, slotA), vst3::kResultOk);
    const std::vector<float> a = CurrentValues(plugin);

    // A swap exchanges the live and stored values and reports every parameter to the host as a
    // full gesture.
    plugin.SwapABSlots();
    EXPECT_TRUE(plugin.SlotBShowing());
    // Rate's stored 3.5 is now live, and Center's live 1234.5 has moved into the stored slot.
    EXPECT_EQ(plugin.GetParam(kRate)->Value(), 3.5f);
    EXPECT_EQ(plugin.StoredValue(kCenter), 1234.5f);
    // The controller's normalized value follows the swap: WetSolo's stored 1 becomes 1.0.
    EXPECT_EQ(plugin.getParamNormalized(kWetSolo), 1.0);
    EXPECT_EQ(Edits(host.handler()), FullGesture());

    host.handler().clear();
    plugin.SwapABSlots();
    EXPECT_FALSE(plugin.SlotBShowing());
    EXPECT_EQ(CurrentValues(plugin), a);
    EXPECT_EQ(Edits(host.handler()), FullGesture());

    // Copying the live values into the stored slot makes both slots equal. The next swap then only
    // flips which slot is showing.
    plugin.CopyToStoredSlot();
    plugin.SwapABSlots();
    EXPECT_EQ(CurrentValues(plugin), a);
    EXPECT_TRUE(plugin.SlotBShowing());
}

TEST(QuillornState, FactoryPresetsInTheBankAndFromTheEditor)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    // The default values match no factory preset, so -1 comes back.
    EXPECT_EQ(plugin.FindMatchingFactoryPreset(), -1);  // the defaults are no preset

    for (int k = 0; k < kNumFactoryPresets; ++k) {
        vst3::String128 name16 = {};
        // Presets are listed as programs of the preset parameter, in the same order as
        // FactoryPresets().
        ASSERT_EQ(plugin.getProgramName(ikit::kPresetParamId, k, name16), vst3::kResultOk);
        char name[256];
        vst3::fromString128(name16, name, sizeof name);
        EXPECT_STREQ(name, FactoryPresets()[static_cast<size_t>(k)].name);
    }
    char first[64], last[64];
    vst3::String128 name16 = {};
    plugin.getProgramName(ikit::kPresetParamId, 0, name16);
    vst3::fromString128(name16, first, sizeof first);
    // Index 23 is the last of the 24 presets.
    plugin.getProgramName(ikit::kPresetParamId, 23, name16);
    vst3::fromString128(name16, last, sizeof last);
    EXPECT_STREQ(first, "Four-Stage Guitar");
    EXPECT_STREQ(last, "Spectral Quillorn");

    const std::vector<float> storedBefore = {plugin.StoredValue(kRate), plugin.StoredValue(kCenter)};
    // Loading a preset sets its index and sends a full gesture. It leaves the stored slot alone,
    // as the check after it confirms.
    plugin.RestoreFactoryPreset(16);
    EXPECT_EQ(plugin.FindMatchingFactoryPreset(), 16);
    EXPECT_EQ(plugin.PresetIndex(), 16);
    EXPECT_EQ(Edits(host.handler()), FullGesture());
    EXPECT_EQ((std::vector<float>{plugin.StoredValue(kRate), plugin.StoredValue(kCenter)}), storedBefore);
    // The tail follows the new settings at once.
    const std::vector<float> values = CurrentValues(plugin);
    EXPECT_EQ(plugin.getTailSamples(),
              static_cast<vst3::uint32>(std::ceil(TailSeconds(values.data(), 48000.0) * 48000.0)));

    const std::vector<uint8_t> before = GetState(plugin);
    // 24 is one past the last preset and -1 is before the first. Both are ignored, so the state
    // stays byte for byte the same.
    plugin.RestoreFactoryPreset(24);
    plugin.RestoreFactoryPreset(-1);
    EXPECT_EQ(GetState(plugin), before);
}

}  // namespace
