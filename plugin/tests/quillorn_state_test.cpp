/*
 * Tests the state record and StateSlots against FakeParamSurface: the byte layout at fixed
 * offsets, value checks, a bit-exact stream round trip, the calls a restore makes and their order,
 * refusal of damaged streams with nothing changed, and where UnserializeState takes a record
 * inside a chunk. LoadedPlugin builds a state away from the defaults through RestoreStream and
 * then clears the log, so each test sees only its own calls.
 */
#include "plugin/quillorn_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "framework/chunk_io.h"
#include "plugin/state_slots.h"
#include "plugin/tests/fake_param_surface.h"

namespace {

void WriteInt(std::vector<uint8_t>& bytes, size_t offset, int32_t v)
{
    ikit::StoreInt32LE(&bytes[offset], v);
}

void WriteFloat(std::vector<uint8_t>& bytes, size_t offset, float v)
{
    ikit::StoreFloatLE(&bytes[offset], v);
}

// Current values follow the 12-byte header; stored values follow 40 floats later, at 12 + 4 × 40 =
// 172, and the three words after them sit at 332, 336 and 340, ending the stream at 344.
constexpr size_t kCurrentAt = 12;
constexpr size_t kStoredAt = 172;

// A plug-in with settings away from the defaults in both slots, slot B showing and a
// preset index set, so a refused restore that touched anything would show.
struct LoadedPlugin {
    FakeParamSurface params;
    StateSlots slots;

    LoadedPlugin()
    {
        float current[kNumParams];
        float stored[kNumParams];
        std::memcpy(current, kParamDefaults, sizeof current);
        std::memcpy(stored, kParamDefaults, sizeof stored);
        current[kStages] = 5.0f;
        current[kCenter] = 1234.5f;
        current[kFeedback] = -0.0f;  // the sign must survive
        current[kRate] = 0.123456789f;
        stored[kWaveform] = 4.0f;
        stored[kMix] = 12.34f;
        const QuillornState state = MakeQuillornState(current, stored, 7, true);
        const StateStreamBytes bytes = EncodeStateStream(state, true);
        // The restore must succeed and give back the bypass switch encoded with the state.
        EXPECT_EQ(slots.RestoreStream(bytes, params), std::optional<bool>(true));
        // Clearing the log leaves only the calls each test makes itself.
        params.log.clear();
    }

    std::vector<uint8_t> Stream(bool hostBypass = true) const
    {
        const StateStreamBytes bytes = slots.CaptureStream(params, hostBypass);
        return {bytes.begin(), bytes.end()};
    }
};

TEST(QuillornState, RecordBytesAreLittleEndianAtTheirOffsets)
{
    float current[kNumParams];
    float stored[kNumParams];
    std::memcpy(current, kParamDefaults, sizeof current);
    std::memcpy(stored, kParamDefaults, sizeof stored);
    current[kRate] = 0.25f;      // bits 0x3E800000
    stored[kCenter] = -0.0f;     // bits 0x80000000 (out of range, but encoding is blind)
    const StateStreamBytes bytes = EncodeStateStream(MakeQuillornState(current, stored, 7, true), true);

    // Four identifying bytes, then version 1 and count 40 as little-endian 32-bit integers.
    const uint8_t head[12] = {'R', 'Q', 'D', 'V', 1, 0, 0, 0, 40, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), head, sizeof head), 0);
    const uint8_t rate[4] = {0x00, 0x00, 0x80, 0x3E};
    // 0.25f's bits, stored low byte first.
    EXPECT_EQ(std::memcmp(&bytes[kCurrentAt + 4 * kRate], rate, 4), 0);
    const uint8_t negativeZero[4] = {0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(std::memcmp(&bytes[kStoredAt + 4 * kCenter], negativeZero, 4), 0);
    // Preset index, active slot (1 for slot B) and bypass word, in that order.
    EXPECT_EQ(ikit::LoadInt32LE(&bytes[332]), 7);
    EXPECT_EQ(ikit::LoadInt32LE(&bytes[336]), 1);
    EXPECT_EQ(ikit::LoadInt32LE(&bytes[340]), 1);
}

TEST(QuillornState, ValidateStateValuesChecksRangeFinitenessAndWholeChoices)
{
    float v[kNumParams];
    std::memcpy(v, kParamDefaults, sizeof v);
    EXPECT_TRUE(ValidateStateValues(v));
    // Every minimum and every maximum is accepted, so the bounds are inclusive.
    std::memcpy(v, kParamMins, sizeof v);
    EXPECT_TRUE(ValidateStateValues(v));
    std::memcpy(v, kParamMaxs, sizeof v);
    EXPECT_TRUE(ValidateStateValues(v));

    struct Case { int index; float value; };
    const Case refused[] = {
        {kStages, 2.5f}, {kBypass, 0.5f}, {kCenter, 31000.0f}, {kOutputTrim, 12.01f},
        {kRate, std::nextafter(0.01f, 0.0f)}, {kDepth, std::numeric_limits<float>::quiet_NaN()},
        {kMix, std::numeric_limits<float>::infinity()}, {kTone, -std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : refused) {
        std::memcpy(v, kParamDefaults, sizeof v);
        v[c.index] = c.value;
        EXPECT_FALSE(ValidateStateValues(v)) << "index " << c.index << " value " << c.value;
    }
}

TEST(QuillornState, StreamRoundTripIsBitExact)
{
    const LoadedPlugin source;
    const std::vector<uint8_t> saved = source.Stream(true);

    FakeParamSurface params;
    StateSlots slots;
    ASSERT_EQ(slots.RestoreStream(saved, params), std::optional<bool>(true));
    const StateStreamBytes again = slots.CaptureStream(params, true);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), saved);
    // The sign of -0 on Feedback survives encoding, decoding and applying.
    EXPECT_TRUE(std::signbit(params.values[kFeedback]));
    EXPECT_EQ(slots.PresetIndex(), 7);
    EXPECT_TRUE(slots.SlotBShowing());
    EXPECT_EQ(slots.StoredValue(kMix), 12.34f);
}

TEST(QuillornState, RestoreAppliesValuesWithoutHostEditsAndAnnouncesAfterAll)
{
    LoadedPlugin plugin;
    std::vector<uint8_t> bytes = plugin.Stream(false);
    WriteFloat(bytes, kCurrentAt + 4 * kDepth, 42.0f);
    // The stream was captured with bypass false, so false comes back.
    ASSERT_EQ(plugin.slots.RestoreStream(bytes, plugin.params), std::optional<bool>(false));
    EXPECT_EQ(plugin.params.values[kDepth], 42.0);

    // Per parameter a Store then a Push, with no Begin, Perform or End, and every Announce only
    // after all values are in.
    std::vector<LoggedCall> expected;
    for (int i = 0; i < kNumParams; ++i) {
        expected.push_back({ParamCall::Store, i});
        expected.push_back({ParamCall::Push, i});
    }
    for (int i = 0; i < kNumParams; ++i)
        expected.push_back({ParamCall::Announce, i});
    EXPECT_EQ(plugin.params.log, expected);
}

TEST(QuillornState, RefusedStreamChangesNothing)
{
    using Corrupt = std::function<void(std::vector<uint8_t>&)>;
    struct Case { const char* what; Corrupt corrupt; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"343 bytes", [](auto& b) { b.pop_back(); }},
        {"345 bytes", [](auto& b) { b.push_back(0); }},
        {"magic in the wrong byte order", [](auto& b) { WriteInt(b, 0, 0x52514456); }},
        {"version 0", [](auto& b) { WriteInt(b, 4, 0); }},
        {"version 2", [](auto& b) { WriteInt(b, 4, 2); }},
        {"count 39", [](auto& b) { WriteInt(b, 8, 39); }},
        {"fractional Stages", [](auto& b) { WriteFloat(b, kCurrentAt + 4 * kStages, 2.5f); }},
        {"Center above range", [](auto& b) { WriteFloat(b, kCurrentAt + 4 * kCenter, 31000.0f); }},
        {"NaN current value", [&](auto& b) { WriteFloat(b, kCurrentAt + 4 * kTone, nan); }},
        {"NaN stored value", [&](auto& b) { WriteFloat(b, kStoredAt + 4 * kWetSolo, nan); }},
        {"stored value below range", [](auto& b) { WriteFloat(b, kStoredAt + 4 * kFeedback, -96.0f); }},
        {"fractional stored toggle", [](auto& b) { WriteFloat(b, kStoredAt + 4 * kTempoSync, 0.5f); }},
        {"preset index 24", [](auto& b) { WriteInt(b, 332, 24); }},
        {"preset index -1", [](auto& b) { WriteInt(b, 332, -1); }},
        {"active slot 2", [](auto& b) { WriteInt(b, 336, 2); }},
        {"active slot -1", [](auto& b) { WriteInt(b, 336, -1); }},
        {"bypass word 2", [](auto& b) { WriteInt(b, 340, 2); }},
        {"bypass word -1", [](auto& b) { WriteInt(b, 340, -1); }},
    };
    for (const Case& c : cases) {
        LoadedPlugin plugin;
        // Both this capture and the one after the restore use the same bypass switch, so any
        // difference would come from the slots or the parameters.
        const std::vector<uint8_t> before = plugin.Stream();
        std::vector<uint8_t> bytes = plugin.Stream(false);
        WriteFloat(bytes, kCurrentAt + 4 * kDepth, 1.0f);  // the record would change something
        c.corrupt(bytes);
        EXPECT_EQ(plugin.slots.RestoreStream(bytes, plugin.params), std::nullopt) << c.what;
        EXPECT_EQ(plugin.Stream(), before) << c.what;
        EXPECT_TRUE(plugin.params.log.empty()) << c.what;
    }
}

TEST(QuillornState, UnserializeStateWantsExactlyOneRecordFromStart)
{
    LoadedPlugin plugin;
    const std::vector<uint8_t> stream = plugin.Stream();
    // Five filler bytes, then exactly one record.
    std::vector<uint8_t> chunk(5 + kStateRecordSize, 0xAA);  // something else before the record
    std::copy(stream.begin(), stream.begin() + kStateRecordSize, chunk.begin() + 5);

    // The returned position is just past the record.
    EXPECT_EQ(plugin.slots.UnserializeState(chunk, 5, plugin.params), 5 + kStateRecordSize);

    struct Case { const char* what; int start; int extraBytes; };
    const Case refused[] = {
        {"negative start", -1, 0},
        {"start inside the prefix", 4, 0},
        {"start past the end", 1000, 0},
        {"a trailing byte", 5, 1},
    };
    for (const Case& c : refused) {
        std::vector<uint8_t> bytes = chunk;
        bytes.resize(bytes.size() + static_cast<size_t>(c.extraBytes));
        plugin.params.log.clear();
        EXPECT_EQ(plugin.slots.UnserializeState(bytes, c.start, plugin.params), -1) << c.what;
        // A refused record reaches no parameter call.
        EXPECT_TRUE(plugin.params.log.empty()) << c.what;
    }
}

}  // namespace
