// The standalone program's audio and MIDI choices, as settings.ini keeps them.
// GUI thread only.
#pragma once

#include <cstdint>

#include "framework/heap_string.h"

namespace ikit {

struct StandaloneSettings {
    HeapString audioInputDevice;   // display name of the device
    HeapString audioOutputDevice;
    HeapString midiInputPort;      // RtMidi port name, "off" for none
    HeapString midiOutputPort;
    int32_t driver = 0;            // 0 = DirectSound, the only one offered
    int32_t sampleRate = 44100;
    int32_t bufferSize = 512;      // frames per device buffer
    int32_t midiInputChannel = 0;  // 0 = all, 1..16; stored and shown, not applied
    int32_t midiOutputChannel = 0;
    int32_t input1 = 1;            // 1-based device channels; stored and shown, not applied
    int32_t input2 = 2;
    int32_t output1 = 1;
    int32_t output2 = 2;

    StandaloneSettings();
    StandaloneSettings(const StandaloneSettings& other) { *this = other; }
    StandaloneSettings& operator=(const StandaloneSettings& other);
    bool operator==(const StandaloneSettings& other) const;

    static void AssignString(HeapString& to, const HeapString& from);
};

}  // namespace ikit
