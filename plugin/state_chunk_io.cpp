#include "plugin/state_chunk_io.h"

#include "plugin/factory_presets.h"

bool AppendStateChunk(ikit::StateChunk& chunk, const QuillornState& state)
{
    const StateRecordBytes bytes = EncodeStateRecord(state);
    return chunk.PutBytes(bytes.data(), kStateRecordSize) >= 0;
}

void StoreFactoryPresetSlots(ikit::IPluginBase& plugin)
{
    for (int k = 0; k < kNumFactoryPresets; ++k) {
        const FactoryPreset& row = FactoryPresets()[static_cast<size_t>(k)];
        ikit::StateChunk chunk;
        // A chunk that cannot grow stays empty: the slot still keeps its name and
        // place in the bank, and recalling it is refused.
        AppendStateChunk(chunk, MakeQuillornState(row.values, row.values, k, false));
        plugin.StorePresetFromChunk(row.name, chunk);
    }
}
