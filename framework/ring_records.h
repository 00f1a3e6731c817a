// Records that cross threads through the message rings: parameter values for the
// editor, MIDI messages and SysEx messages. Plain data; any thread.
#pragma once

#include <cstdint>

namespace ikit {

struct ParamValueRecord {
    int32_t index = 0;
    double value = 0.0;
};

struct MidiMessage {
    int32_t offset = 0;  // sample offset inside the block
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};
static_assert(sizeof(MidiMessage) == 8);

// A view of a SysEx message handed to hooks; the bytes belong to the sender.
struct SysExMessage {
    int32_t offset = 0;
    int32_t size = 0;
    const uint8_t* data = nullptr;
};

struct SysExRecord {
    static constexpr int kMaxSize = 512;
    int32_t offset = 0;
    int32_t size = 0;
    uint8_t data[kMaxSize] = {};

    SysExMessage View() const { return {offset, size, data}; }
};

// Fills a record from a view. Sizes outside 0..512 are refused (false) so the
// payload can never run past the record; null data gives zero bytes.
bool MakeSysExRecord(const SysExMessage& message, SysExRecord& out);

}  // namespace ikit
