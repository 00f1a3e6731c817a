/*
 * Keeps the plug-in's state beyond its parameters (the stored A/B slot values, the preset index
 * and which slot shows) and moves it between the live parameters and a QuillornState record.
 * Capture joins the live values with the stored atomics into one record. UnserializeState and
 * RestoreStream decode their bytes first and reach Restore only when decoding succeeds, so a
 * refused record leaves everything as it was. SwapABSlots and CopyToStoredSlot work from the live
 * parameter values, while RestoreFactoryPreset changes only the live values and the preset index.
 */
#include "plugin/state_slots.h"

#include "plugin/factory_presets.h"

StateSlots::StateSlots()
{
    for (int i = 0; i < kNumParams; ++i)
        mStoredValues[static_cast<size_t>(i)].store(kParamDefaults[i]);
}

QuillornState StateSlots::Capture(const ParamSurface& params) const
{
    // Current values come from the parameter surface and stored values from the atomics, so one
    // record holds both slots.
    float current[kNumParams];
    float stored[kNumParams];
    ReadParamValues(params, current);
    for (int i = 0; i < kNumParams; ++i)
        stored[i] = StoredValue(i);
    return MakeQuillornState(current, stored, PresetIndex(), SlotBShowing());
}

StateStreamBytes StateSlots::CaptureStream(const ParamSurface& params, bool hostBypass) const
{
    return EncodeStateStream(Capture(params), hostBypass);
}

int StateSlots::UnserializeState(std::span<const uint8_t> chunk, int start, ParamSurface& params)
{
    // A start equal to the chunk's size is not refused here; the empty remainder goes to the
    // decoder, which judges it.
    if (start < 0 || static_cast<size_t>(start) > chunk.size())
        return -1;
    const std::optional<QuillornState> state = DecodeStateRecord(chunk.subspan(static_cast<size_t>(start)));
    if (!state)
        return -1;
    Restore(*state, params);
    // The decoder takes only a record that fills the rest exactly, so the end is fixed: a record
    // after a 5-byte prefix gives 5 + kStateRecordSize.
    return start + kStateRecordSize;
}

std::optional<bool> StateSlots::RestoreStream(std::span<const uint8_t> stream, ParamSurface& params)
{
    const std::optional<StateStream> decoded = DecodeStateStream(stream);
    if (!decoded)
        return std::nullopt;
    Restore(decoded->record, params);
    return decoded->hostBypass;
}

void StateSlots::Restore(const QuillornState& state, ParamSurface& params)
{
    // A restored state is the host's own: it gets no edit gestures back.
    ApplyParamValues(params, state.currentValues, false);
    // The stored slot, preset index and slot flag change only after the live values have been
    // applied.
    for (int i = 0; i < kNumParams; ++i)
        mStoredValues[static_cast<size_t>(i)].exchange(state.storedValues[i]);
    mPresetIndex.exchange(state.presetIndex);
    mActiveSlot.exchange(state.activeSlot == 1);
}

void StateSlots::CopyToStoredSlot(const ParamSurface& params)
{
    for (int i = 0; i < kNumParams; ++i)
        mStoredValues[static_cast<size_t>(i)].exchange(static_cast<float>(params.ParamValue(i)));
}

void StateSlots::SwapABSlots(ParamSurface& params)
{
    float current[kNumParams];
    float other[kNumParams];
    ReadParamValues(params, current);
    for (int i = 0; i < kNumParams; ++i)
        other[i] = mStoredValues[static_cast<size_t>(i)].exchange(current[i]);
    // true: unlike a restore, a swap reaches the host as edits.
    ApplyParamValues(params, other, true);
    mActiveSlot.exchange(!SlotBShowing());
}

void StateSlots::RestoreFactoryPreset(int index, ParamSurface& params)
{
    if (index < 0 || index >= kNumFactoryPresets)
        return;
    ApplyParamValues(params, FactoryPresets()[static_cast<size_t>(index)].values, true);
    // Only the index is recorded; the stored slot and the slot flag keep their values.
    mPresetIndex.exchange(index);
}
