// Host-facing names of the 128 MIDI controllers, for the controller
// parameters of plug-ins that take MIDI. Constant data; any thread.
#pragma once

namespace ikit {

// The name of controller 0..127.
const char* MidiControllerName(int controller);

}  // namespace ikit
