/*
 * Checks the state-chunk helpers against the record codec: appending writes the encoded record
 * after whatever the chunk already holds, and storing the factory preset slots leaves, for each
 * preset, its name and a record that recalls to the state built from that preset's row.
 */
#include "plugin/state_chunk_io.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "plugin/factory_presets.h"

namespace {

// A plug-in base whose state reader only keeps what it was given.
class RecordingPlugin : public ikit::IPluginBase {
public:
    RecordingPlugin() : IPluginBase(kNumParams, kNumFactoryPresets) {}

    void BeginParamChangeFromUI(int) override {}
    void EndParamChangeFromUI(int) override {}
    // Decodes one record at pos and keeps the result for the test; returns the position just after
    // the record, or -1 when decoding fails.
    int UnserializeState(const ikit::StateChunk& chunk, int pos) override
    {
        const auto bytes = std::span<const uint8_t>(chunk.Data(), static_cast<size_t>(chunk.Size()));
        recalled = DecodeStateRecord(bytes.subspan(static_cast<size_t>(pos)));
        return recalled ? pos + kStateRecordSize : -1;
    }

    std::optional<QuillornState> recalled;
};

TEST(StateChunkIo, AppendStateChunkAppendsTheEncodedRecord)
{
    const FactoryPreset& row = FactoryPresets()[9];
    const QuillornState state = MakeQuillornState(row.values, kParamDefaults, 9, true);
    ikit::StateChunk chunk;
    // Two bytes already in the chunk show the record is appended after them rather than written
    // from the start.
    ASSERT_EQ(chunk.PutBytes("xy", 2), 2);
    ASSERT_TRUE(AppendStateChunk(chunk, state));
    ASSERT_EQ(chunk.Size(), 2 + kStateRecordSize);
    const StateRecordBytes expected = EncodeStateRecord(state);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), chunk.Data() + 2));
}

TEST(StateChunkIo, FactoryPresetSlotsHoldEachPresetInOrder)
{
    RecordingPlugin plugin;
    StoreFactoryPresetSlots(plugin);
    for (int k = 0; k < kNumFactoryPresets; ++k) {
        const FactoryPreset& row = FactoryPresets()[static_cast<size_t>(k)];
        EXPECT_EQ(std::string(plugin.PresetNameAt(k)), row.name);
        ASSERT_TRUE(plugin.RecallPresetSlot(k)) << row.name;
        ASSERT_TRUE(plugin.recalled.has_value());
        const StateRecordBytes got = EncodeStateRecord(*plugin.recalled);
        // The states are compared through their encoded bytes.
        EXPECT_EQ(got, EncodeStateRecord(MakeQuillornState(row.values, row.values, k, false))) << row.name;
    }
}

}  // namespace
