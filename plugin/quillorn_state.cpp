/*
 * Converts the state record to and from bytes field by field at the struct's own offsets, in
 * little-endian order, so the byte layout is fixed by the asserted offsets and does not depend on
 * how the record lies in memory. Decoding first checks the exact size, then reads every field,
 * then validates the whole record before returning it. The stream form appends one bypass word
 * after the record, and that word is checked before the record is decoded.
 */
#include "plugin/quillorn_state.h"

#include <cmath>
#include <cstring>

#include "framework/chunk_io.h"
#include "plugin/factory_presets.h"

namespace {

// Each value takes four bytes, so 40 values fill 160 bytes, which puts the current values at bytes
// 12 to 171 and the stored values at 172 to 331.
void StoreValues(uint8_t* at, const float values[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i)
        ikit::StoreFloatLE(at + 4 * i, values[i]);
}

void LoadValues(const uint8_t* at, float values[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i)
        values[i] = ikit::LoadFloatLE(at + 4 * i);
}

}  // namespace

QuillornState MakeQuillornState(const float current[kNumParams], const float stored[kNumParams],
                                int32_t presetIndex, bool slotB)
{
    QuillornState state{};
    state.magic = kStateMagic;
    state.version = kStateVersion;
    state.count = kNumParams;
    std::memcpy(state.currentValues, current, sizeof state.currentValues);
    std::memcpy(state.storedValues, stored, sizeof state.storedValues);
    state.presetIndex = presetIndex;
    state.activeSlot = slotB ? 1 : 0;
    return state;
}

// The range test is inclusive, and NaN or infinity fails it. A choice or toggle must be whole, so
// a stage value of 3.5 is rejected and 3.0 is accepted.
bool ValidateStateValues(const float values[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i) {
        const float v = values[i];
        if (!std::isfinite(v) || v < kParamMins[i] || v > kParamMaxs[i])
            return false;
        if (IsDiscreteParam(i) && std::trunc(v) != v)
            return false;
    }
    return true;
}

bool ValidateStateRecord(const QuillornState& state)
{
    // The unsigned casts make a negative index huge, so a single comparison rejects both negatives
    // and values that are too large; for example, -1 becomes 4294967295.
    return state.magic == kStateMagic && state.version == kStateVersion &&
           state.count == kNumParams &&
           static_cast<uint32_t>(state.presetIndex) < static_cast<uint32_t>(kNumFactoryPresets) &&
           static_cast<uint32_t>(state.activeSlot) <= 1u &&
           ValidateStateValues(state.currentValues) && ValidateStateValues(state.storedValues);
}

StateRecordBytes EncodeStateRecord(const QuillornState& state)
{
    StateRecordBytes bytes{};
    ikit::StoreInt32LE(&bytes[offsetof(QuillornState, magic)], state.magic);
    ikit::StoreInt32LE(&bytes[offsetof(QuillornState, version)], state.version);
    ikit::StoreInt32LE(&bytes[offsetof(QuillornState, count)], state.count);
    StoreValues(&bytes[offsetof(QuillornState, currentValues)], state.currentValues);
    StoreValues(&bytes[offsetof(QuillornState, storedValues)], state.storedValues);
    ikit::StoreInt32LE(&bytes[offsetof(QuillornState, presetIndex)], state.presetIndex);
    ikit::StoreInt32LE(&bytes[offsetof(QuillornState, activeSlot)], state.activeSlot);
    return bytes;
}

std::optional<QuillornState> DecodeStateRecord(std::span<const uint8_t> bytes)
{
    // The size is checked before any field is read, so no read can go past the end of the span.
    if (bytes.size() != static_cast<size_t>(kStateRecordSize))
        return std::nullopt;
    const uint8_t* at = bytes.data();
    QuillornState state{};
    state.magic = ikit::LoadInt32LE(at + offsetof(QuillornState, magic));
    state.version = ikit::LoadInt32LE(at + offsetof(QuillornState, version));
    state.count = ikit::LoadInt32LE(at + offsetof(QuillornState, count));
    LoadValues(at + offsetof(QuillornState, currentValues), state.currentValues);
    LoadValues(at + offsetof(QuillornState, storedValues), state.storedValues);
    state.presetIndex = ikit::LoadInt32LE(at + offsetof(QuillornState, presetIndex));
    state.activeSlot = ikit::LoadInt32LE(at + offsetof(QuillornState, activeSlot));
    if (!ValidateStateRecord(state))
        return std::nullopt;
    return state;
}

StateStreamBytes EncodeStateStream(const QuillornState& state, bool hostBypass)
{
    StateStreamBytes bytes{};
    const StateRecordBytes record = EncodeStateRecord(state);
    std::memcpy(bytes.data(), record.data(), record.size());
    ikit::StoreInt32LE(&bytes[kStateBypassOffset], hostBypass ? 1 : 0);
    return bytes;
}

std::optional<StateStream> DecodeStateStream(std::span<const uint8_t> bytes)
{
    if (bytes.size() != static_cast<size_t>(kStateStreamSize))
        return std::nullopt;
    // The bypass word must be exactly 0 or 1; any other value rejects the whole stream.
    const int32_t bypass = ikit::LoadInt32LE(bytes.data() + kStateBypassOffset);
    if (bypass != 0 && bypass != 1)
        return std::nullopt;
    // Only the first 340 bytes are passed on, so the exact-size check in DecodeStateRecord
    // succeeds.
    const std::optional<QuillornState> record = DecodeStateRecord(bytes.first(kStateRecordSize));
    if (!record)
        return std::nullopt;
    return StateStream{*record, bypass == 1};
}
