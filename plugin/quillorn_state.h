// The plug-in's persistent state: one fixed 340-byte little-endian record, and the
// 344-byte component stream that adds the host's bypass switch. Pure functions over
// bytes, safe on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/parameter_table.h"

inline constexpr int32_t kStateMagic = 0x56445152;  // the bytes "RQDV" in stream order
inline constexpr int32_t kStateVersion = 1;
inline constexpr int kStateRecordSize = 340;
inline constexpr int kStateStreamSize = 344;
inline constexpr int kStateBypassOffset = kStateRecordSize;

struct QuillornState {
    int32_t magic;
    int32_t version;
    int32_t count;
    float currentValues[kNumParams];
    float storedValues[kNumParams];  // the A/B slot that is not showing
    int32_t presetIndex;             // last factory preset restored
    int32_t activeSlot;              // 0 = A, 1 = B
};
static_assert(sizeof(QuillornState) == kStateRecordSize);
static_assert(offsetof(QuillornState, currentValues) == 12);
static_assert(offsetof(QuillornState, storedValues) == 172);
static_assert(offsetof(QuillornState, presetIndex) == 332);
static_assert(offsetof(QuillornState, activeSlot) == 336);

using StateRecordBytes = std::array<uint8_t, kStateRecordSize>;
using StateStreamBytes = std::array<uint8_t, kStateStreamSize>;

struct StateStream {
    QuillornState record;
    bool hostBypass;
};

// A record with the header filled in; `slotB` true means slot B is showing.
QuillornState MakeQuillornState(const float current[kNumParams], const float stored[kNumParams],
                                int32_t presetIndex, bool slotB);

// True when every value is finite, within its parameter's range, and whole for the
// choices and toggles.
bool ValidateStateValues(const float values[kNumParams]);

// True when the header, the preset index, the slot and both value sets are acceptable.
bool ValidateStateRecord(const QuillornState& state);

StateRecordBytes EncodeStateRecord(const QuillornState& state);

// Exactly 340 bytes that pass every check give the record; anything else gives nothing.
std::optional<QuillornState> DecodeStateRecord(std::span<const uint8_t> bytes);

StateStreamBytes EncodeStateStream(const QuillornState& state, bool hostBypass);

// Exactly 344 bytes: a valid record and a bypass word of 0 or 1.
std::optional<StateStream> DecodeStateStream(std::span<const uint8_t> bytes);
