#include "plugin/quillorn_state.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "plugin/factory_presets.h"

namespace {

// Bytes are assembled by hand so the layout is little-endian whatever the machine.
void PutU32(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void PutValues(uint8_t* at, const float values[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i)
        PutU32(at + 4 * i, std::bit_cast<uint32_t>(values[i]));
}

void GetValues(const uint8_t* at, float values[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i)
        values[i] = std::bit_cast<float>(GetU32(at + 4 * i));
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
    return state.magic == kStateMagic && state.version == kStateVersion &&
           state.count == kNumParams &&
           static_cast<uint32_t>(state.presetIndex) < static_cast<uint32_t>(kNumFactoryPresets) &&
           static_cast<uint32_t>(state.activeSlot) <= 1u &&
           ValidateStateValues(state.currentValues) && ValidateStateValues(state.storedValues);
}

StateRecordBytes EncodeStateRecord(const QuillornState& state)
{
    StateRecordBytes bytes{};
    PutU32(&bytes[offsetof(QuillornState, magic)], static_cast<uint32_t>(state.magic));
    PutU32(&bytes[offsetof(QuillornState, version)], static_cast<uint32_t>(state.version));
    PutU32(&bytes[offsetof(QuillornState, count)], static_cast<uint32_t>(state.count));
    PutValues(&bytes[offsetof(QuillornState, currentValues)], state.currentValues);
    PutValues(&bytes[offsetof(QuillornState, storedValues)], state.storedValues);
    PutU32(&bytes[offsetof(QuillornState, presetIndex)], static_cast<uint32_t>(state.presetIndex));
    PutU32(&bytes[offsetof(QuillornState, activeSlot)], static_cast<uint32_t>(state.activeSlot));
    return bytes;
}

std::optional<QuillornState> DecodeStateRecord(std::span<const uint8_t> bytes)
{
    if (bytes.size() != static_cast<size_t>(kStateRecordSize))
        return std::nullopt;
    const uint8_t* at = bytes.data();
    QuillornState state{};
    state.magic = static_cast<int32_t>(GetU32(at + offsetof(QuillornState, magic)));
    state.version = static_cast<int32_t>(GetU32(at + offsetof(QuillornState, version)));
    state.count = static_cast<int32_t>(GetU32(at + offsetof(QuillornState, count)));
    GetValues(at + offsetof(QuillornState, currentValues), state.currentValues);
    GetValues(at + offsetof(QuillornState, storedValues), state.storedValues);
    state.presetIndex = static_cast<int32_t>(GetU32(at + offsetof(QuillornState, presetIndex)));
    state.activeSlot = static_cast<int32_t>(GetU32(at + offsetof(QuillornState, activeSlot)));
    if (!ValidateStateRecord(state))
        return std::nullopt;
    return state;
}

StateStreamBytes EncodeStateStream(const QuillornState& state, bool hostBypass)
{
    StateStreamBytes bytes{};
    const StateRecordBytes record = EncodeStateRecord(state);
    std::memcpy(bytes.data(), record.data(), record.size());
    PutU32(&bytes[kStateBypassOffset], hostBypass ? 1u : 0u);
    return bytes;
}

std::optional<StateStream> DecodeStateStream(std::span<const uint8_t> bytes)
{
    if (bytes.size() != static_cast<size_t>(kStateStreamSize))
        return std::nullopt;
    const uint32_t bypass = GetU32(bytes.data() + kStateBypassOffset);
    if (bypass > 1u)
        return std::nullopt;
    const std::optional<QuillornState> record = DecodeStateRecord(bytes.first(kStateRecordSize));
    if (!record)
        return std::nullopt;
    return StateStream{*record, bypass == 1u};
}
