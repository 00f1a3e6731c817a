/*
 * Converts between host events and three-byte MIDI messages in both directions, and turns
 * controller parameter values into messages. The helpers clamp every data byte to 0..127 and mask
 * the channel into the low nibble of the status byte, so no conversion can produce an out-of-range
 * byte. Incoming unit values such as velocity, pressure and parameter values are scaled by 127 and
 * truncated, while outgoing note velocities are divided by 127.
 */
#include "ikit_vst3_midi_events.h"

#include <algorithm>
#include <cmath>

#include "abi/midi_mapping.h"
#include "ikit_vst3_ids.h"

namespace ikit {

namespace {

uint8_t Seven(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 127)); }

// Unit values from the host may be anything; NaN counts as 0.
uint8_t SevenFromUnit(double value)
{
    // Truncates rather than rounds: 0.5 gives 63 and 1.0 gives 127. Values outside 0..1 clamp, and
    // infinities give 0 as NaN does.
    return std::isfinite(value) ? Seven(static_cast<int>(value * 127.0)) : 0;
}

// Channels above 15 wrap into the low nibble: channel 17 gives the same status as channel 1.
uint8_t Status(int kind, int channel) { return static_cast<uint8_t>(kind | (channel & 0x0F)); }

}  // namespace

bool MidiMessageFromEvent(const vst3::Event& event, MidiMessage& out)
{
    // The offset is written even when the event type is refused and false is returned.
    out.offset = event.sampleOffset;
    switch (event.type) {
    case vst3::Event::kNoteOnEvent:
        out.status = Status(0x90, event.noteOn.channel);
        out.data1 = Seven(event.noteOn.pitch);
        out.data2 = SevenFromUnit(event.noteOn.velocity);
        return true;
    case vst3::Event::kNoteOffEvent:
        out.status = Status(0x80, event.noteOff.channel);
        out.data1 = Seven(event.noteOff.pitch);
        // A note-off always carries release velocity 0, whatever velocity the host sent.
        out.data2 = 0;
        return true;
    case vst3::Event::kPolyPressureEvent:
        out.status = Status(0xA0, event.polyPressure.channel);
        out.data1 = Seven(event.polyPressure.pitch);
        out.data2 = SevenFromUnit(event.polyPressure.pressure);
        return true;
    default:
        return false;
    }
}

bool EventFromMidiMessage(const MidiMessage& message, vst3::Event& out)
{
    // Clearing the whole event first leaves at zero every field that the chosen case does not set.
    out = {};
    out.busIndex = 0;
    out.sampleOffset = message.offset;
    const int channel = message.status & 0x0F;
    auto legacy = [&](int controller, int value, int value2) {
        out.type = vst3::Event::kLegacyMIDICCOutEvent;
        out.midiCCOut.controlNumber = static_cast<vst3::uint8>(controller);
        out.midiCCOut.channel = static_cast<vst3::int8>(channel);
        out.midiCCOut.value = static_cast<vst3::int8>(value & 0x7F);
        out.midiCCOut.value2 = static_cast<vst3::int8>(value2 & 0x7F);
    };
    // Note-on and note-off records differ in layout, not in what is filled.
    auto note = [&](vst3::uint16 type, auto& fields) {
        out.type = type;
        fields.channel = static_cast<vst3::int16>(channel);
        fields.pitch = message.data1;
        fields.velocity = message.data2 / 127.0f;
    };
    switch (message.status & 0xF0) {
    case 0x90: note(vst3::Event::kNoteOnEvent, out.noteOn); return true;
    case 0x80: note(vst3::Event::kNoteOffEvent, out.noteOff); return true;
    case 0xA0: legacy(vst3::kCtrlPolyPressure, message.data1, message.data2); return true;
    // A control change passes its first data byte through unchanged as the control number.
    case 0xB0: legacy(message.data1, message.data2, 0); return true;
    case 0xC0: legacy(vst3::kCtrlProgramChange, message.data1, 0); return true;
    case 0xD0: legacy(vst3::kAfterTouch, message.data1, 0); return true;
    // Low and high 7 bits of the 14-bit bend, as hosts read them.
    case 0xE0: legacy(vst3::kPitchBend, message.data1, message.data2); return true;
    // System statuses 0xF0..0xFF, and status bytes below 0x80, fall here and give false.
    default: return false;
    }
}

MidiMessage MidiMessageFromController(int controller, int channel, double value, int offset)
{
    MidiMessage message;
    message.offset = offset;
    if (controller == kMidiCCAftertouch) {
        message.status = Status(0xD0, channel);
        message.data1 = SevenFromUnit(value);
    } else if (controller == kMidiCCPitchBend) {
        // Maps 0..1 onto -8192..8192 around the centre. For example, 0.5 gives 0, so b is 8192,
        // sent as data1 0 and data2 64. 1.0 gives 16384, which is clamped to 16383 (127, 127), and
        // 0.0 gives 0.
        const double bend = std::isfinite(value) ? (2.0 * value - 1.0) * 8192.0 : 0.0;
        const int b = std::clamp(8192 + static_cast<int>(bend), 0, 16383);
        message.status = Status(0xE0, channel);
        message.data1 = static_cast<uint8_t>(b & 0x7F);
        message.data2 = static_cast<uint8_t>(b >> 7);
    } else {
        message.status = Status(0xB0, channel);
        // Any controller other than aftertouch and pitch bend is clamped to 0..127 as a control
        // number.
        message.data1 = Seven(controller);
        message.data2 = SevenFromUnit(value);
    }
    return message;
}

}  // namespace ikit
