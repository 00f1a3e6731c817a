// Translation between host note, pressure and controller events and the
// framework's 3-byte MIDI messages. Pure functions; any thread.
#pragma once

#include "abi/events.h"
#include "framework/ring_records.h"

namespace ikit {

// Note on, note off and polyphonic pressure; false for every other event.
bool MidiMessageFromEvent(const vst3::Event& event, MidiMessage& out);

// The host event for a message on bus 0; false for statuses hosts cannot take.
bool EventFromMidiMessage(const MidiMessage& message, vst3::Event& out);

// A controller parameter's value as a message on channel: aftertouch (128),
// pitch bend (129) or control change (0..127).
MidiMessage MidiMessageFromController(int controller, int channel, double value, int offset);

}  // namespace ikit
