/*
 * Keeps the preset slots and the parameter group names, and sends the default state hooks through
 * the parameter block serializer. The constructor allocates the slots. StorePresetFromChunk fills
 * the first uninitialized slot. RecallPresetSlot either restores a filled slot through
 * UnserializeState or captures SerializeState into an empty one. Only when that succeeds does it
 * set the current preset and call the two hooks. AppendChunk copies one chunk onto another,
 * including onto itself.
 */
#include "framework/plugin_base.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/param_serialization.h"

namespace ikit {

namespace {
constexpr const char* kUserPresetName = "user preset";
}

IPluginBase::IPluginBase(int paramCount, int presetCount) : IGfxEditorBridge(paramCount)
{
    for (int i = 0; i < presetCount; ++i) {
        PresetSlot* slot = new PresetSlot();
        // A slot the list refuses is deleted here, so fewer than presetCount slots can exist.
        if (!presets_.Add(slot))
            delete slot;
    }
}

IPluginBase::~IPluginBase() = default;  // slots go from the last to the first

const char* IPluginBase::PresetNameAt(int index) const
{
    const PresetSlot* slot = presets_.Get(index);
    return slot ? slot->name : "";
}

void IPluginBase::StorePresetFromChunk(const char* name, const StateChunk& chunk)
{
    for (int i = 0; i < presets_.Count(); ++i) {
        PresetSlot* slot = presets_.Get(i);
        if (slot->initialized)
            continue;
        slot->data.Clear();
        // The slot was just cleared, so its new size equals the chunk's size only when every byte
        // was copied.
        if (AppendChunk(slot->data, chunk) != chunk.Size())
            return;  // no memory: the slot stays empty
        slot->initialized = true;
        slot->SetName(name);
        return;
    }
}

bool IPluginBase::RecallPresetSlot(int index)
{
    PresetSlot* slot = presets_.Get(index);
    if (!slot)
        return false;
    bool ok = false;
    if (slot->initialized) {
        // A reader that returns 0 also counts as a failure.
        ok = UnserializeState(slot->data, 0) > 0;
    } else {
        // Capture into a temporary so a failed writer leaves the slot empty.
        StateChunk captured;
        ok = SerializeState(captured) && AppendChunk(slot->data, captured) == captured.Size();
        if (ok) {
            // Counts the slots whose name contains the user-preset text. An empty slot is still
            // named "empty", so two earlier captures make this name "user preset 3".
            int userPresets = 0;
            for (int i = 0; i < presets_.Count(); ++i)
                if (std::strstr(presets_.Get(i)->name, kUserPresetName))
                    ++userPresets;
            char name[PresetSlot::kNameBytes];
            std::snprintf(name, sizeof(name), "%s %d", kUserPresetName, userPresets + 1);
            slot->SetName(name);
            slot->initialized = true;
        } else {
            slot->data.Clear();
        }
    }
    if (ok) {
        currentPreset_ = index;
        OnPresetRecalled();
        OnStateRestored();
    }
    return ok;
}

bool IPluginBase::SerializeParams(StateChunk& chunk) const
{
    return WriteParamValues(Params(), chunk);
}

int IPluginBase::UnserializeParams(const StateChunk& chunk, int pos)
{
    const int next = ReadParamValues(Params(), chunk, pos);
    if (next >= 0)
        NotifyAllParamsChanged(kSourcePreset);
    return next;
}

int IPluginBase::AppendChunk(StateChunk& target, const StateChunk& source)
{
    if (&target == &source) {
        // Growing may move the block the bytes would be copied from.
        const int size = target.Size();
        // The size cap keeps 2 × size within int. Copying from Data() after Resize reads the
        // possibly moved block. Size 10 grows to 20 and bytes 0–9 are copied to 10–19.
        if (size > 0 && size <= INT32_MAX / 2 && target.Resize(2 * size))
            std::memcpy(target.Data() + size, target.Data(), static_cast<size_t>(size));
        return target.Size();
    }
    const int size = target.PutBytes(source.Data(), source.Size());
    // A negative PutBytes result means nothing was appended, so the unchanged size is returned.
    return size >= 0 ? size : target.Size();
}

int IPluginBase::AddParamGroup(const char* group)
{
    if (!group || !*group)
        return 0;
    for (int i = 0; i < groups_.Count(); ++i)
        if (std::strcmp(groups_.Get(i), group) == 0)
            return i + 1;
    // Returns a 1-based id. After "Osc" and "Filter", adding "Filter" again gives 2. An empty name
    // or a failed Add gives 0.
    return groups_.Add(group) ? groups_.Count() : 0;
}

}  // namespace ikit
